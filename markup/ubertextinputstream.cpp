#include "markup/ubertextinputstream.h"

#include "foundation/globals.h"
#include "markup/tea.h"

#include <QFileDevice>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// The rest of the device decoded as UTF-8 a block at a time: reading a large file whole into
// fresh memory first costs about as much as decoding it. A block stops before a sequence that
// it would cut, which then begins the next block, so the text equals one decode of all bytes.
// failed is set when the device fails to read.
QString ReadRestAsUtf8(QIODevice& device, bool& failed)
{
    constexpr qsizetype kBlock = qsizetype(1) << 20;
    QString text;
    if (!device.isSequential())
        text.reserve(qMax(qint64(0), device.size() - device.pos()));
    QByteArray block(kBlock, Qt::Uninitialized);
    qsizetype kept = 0;
    for (;;) {
        const qint64 got = device.read(block.data() + kept, kBlock - kept);
        if (got < 0)
            failed = true;
        if (got <= 0) {
            text += QString::fromUtf8(block.constData(), kept);
            return text;
        }
        const qsizetype filled = kept + qsizetype(got);
        qsizetype cut = filled;
        for (qsizetype i = filled - 1; i >= 0 && i >= filled - 3; --i) {
            const uchar c = uchar(block.at(i));
            if ((c & 0xC0) == 0x80)
                continue;
            const qsizetype length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            if (filled - i < length)
                cut = i;
            break;
        }
        text += QString::fromUtf8(block.constData(), cut);
        kept = filled - cut;
        std::memmove(block.data(), block.constData() + cut, size_t(kept));
    }
}

} // namespace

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
    if (encoding == TextEncoding::None)
        encoding = TextEncoding::UTF8;
    QString text;
    if (count < 0 && encoding == TextEncoding::UTF8) {
        text = ReadRestAsUtf8(*mTIS, mReadError);
    } else {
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
        text = TextEncodings::Decode(bytes, encoding);
    }
    if (auto* file = qobject_cast<QFileDevice*>(mTIS.get()); file && file->error() != QFileDevice::NoError)
        mReadError = true;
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
