#pragma once

#include "markup/teakey.h"
#include "markup/uberreadable.h"

#include <memory>
#include <optional>

class QIODevice;

// Reads a document from a file; with a key, every text read is deciphered (a plain file
// reads the same, since a text without start sequence deciphers to itself). Only a
// whole-file read gives a sound decipherment. The text read holds only characters that XML can
// hold (XMLToolbox::WithoutNonXMLCharacters).
class UberTextInputStream final : public UberReadable
{
public:
    // The device must be open for reading; the stream owns it and closes it when
    // destroyed. A null device makes a stream whose every call is an internal error.
    UberTextInputStream(std::unique_ptr<QIODevice> device, std::optional<TEAKey> key);
    ~UberTextInputStream() override;

    // Reading with TextEncoding::None gives UTF-8 text.
    QString Read(qsizetype count, TextEncoding encoding) override;
    QString ReadAll(TextEncoding encoding) override;
    bool IsEOF() const override;
    bool ReadError() const override;

private:
    bool IsSetUp() const;

    std::unique_ptr<QIODevice> mTIS;
    std::optional<TEAKey> mKey;
    bool mReadError = false;
};
