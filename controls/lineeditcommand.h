#pragma once

class QLineEdit;
class QString;

// A change that a command (the spelling check's replacement) makes in one of Qt's line edits, such
// as a choice cell, told apart from typing as UberEditField::SetSelText tells its own: the undo and
// redo of a typed change give the field the keys, those of a command's change leave them where the
// teacher is.
namespace LineEditCommand {

// Replaces the line edit's selection with the text; its change signals come while IsTelling holds.
void SetSelText(QLineEdit& field, const QString& text);
// Whether the change the line edit tells of now is a command's.
bool IsTelling(const QLineEdit& field);

} // namespace LineEditCommand
