/*
 * Runs the four editing commands on Qt's line edits and text areas and sets the matching menu
 * items from a field's state. The item names and the slot names are paired by position, so one
 * lookup finds what to invoke. The helpers hide the differences between the three field classes.
 */
#include "app/textfieldcommands.h"

#include "app/mainmenubar.h"

#include <QAction>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace TextFieldCommands {

namespace {

bool HasSelection(const QWidget* field)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(field))
        return line->hasSelectedText();
    if (const auto* text = qobject_cast<const QTextEdit*>(field))
        return text->textCursor().hasSelection();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(field))
        return plain->textCursor().hasSelection();
    return false;
}

bool IsReadOnly(const QWidget* field)
{
    // All three classes have a property of this name, so no cast is needed.
    return field->property("readOnly").toBool();
}

bool ShowsItsText(const QWidget* field)
{
    // Text areas have no echo mode and count as showing their text.
    const auto* line = qobject_cast<const QLineEdit*>(field);
    return !line || line->echoMode() == QLineEdit::Normal;
}

} // namespace

bool IsTextField(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget);
}

const QStringList& ItemNames()
{
    static const QStringList names = {u"EditCut"_s, u"EditCopy"_s, u"EditPaste"_s, u"EditSelectAll"_s};
    return names;
}

bool Run(QWidget* field, const QString& itemName)
{
    // The three fields' own slots of the same names.
    static const char* const kSlots[] = {"cut", "copy", "paste", "selectAll"};
    // "EditPaste" is at 2 in both lists, so their orders must match. An unknown name gives -1,
    // which is tested before the array is read.
    const qsizetype index = ItemNames().indexOf(itemName);
    return index >= 0 && QMetaObject::invokeMethod(field, kSlots[index]);
}

void EnableMenuItems(const QWidget* field)
{
    const bool selected = HasSelection(field) && ShowsItsText(field);
    const bool editable = !IsReadOnly(field);
    MainMenuBar().Item(u"EditCut"_s)->setEnabled(selected && editable);
    MainMenuBar().Item(u"EditCopy"_s)->setEnabled(selected);
    MainMenuBar().Item(u"EditPaste"_s)->setEnabled(editable);
    MainMenuBar().Item(u"EditSelectAll"_s)->setEnabled(true);
}

} // namespace TextFieldCommands
