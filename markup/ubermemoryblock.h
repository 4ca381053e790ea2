#pragma once

#include "markup/textencoding.h"
#include "markup/uberreadable.h"
#include "markup/uberwriteable.h"

#include <QByteArray>

// A growable in-memory text buffer that answers both the writer and the reader
// interface: question fragments for the clipboard, tests of saving and opening.
// Written bytes are kept as they are (the system's texts are UTF-8).
class UberMemoryBlock final : public UberWriteable, public UberReadable
{
public:
    // The encoding labels the text of ToString.
    explicit UberMemoryBlock(TextEncoding encoding = TextEncoding::None);

    void Flush() override {}
    bool WriteError() const override { return false; }

    // Reading with TextEncoding::None gives Mac OS Roman text.
    QString Read(qsizetype count, TextEncoding encoding) override;
    bool IsEOF() const override;
    bool ReadError() const override { return false; }
    // The whole block from its first byte; the read head does not move.
    QString ReadAll(TextEncoding encoding) override;

    // The whole block as text in the encoding given at creation.
    QString ToString() const;
    const QByteArray& Bytes() const { return mBytes; }
    qsizetype Size() const { return mBytes.size(); }

protected:
    QByteArray& PendingBytes() override { return mBytes; }
    void BytesAppended() override {}

private:
    QByteArray mBytes;  // its size is the write head
    qsizetype mReadHeadPos = 0;
    TextEncoding mEncoding;
};
