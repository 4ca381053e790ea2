#include "markup/filetextwriter.h"

#include <QFileDevice>

namespace {
constexpr qsizetype kBufferBytes = 256 * 1024;
} // namespace

FileTextWriter::FileTextWriter(std::unique_ptr<QFileDevice> file)
    : mFile(std::move(file))
    , mWriteError(!mFile)
{
    mBuffer.reserve(kBufferBytes + kBufferBytes / 4);
}

FileTextWriter::~FileTextWriter()
{
    if (mFile && mFile->isOpen())
        mFile->close();
}

void FileTextWriter::BytesAppended()
{
    if (mBuffer.size() >= kBufferBytes)
        Flush();
}

void FileTextWriter::Flush()
{
    if (mBuffer.isEmpty())
        return;
    if (!mFile || !mFile->isOpen() || mFile->write(mBuffer) != mBuffer.size())
        mWriteError = true;
    // Emptied, not freed: the buffer is used again for the next lines.
    mBuffer.resize(0);
}

bool FileTextWriter::Close()
{
    Flush();
    if (!mFile || !mFile->isOpen())
        return false;
    if (!mFile->flush())
        mWriteError = true;
    mFile->close();
    return !mWriteError && mFile->error() == QFileDevice::NoError;
}
