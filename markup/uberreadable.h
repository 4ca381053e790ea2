#pragma once

#include "markup/readable.h"

// What the document load reads through: a file stream or a memory buffer.
class UberReadable : public Readable
{
public:
    // Everything there is to read, as text in the encoding.
    virtual QString ReadAll(TextEncoding encoding) = 0;
};
