#include "app/textfieldkeys.h"

#include "app/mainmenubar.h"

#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

namespace TextFieldKeys {

namespace {

constexpr char kEditKeysToWindow[] = "veltraneEditKeysToWindow";

bool IsFieldsOwnCommandKey(const QWidget* field, const QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Copy)
        || event->matches(QKeySequence::SelectAll))
        return true;
    const bool undoOrPaste = event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)
        || event->matches(QKeySequence::Paste);
    return undoOrPaste && !field->property(kEditKeysToWindow).toBool();
}

// The desktop's other keys for deleting: the whole line, the rest of it, and the letters
// (Ctrl+D, Ctrl+H) beside the Delete and Backspace keys themselves.
bool DeletesUnselectedText(const QKeyEvent* event)
{
    // All of them are held keys; typing goes by without a look at the desktop's bindings.
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier)))
        return false;
    return event->matches(QKeySequence::DeleteCompleteLine) || event->matches(QKeySequence::DeleteEndOfLine)
        || (event->matches(QKeySequence::Delete) && event->key() != Qt::Key_Delete)
        || (event->matches(QKeySequence::Backspace) && event->key() != Qt::Key_Backspace);
}

} // namespace

void GiveEditKeysToWindow(QWidget* field)
{
    field->setProperty(kEditKeysToWindow, true);
}

bool IsMenusKey(const QWidget* field, const QKeyEvent* event)
{
    return MainMenuBar().IsAnyItemShortcut(event) && !IsFieldsOwnCommandKey(field, event);
}

bool IsRefused(const QWidget* field, const QKeyEvent* event)
{
    return IsMenusKey(field, event) || DeletesUnselectedText(event);
}

} // namespace TextFieldKeys
