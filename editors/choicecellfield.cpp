/*
 * Presents one cell of a choice list as a text field with a selection and focus. The cell's editor
 * may come and go, so it is looked up by row and column at each call instead of being kept;
 * without one the selection reads as 0 and setting it does nothing.
 */
#include "editors/choicecellfield.h"

#include "controls/lineeditcommand.h"
#include "docwindow/editorhost.h"
#include "editors/multiplechoicelist.h"

#include <QLineEdit>
#include <QTreeWidgetItem>

namespace {

// The cursor may stand at either end of a selection: with characters 2 to 5 selected it can be at
// 5, yet the start is 2.
int SelectionStart(const QLineEdit* editor)
{
    return editor->hasSelectedText() ? editor->selectionStart() : editor->cursorPosition();
}

} // namespace

ChoiceCellField::ChoiceCellField(MultipleChoiceList& list, int row, int column)
    : mList(list)
    , mRow(row)
    , mColumn(column)
{
}

// Records the selection at once and again at every change. The connections hang on mFollowing, so
// they end with it and do not call into a destroyed field.
void ChoiceCellField::Follow(QLineEdit* editor)
{
    RecordSelection(editor);
    auto record = [this, editor] { RecordSelection(editor); };
    QObject::connect(editor, &QLineEdit::cursorPositionChanged, &mFollowing, record);
    QObject::connect(editor, &QLineEdit::selectionChanged, &mFollowing, record);
}

void ChoiceCellField::RecordSelection(const QLineEdit* editor)
{
    mPreviousStart = SelectionStart(editor);
    mPreviousLength = editor->selectionLength();
}

QLineEdit* ChoiceCellField::Editor() const
{
    return mList.CellEditor(mRow, mColumn);
}

// Read from the row, so it works without an open editor; a row or column that is no longer valid
// gives an empty string.
QString ChoiceCellField::GetText(bool, bool)
{
    // The list's row holds what its editor shows.
    return mList.AreRowAndColumnValid(mRow, mColumn) ? mList.topLevelItem(mRow)->text(mColumn) : QString();
}

int ChoiceCellField::SelStart()
{
    const QLineEdit* editor = Editor();
    return editor ? SelectionStart(editor) : 0;
}

int ChoiceCellField::SelLength()
{
    const QLineEdit* editor = Editor();
    return editor ? editor->selectionLength() : 0;
}

void ChoiceCellField::SetSelStart(int start)
{
    if (QLineEdit* editor = Editor())
        editor->setCursorPosition(start);
}

// Selects from the cursor, so SetSelStart has to come first: start 3 and length 4 select 3 to 7.
void ChoiceCellField::SetSelLength(int length)
{
    QLineEdit* editor = Editor();
    if (!editor)
        return;
    if (length > 0)
        editor->setSelection(editor->cursorPosition(), length);
    else
        editor->deselect();
}

void ChoiceCellField::TakeFocus()
{
    if (!mList.isVisibleTo(mList.window()))
        return;
    // An explanation while explanations are hidden is shown first, so that the keys go on at it.
    if (mColumn >= mList.ColumnCount()) {
        if (EditorHost* window = GetEditorHost(&mList))
            window->ShowHideExplanations(true);
    }
    if (!Editor())
        mList.EditCell(mRow, mColumn);
    // Looked up again, since the editor may have been opened only just now.
    if (QLineEdit* editor = Editor())
        editor->setFocus(Qt::OtherFocusReason);
}

bool ChoiceCellField::TellsAChangeNotTyped()
{
    const QLineEdit* editor = Editor();
    return editor && LineEditCommand::IsTelling(*editor);
}
