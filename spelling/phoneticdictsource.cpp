#include "spelling/phoneticdictsource.h"

namespace {
PhoneticDictSource* gSource = nullptr;
}

void SetPhoneticDictSource(PhoneticDictSource* source)
{
    gSource = source;
}

QString PhoneticDict()
{
    return gSource ? gSource->PhoneticDict() : QString();
}
