#include "tests/support/applicationfixture.h"

#include "program/compositionroot.h"
#include "print/editprintpreviewmessage.h"
#include "print/marginsdialog.h"

AppParts ApplicationFixture::RunParts()
{
    return MakeApplicationParts(DocumentParts());
}

DocWindowParts ApplicationFixture::DocumentParts()
{
    // The print windows' modal notice and margins sheet are cancelled at once: a test that
    // drives them passes runners of its own.
    PrintDialogRunners cancelAtOnce;
    cancelAtOnce.showEditNotice = [](EditPrintPreviewMessage& notice) { notice.close(); };
    cancelAtOnce.showMargins = [](MarginsDialog& sheet) { static_cast<QDialog&>(sheet).reject(); };
    return MakeDocumentWindowParts(cancelAtOnce);
}
