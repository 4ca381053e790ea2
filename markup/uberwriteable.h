#pragma once

#include "markup/writeable.h"

// What every save writes through: a file stream or a memory buffer.
class UberWriteable : public Writeable
{
public:
    // Writes the text followed by the line end (AppInfo::EndOfLine).
    virtual void WriteLine(const QString& text) = 0;
};
