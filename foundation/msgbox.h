#pragma once

#include <QString>

// The platform's simple message box: the text and an OK button, shown modally through
// the dialog service.
void MsgBox(const QString& text);
