#pragma once

class QKeyEvent;
class QWidget;

// Which keys of a text field (Qt's line edits and text areas, the question fields, the choice
// cells) are the menus'. A key that a menu item owns does what the item does, in every field: the
// field keeps only the keys of its own Cut, Copy and Select All, and of Undo, Redo and Paste unless
// its edits are the window's undoable steps. Beyond Backspace, Delete and the word-deleting keys,
// no desktop key binding of the field deletes text that is not selected (on X11: Ctrl+U, Ctrl+K,
// Ctrl+D). The menu bar's application filter asks these for every key pressed in a text field.
namespace TextFieldKeys {

// Marks a field whose Undo, Redo and Paste are the window's commands, not its own.
void GiveEditKeysToWindow(QWidget* field);
// Whether the key goes to the menus before the field sees it.
bool IsMenusKey(const QWidget* field, const QKeyEvent* event);
// Whether the field must not act on the pressed key: the menus' key that no item took, or a
// binding that deletes text not selected.
bool IsRefused(const QWidget* field, const QKeyEvent* event);

} // namespace TextFieldKeys
