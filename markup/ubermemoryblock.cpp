#include "markup/ubermemoryblock.h"

namespace {

TextEncoding ReadEncoding(TextEncoding encoding)
{
    return encoding == TextEncoding::None ? TextEncoding::MacRoman : encoding;
}

} // namespace

UberMemoryBlock::UberMemoryBlock(TextEncoding encoding)
    : mEncoding(encoding)
{
}

QString UberMemoryBlock::Read(qsizetype count, TextEncoding encoding)
{
    const qsizetype start = qMin(mReadHeadPos, mBytes.size());
    const qsizetype available = mBytes.size() - start;
    const qsizetype take = count < 0 ? available : qMin(count, available);
    mReadHeadPos = count < 0 ? mBytes.size() : mReadHeadPos + count;
    return TextEncodings::Decode(mBytes.mid(start, take), ReadEncoding(encoding));
}

bool UberMemoryBlock::IsEOF() const
{
    return mReadHeadPos >= mBytes.size();
}

QString UberMemoryBlock::ReadAll(TextEncoding encoding)
{
    return TextEncodings::Decode(mBytes, ReadEncoding(encoding));
}

QString UberMemoryBlock::ToString() const
{
    return TextEncodings::Decode(mBytes, mEncoding);
}
