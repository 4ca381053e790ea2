#pragma once

#include <QString>

#include <functional>

class QWidget;

// The Edit menu's Cut, Copy, Paste and Select All for Qt's own text fields (line edits and text
// areas), which bind no menu handlers of their own, enabled as the question fields enable them.
// A password field offers no Cut or Copy: Qt never copies a password out.
namespace TextFieldCommands {

// Whether the widget is such a field.
bool IsTextField(const QWidget* widget);
// The commands' item names.
const QStringList& ItemNames();
// Runs the named command on the field; false for a name that is none of them.
bool Run(QWidget* field, const QString& itemName);
// Enables the commands' items for the field's state.
void EnableMenuItems(const QWidget* field);

} // namespace TextFieldCommands
