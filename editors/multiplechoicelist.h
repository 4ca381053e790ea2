#pragma once

#include "controls/uberlistbox.h"

#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ActionEditField;
class ChoiceCellField;
class EditorHost;
class MCOption;
class MultipleChoiceData;
namespace Globals {
enum class IsAddRemoveOrChange : qint32;
}

// The choices of the multiple-choice page: one row per choice with its correct mark, its text
// and, while the window shows explanations, its explanation. The list never changes the model
// itself: marking, typing, adding, removing and dragging each become an action of the
// window's undo state, and the window's refresh fills the list again from the data.
//
// The data is shared with the current question, or is the list's own default data at the
// place of a question not yet created (or for a question without choices); the first action
// then attaches it to the question. A cell is edited in a QLineEdit whose every change is
// written back at once; Undo, Redo and Paste in a cell are the window's commands, and the Edit
// menu's Cut, Copy, Select All and Clear act on the cell's text. A refresh of the same choices
// (after a mark, an undo or a redo) leaves the cell being edited open.
//
// The list's own keys (space and "k" mark, the delete keys remove, Return edits) act only where
// the teacher put the keys in the list. A refill that ends a cell's edit, or shows another
// question's choices, while the list has the keys leaves them with the list but idle until the
// teacher moves in the list (a click, an arrow key, Tab into it): typing meant for a cell must
// not mark or remove a choice.
class MultipleChoiceList : public UberListbox
{
    Q_OBJECT

public:
    explicit MultipleChoiceList(QWidget* parent = nullptr);
    ~MultipleChoiceList() override;
    using UberListbox::edit;

    // Sets the list's own columns and stripes and shows default data. The page calls it once,
    // before the page primes the quiz's font and size.
    void Event_Open();

    // Fresh default data of the list's own, shown.
    void Init();
    // Shows the data itself (not a copy); later actions act on it. The same data again keeps
    // the cell being edited open while its choice is still there, at the choice's row now (an
    // undo or redo that added, removed or moved another choice moves it); the list's own adding,
    // removing and moving ends the editing.
    void SetMultipleChoiceData(std::shared_ptr<MultipleChoiceData> data);
    std::shared_ptr<MultipleChoiceData> GetMultipleChoiceData() const { return mMCData; }
    // Fills the rows from the data, keeping the selected row by its index.
    void UpdateUI();

    // Makes the choice (a row, or -1 for none) the correct one as an undoable step.
    void MarkChoiceCorrect(int index);
    bool IsCurrentSelectionCorrect() const;
    // Opens the first choice's text, or the last one's with Shift; nothing on an empty list.
    void TabbedInto(Qt::KeyboardModifiers modifiers);
    // Add: a new choice after the selected row (at the end without one). Remove: the selected
    // choice (the last without one); nothing on an empty list.
    void AddOrRemoveCurrentChoice(Globals::IsAddRemoveOrChange kind);
    // Writes the row's text and explanation back into the data as an undoable change; typedIn
    // is the cell's field when the teacher typed it.
    void ChoiceTextChanged(int row, int column, const QString& description, ActionEditField* typedIn = nullptr);
    void ShowHideExplanationColumn(bool show);

    // Font and size of the cells' text; an empty font or a size of 0 takes the list's own.
    QString CellTextFont() const { return mCellTextFont; }
    void SetCellTextFont(const QString& font);
    int CellTextSize() const { return mCellTextSize; }
    void SetCellTextSize(int size);

    // What the list does with keys the teacher did not put there, until the teacher moves in it.
    enum class Hold
    {
        None,
        // The list's own choices changed under the edited cell: the selected row is the
        // teacher's, so Return opens it; other keys were meant for the closed cell.
        AllButReturn,
        // The choices changed elsewhere (another question's, an undo): not even the selected row
        // is the teacher's.
        AllKeys,
    };
    // The keys go to the list, held as told (a stronger hold stays).
    void HoldKeys(Hold hold);

    // The editor of the cell being edited, or null.
    QLineEdit* ActiveCellEditor() const { return mCellEditor; }
    // The editor of that cell while it is being edited, else null.
    QLineEdit* CellEditor(int row, int column) const;

    bool _EditToggleCorrectAnswer_Action();
    // Deletes the selected text of the cell being edited; outside a cell removes the choice.
    bool _EditClear_Action();
    // Pastes the clipboard's text, as one line, into the cell being edited; false without one.
    bool _EditPaste_Action();

signals:
    // Shift+Tab or Shift+Return in the first choice's text.
    void FocusPrevious();
    // Tab or Return in the last editable cell; goOn when the key was Return or Ctrl was held.
    void FocusNext(bool goOn);

protected:
    // The font of the choice texts: the quiz's default font and size.
    QFont CellFont() const;
    bool CellBackgroundPaint(QPainter& g, const QSize& cell, int row, int column, bool isValid) const override;
    bool CellTextPaint(QPainter& g, const QSize& cell, int row, int column) const override;
    bool MouseDown(int x, int y) override;

    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A click in a text cell opens it with the caret where it was clicked.
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool Event_KeyDown(const QKeyEvent* event);
    bool Event_CellKeyDown(int row, int column, const QKeyEvent* event);
    void Event_CellTextChange(int row, int column, const QString& text);
    void Event_CellLostFocus(int row, int column);
    bool Event_DragReorderRows(int newPosition, int parentRow);
    // The Edit menu's text items for the cell being edited; off while the list itself has the keys.
    void EnableMenuItems() const;

    // What a refill needs to open the cell being edited again.
    struct CellEdit
    {
        std::shared_ptr<MCOption> choice; // by identity: a refill may move it to another row
        int column;
        QString text;
        int selectionStart; // the caret without a selection
        int selectionLength;
    };
    // The cell being edited with its text and caret; none without one.
    std::optional<CellEdit> CurrentCellEdit() const;
    // Opens the cell again at the row with the caret and selection it had, or, when the refill
    // changed its text, with the caret after the change.
    void ReopenCell(int row, const CellEdit& edit);
    void CloseCellEditor();
    bool CellEditorHasKeys() const;
    // Before a change of the list's own choices: the edit ends, and keys its cell had are held.
    void EndCellEdit();
    // The editor of the cell being edited, null once the view has closed it.
    QLineEdit* OpenCellEditor() const;
    // Whether a drag carries rows of this list (a move) rather than media for the question.
    bool IsRowDrag(const QDropEvent* event) const;
    // The index the dragged row gets when dropped at the point of the rows' area.
    int DropPosition(const QPoint& at, int from) const;
    void LayoutColumns();
    EditorHost* Window() const;
    static std::vector<std::shared_ptr<MCOption>> ChoicesOf(const MultipleChoiceData& data);
    // The field of the cell that the changes typed in it name.
    ChoiceCellField* CellField(int row, int column);

    std::shared_ptr<MultipleChoiceData> mMCData;
    // The choices the rows show, by identity, as the last fill found them.
    std::vector<std::shared_ptr<MCOption>> mShownChoices;
    QString mCellTextFont;
    int mCellTextSize = 0;
    QPointer<QLineEdit> mCellEditor;
    int mEditRow = -1;
    int mEditColumn = -1;
    Hold mHold = Hold::None;
    QPersistentModelIndex mPressedCell; // the cell of the last press of the rows' area
    QPoint mPressedAt;
    std::map<std::pair<int, int>, std::unique_ptr<ChoiceCellField>> mCellFields; // by row and column
};
