#pragma once

#include "markup/uberwriteable.h"

#include <QByteArray>

#include <memory>

class QFileDevice;

// Writes a document's UTF-8 text to an open file through a buffer of fixed size: the file gets
// a few large writes instead of one per line, and a large document never stands whole in
// memory. Close ends the file and says whether every byte reached it.
class FileTextWriter final : public UberWriteable
{
public:
    // A null file makes a writer whose every write fails.
    explicit FileTextWriter(std::unique_ptr<QFileDevice> file);
    ~FileTextWriter() override;
    FileTextWriter(const FileTextWriter&) = delete;
    FileTextWriter& operator=(const FileTextWriter&) = delete;

    // Hands the buffered bytes to the file.
    void Flush() override;
    bool WriteError() const override { return mWriteError; }

    // Writes what is left, flushes and closes the file; false when any write failed.
    bool Close();

protected:
    QByteArray& PendingBytes() override { return mBuffer; }
    // Hands the buffer to the file once it is full.
    void BytesAppended() override;

private:
    std::unique_ptr<QFileDevice> mFile;
    QByteArray mBuffer;
    bool mWriteError = false;
};
