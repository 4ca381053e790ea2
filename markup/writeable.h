#pragma once

class QString;

// The general writer interface.
class Writeable
{
public:
    virtual ~Writeable() = default;
    // Writes the text's UTF-8 bytes unchanged.
    virtual void Write(const QString& text) = 0;
    virtual void Flush() = 0;
    // True once a write has failed.
    virtual bool WriteError() const = 0;
};
