#pragma once

#include "markup/textencoding.h"

#include <QString>

// The general reader interface.
class Readable
{
public:
    virtual ~Readable() = default;
    // The next count bytes as text in the encoding (None: the reader's default);
    // a count of -1 reads everything left.
    virtual QString Read(qsizetype count, TextEncoding encoding) = 0;
    // True when nothing is left to read (EOF is a C macro, hence the name).
    virtual bool IsEOF() const = 0;
    virtual bool ReadError() const = 0;
};
