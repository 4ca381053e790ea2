#pragma once

#include "spelling/phoneticdictsource.h"

#include <QString>

// The phonetic dictionary read from a file: the file is read as UTF-8 on the first call only
// and its text kept; a file that cannot be read gives "" on that call and every later one.
class PhoneticDictFile : public PhoneticDictSource
{
public:
    explicit PhoneticDictFile(const QString& path);

    QString PhoneticDict() override;

private:
    QString mPath;
    bool mLookedUp = false;
    QString mText;
};
