#pragma once

class UberEditField;

// Gives a text field the look of a one-line field: no wrapping, no scroll bars, a slim
// margin, plain text, pastes and drops taken in as one line, and Tab left to the focus
// chain. Return is the owner's to refuse (PageKeyFilter does so for single-line fields).
void SetUpSingleLineField(UberEditField* field);
