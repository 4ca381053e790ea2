#pragma once

class QTextEdit;

// Gives a text area the look of a one-line field: no wrapping, no scroll bars, a slim
// margin, plain text, and Tab left to the focus chain. Return is the owner's to refuse
// (PageKeyFilter does so for single-line fields).
void SetUpSingleLineField(QTextEdit* field);
