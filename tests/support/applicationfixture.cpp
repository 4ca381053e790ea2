#include "tests/support/applicationfixture.h"

#include "program/compositionroot.h"

AppParts ApplicationFixture::RunParts()
{
    return MakeApplicationParts(DocumentParts());
}

DocWindowParts ApplicationFixture::DocumentParts()
{
    return MakeDocumentWindowParts();
}
