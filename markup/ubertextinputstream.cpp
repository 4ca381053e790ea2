#include "markup/ubertextinputstream.h"

#include "foundation/globals.h"
#include "markup/tea.h"
#include "markup/xmltoolbox.h"

#include <QFileDevice>
#include <QStringDecoder>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// The end of the whole UTF-8 sequences of the bytes: a sequence cut short by their end starts
// there.
qsizetype CompleteSequencesEnd(const char* bytes, qsizetype size)
{
    for (qsizetype i = size - 1; i >= 0 && i >= size - 3; --i) {
        const uchar c = uchar(bytes[i]);
        if ((c & 0xC0) == 0x80)
            continue;
        const qsizetype length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return size - i < length ? i : size;
    }
    return size;
}

// The rest of the device decoded as UTF-8 a block at a time straight into the text: reading a
// large file whole into fresh memory first costs about as much as decoding it. A block stops
// before a sequence that it would cut, which then begins the next block, so each block ends
// where one decode of all bytes ends a character: a sequence left cut short there is one that no
// later byte completes. Each block is decoded without state, since Qt's decoder, resumed on such
// a sequence, spoils the character after it; the text then equals one decode of all bytes.
// failed is set when the device fails to read.
QString ReadRestAsUtf8(QIODevice& device, bool& failed)
{
    constexpr qsizetype kBlock = qsizetype(1) << 16;
    // A byte-order mark is dropped at the start alone.
    QStringDecoder first(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QStringDecoder later(QStringConverter::Utf8,
                         QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    bool begun = false;
    QString text;
    // A byte never makes more than one UTF-16 unit, so the bytes left are room enough; reserved
    // first, since a resize alone would leave room to grow as well.
    if (!device.isSequential()) {
        const qsizetype room = first.requiredSpace(qMax(qint64(0), device.size() - device.pos()));
        text.reserve(room);
        text.resize(room);
    }
    qsizetype length = 0;
    const auto append = [&](QByteArrayView bytes) {
        if (bytes.isEmpty())
            return;
        QStringDecoder& decoder = begun ? later : first;
        begun = true;
        const qsizetype needed = length + decoder.requiredSpace(bytes.size());
        if (needed > text.size())
            text.resize(qMax(needed, 2 * text.size()));
        length = decoder.appendToBuffer(text.data() + length, bytes) - text.constData();
    };
    QByteArray block(kBlock, Qt::Uninitialized);
    qsizetype kept = 0;
    for (;;) {
        const qint64 got = device.read(block.data() + kept, kBlock - kept);
        if (got < 0)
            failed = true;
        if (got <= 0)
            break;
        const qsizetype filled = kept + qsizetype(got);
        const qsizetype cut = CompleteSequencesEnd(block.constData(), filled);
        append(QByteArrayView(block.constData(), cut));
        kept = filled - cut;
        std::memmove(block.data(), block.constData() + cut, size_t(kept));
    }
    append(QByteArrayView(block.constData(), kept));
    text.truncate(length);
    return text;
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
    // An older save, or another program, may have left characters that a document cannot hold:
    // they go here, so that no view or writer meets them.
    return XMLToolbox::WithoutNonXMLCharacters(mKey ? TEA::Decipher(text, *mKey) : std::move(text));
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
