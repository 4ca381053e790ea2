#include "markup/ubertextinputstream.h"

#include "foundation/globals.h"
#include "markup/tea.h"

#include <QFileDevice>

using namespace Qt::StringLiterals;

UberTextInputStream::UberTextInputStream(std::unique_ptr<QIODevice> device, std::optional<TEAKey> key)
    : mTIS(std::move(device))
    , mKey(std::move(key))
{
}

UberTextInputStream::~UberTextInputStream()
{
    if (mTIS)
        mTIS->close();
}

bool UberTextInputStream::IsSetUp() const
{
    return Globals::Assert(mTIS != nullptr, u"UberTextInputStream was not setup properly"_s);
}

QString UberTextInputStream::Read(qsizetype count, TextEncoding encoding)
{
    if (!IsSetUp())
        return QString();
    QByteArray bytes;
    if (count < 0) {
        bytes = mTIS->readAll();
    } else {
        bytes.resize(count);
        const qint64 got = mTIS->read(bytes.data(), count);
        if (got < 0) {
            mReadError = true;
            return QString();
        }
        bytes.truncate(got);
    }
    if (auto* file = qobject_cast<QFileDevice*>(mTIS.get()); file && file->error() != QFileDevice::NoError)
        mReadError = true;
    const QString text = TextEncodings::Decode(bytes, encoding == TextEncoding::None ? TextEncoding::UTF8 : encoding);
    return mKey ? TEA::Decipher(text, *mKey) : text;
}

QString UberTextInputStream::ReadAll(TextEncoding encoding)
{
    return Read(-1, encoding);
}

bool UberTextInputStream::IsEOF() const
{
    if (!IsSetUp())
        return true;
    return mTIS->atEnd();
}

bool UberTextInputStream::ReadError() const
{
    if (!IsSetUp())
        return true;
    return mReadError;
}
