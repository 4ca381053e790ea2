#pragma once

#include <QString>

// The text as one line, for fields that hold one: each run of line breaks, with the blanks
// around it, becomes one space; breaks at either end go.
QString SingleLineText(const QString& text);
