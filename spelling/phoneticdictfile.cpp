#include "spelling/phoneticdictfile.h"

#include <QFile>

PhoneticDictFile::PhoneticDictFile(const QString& path)
    : mPath(path)
{
}

QString PhoneticDictFile::PhoneticDict()
{
    if (!mLookedUp) {
        mLookedUp = true;
        QFile file(mPath);
        if (file.open(QIODevice::ReadOnly))
            mText = QString::fromUtf8(file.readAll());
    }
    return mText;
}
