/*
 * Shows a question's choices as rows of mark, text and explanation, and turns clicks, keys, typing
 * and drags into undo actions on the shared MultipleChoiceData. The rows are a copy of that data:
 * SetMultipleChoiceData refills them through UpdateUI and, if the data object is the same, reopens
 * the cell being edited. One cell editor at a time is tracked by mCellEditor, mEditRow and
 * mEditColumn, which edit() sets and OpenCellEditor checks against the view. Closing and refilling
 * run under event suppression so that they record nothing, and mHold then keeps keys meant for the
 * closed editor from acting on the list.
 */
#include "editors/multiplechoicelist.h"

#include "app/mainmenubar.h"
#include "app/menurouter.h"
#include "app/textfieldcommands.h"
#include "app/textfieldkeys.h"
#include "controls/singlelinetext.h"
#include "docwindow/editorhost.h"
#include "editors/choicecellfield.h"
#include "foundation/appservices.h"
#include "foundation/eventsuppressor.h"
#include "foundation/textchange.h"
#include "markup/xmltoolbox.h"
#include "model/answer.h"
#include "model/mcoption.h"
#include "model/modeltypes.h"
#include "model/multiplechoicedata.h"
#include "model/question.h"
#include "undo/changemcdatchoiceaction.h"
#include "undo/changemcdatchoiceidxaction.h"
#include "undo/macroactionsentry.h"
#include "undo/undostate.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>

using namespace Qt::StringLiterals;
using Globals::IsAddRemoveOrChange;
using Globals::MCOptionComponent;

namespace {

constexpr int kMarkColumnWidth = 17;
constexpr int kMinimumColumnWidth = 17;
// The mark is drawn for this height: a circle of 12 with 2 free above and below.
constexpr int kStandardRowHeight = 16;
constexpr int kExplanationFontSize = 10;
const QColor kMarkFill(0xFF, 0xFF, 0xFF);
const QColor kMarkOutline(0x82, 0x82, 0x82);
const QColor kCorrectSelected(0x18, 0x55, 0xA7);
const QColor kCorrect(0x38, 0x75, 0xD7);

// Keys with which the teacher moves in the list.
bool IsMoveKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right
        || key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

// Event_CellKeyDown ends the combining of undo actions at these keys, so typing after them is
// recorded as a new action. Backspace is not among them and stays part of the typing.
bool IsArrowOrForwardDelete(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down
        || key == Qt::Key_Delete;
}

} // namespace

MultipleChoiceList::MultipleChoiceList(QWidget* parent)
    : UberListbox(parent)
{
    setColumnCount(2);
    header()->setMinimumSectionSize(kMinimumColumnWidth);
    header()->setSectionsMovable(false);
    setSortingEnabled(false);
    // Rows are dragged within the list alone, and dropEvent turns the drop into a removal and an
    // addition in the data.
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    // A click in a choice's text or explanation opens it (mouseReleaseEvent), as a text field takes
    // the caret: typing after it must go into the choice, not to the list's own keys.
    setEditTriggers(QAbstractItemView::NoEditTriggers);

    MenuRouter& router = MenuRouter::Instance();
    router.AddMenuHandler(this, MenuLevel::Control, u"EditToggleCorrectAnswer"_s,
                          [this] { return _EditToggleCorrectAnswer_Action(); });
    // Clear and Paste have handlers of their own: Clear without an open cell removes the choice,
    // and Paste filters the clipboard text. Cut, Copy and Select All below go straight to the open
    // editor and report false when there is none.
    router.AddMenuHandler(this, MenuLevel::Control, u"EditClear"_s, [this] { return _EditClear_Action(); });
    router.AddMenuHandler(this, MenuLevel::Control, u"EditPaste"_s, [this] { return _EditPaste_Action(); });
    for (const QString& name : {u"EditCut"_s, u"EditCopy"_s, u"EditSelectAll"_s}) {
        router.AddMenuHandler(this, MenuLevel::Control, name, [this, name] {
            QLineEdit* editor = OpenCellEditor();
            return editor && TextFieldCommands::Run(editor, name);
        });
    }
    router.SetEnableMenuItems(this, MenuLevel::Control, [this] { EnableMenuItems(); });
}

void MultipleChoiceList::EnableMenuItems() const
{
    if (const QLineEdit* editor = OpenCellEditor()) {
        TextFieldCommands::EnableMenuItems(editor);
        // While a cell is open, _EditClear_Action deletes nothing but a selection, so the item
        // follows the selection.
        MainMenuBar().Item(u"EditClear"_s)->setEnabled(editor->hasSelectedText());
        return;
    }
    // The list itself holds no text.
    for (const QString& name : TextFieldCommands::ItemNames())
        MainMenuBar().Item(name)->setEnabled(false);
}

void MultipleChoiceList::Event_Open()
{
    setColumnCount(2);
    SetDefaultRowHeight(kStandardRowHeight);
    LayoutColumns();
    SetStriped(true);
    SetAutoVScrollbar(true);
    // Opening ends with fresh default data, so a question's choices must be set after it.
    Init();
}

MultipleChoiceList::~MultipleChoiceList() = default;

EditorHost* MultipleChoiceList::Window() const
{
    return GetEditorHost(this);
}

ChoiceCellField* MultipleChoiceList::CellField(int row, int column)
{
    // The map owns the field, made at the first use of its cell. Its address stays the same when
    // other cells are added, which matters because Event_CellTextChange passes it on into undo
    // actions.
    std::unique_ptr<ChoiceCellField>& field = mCellFields[{row, column}];
    if (!field)
        field = std::make_unique<ChoiceCellField>(*this, row, column);
    return field.get();
}

void MultipleChoiceList::Init()
{
    // The new object differs from the data shown so far, so SetMultipleChoiceData treats it as
    // another question's and reopens no cell. It belongs to no question until an action attaches
    // it, for instance when a cell is left (Event_CellLostFocus).
    SetMultipleChoiceData(std::make_shared<MultipleChoiceData>(-1));
}

void MultipleChoiceList::SetMultipleChoiceData(std::shared_ptr<MultipleChoiceData> data)
{
    ScopedEventSuppression suppress(this);
    // The data is changed already; the rows still show the choices from before.
    const std::optional<CellEdit> edit = data == mMCData ? CurrentCellEdit() : std::nullopt;
    // Another question's choices: the selected row is not the one the teacher chose.
    if (data != mMCData && hasFocus())
        HoldKeys(Hold::AllKeys);
    // The edit had to be read before this point: UpdateUI closes the editor and replaces
    // mShownChoices, which CurrentCellEdit needs.
    mMCData = std::move(data);
    UpdateUI();
    if (!edit)
        return;
    // The cell is looked up by its choice object and not by its row, so it follows the choice:
    // open in row 1, it reopens in row 2 after an addition above it. If the object is no longer in
    // the data, the cell stays closed.
    const auto found = std::find(mShownChoices.begin(), mShownChoices.end(), edit->choice);
    if (found != mShownChoices.end())
        ReopenCell(int(found - mShownChoices.begin()), *edit);
}

std::vector<MCOptionPtr> MultipleChoiceList::ChoicesOf(const MultipleChoiceData& data)
{
    std::vector<MCOptionPtr> choices;
    choices.reserve(data.GetChoiceCount());
    for (int i = 0; i < data.GetChoiceCount(); ++i)
        choices.push_back(data.GetMCOption(i));
    return choices;
}

std::optional<MultipleChoiceList::CellEdit> MultipleChoiceList::CurrentCellEdit() const
{
    const QLineEdit* editor = OpenCellEditor();
    if (!editor || !mMCData)
        return std::nullopt;
    const int length = editor->selectionLength();
    // Without a selection QLineEdit gives -1 as the selection's start, so the caret is taken as a
    // selection of length 0.
    const int start = length > 0 ? editor->selectionStart() : editor->cursorPosition();
    // mEditRow counts the rows as shown, so the choice comes from mShownChoices; in the data that
    // row may already be another choice.
    return CellEdit{mShownChoices.at(std::size_t(mEditRow)), mEditColumn, editor->text(), start, length};
}

void MultipleChoiceList::ReopenCell(int row, const CellEdit& edit)
{
    EditCell(row, edit.column);
    QLineEdit* editor = OpenCellEditor();
    if (!editor)
        return;
    editor->deselect();
    // The step may have changed the cell's text (a spelling change undone or redone): caret and
    // selection keep their place in the words, moved by the change where they lay after it.
    const TextChange change(edit.text, editor->text());
    // Both ends are carried separately, so a selection grows or shrinks with a change inside it.
    // If nothing of it is left, the ends meet and just the caret is set.
    const int start = change.Carry(edit.selectionStart);
    const int end = change.Carry(edit.selectionStart + edit.selectionLength);
    if (end > start)
        editor->setSelection(start, end - start);
    else
        editor->setCursorPosition(start);
}

void MultipleChoiceList::UpdateUI()
{
    // Refilling closes any cell editor; its loss of focus is no edit of the user's.
    ScopedEventSuppression suppress(this);
    // The keys stay with the list, as when the view closes an editor, rather than going on to
    // whatever control follows the closed editor.
    if (CellEditorHasKeys())
        HoldKeys(Hold::AllButReturn);
    // Read before clear() takes the rows away, just as the keys above had to be held while the
    // editor was still open.
    const int selected = ListIndex();
    clear();
    mCellEditor = nullptr;
    mShownChoices = mMCData ? ChoicesOf(*mMCData) : std::vector<MCOptionPtr>();
    const int count = int(mShownChoices.size());
    QList<QTreeWidgetItem*> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        // The explanation stays in the third cell also while only two columns are shown.
        auto* row = new QTreeWidgetItem(QStringList{QString(), mMCData->GetAnswerChoiceText(i, MCOptionComponent::Text),
                                                    mMCData->GetAnswerChoiceText(i, MCOptionComponent::Explanation)});
        // An item's flags hold for its whole row, so they make the mark column editable too;
        // edit() is what refuses it.
        row->setFlags(row->flags() | Qt::ItemIsEditable);
        rows.append(row);
    }
    addTopLevelItems(rows);
    SetListIndex(selected);
    AdjustVScrollbarVisibility();
}

void MultipleChoiceList::SetCellTextFont(const QString& font)
{
    mCellTextFont = font;
    // The rows store no font: CellFont puts it together at each painting, so a repaint is enough.
    viewport()->update();
}

void MultipleChoiceList::SetCellTextSize(int size)
{
    mCellTextSize = size;
    viewport()->update();
}

QFont MultipleChoiceList::CellFont() const
{
    // The list's own font is the base, so an empty family or a size of 0 keeps what the list has.
    QFont font = this->font();
    if (!mCellTextFont.isEmpty())
        font.setFamily(mCellTextFont);
    if (mCellTextSize > 0)
        font.setPointSize(mCellTextSize);
    return font;
}

bool MultipleChoiceList::CellBackgroundPaint(QPainter& g, const QSize& cell, int row, int column, bool isValid) const
{
    if (!isValid || column != 0)
        return false;
    const bool selected = selectionModel()->isRowSelected(row, QModelIndex());
    if (selected)
        g.fillRect(QRect(QPoint(), cell), palette().brush(QPalette::Highlight));
    // The mark sits in the middle of rows taller than the standard height.
    const int offset = DefaultRowHeight() > 0 ? (DefaultRowHeight() - kStandardRowHeight) / 2 : 0;
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(kMarkFill);
    // For text of size 16 the page sets rows of 24, so the offset is (24 - 16) / 2 = 4 and the
    // circle runs from 6 to 18, with 6 free on either side.
    g.drawEllipse(QRect(2, offset + 2, 12, 12));
    g.setPen(kMarkOutline);
    g.setBrush(Qt::NoBrush);
    // The half pixels let the pen, one pixel wide, cover whole pixels at the circle's edges: a
    // line around 2.5 fills 2 to 3. Its outer edge thus meets that of the white circle.
    g.drawEllipse(QRectF(2.5, offset + 2.5, 11, 11));
    if (mMCData && mMCData->IsAnswerCorrect(row)) {
        g.setPen(Qt::NoPen);
        g.setBrush(selected ? kCorrectSelected : kCorrect);
        g.drawEllipse(QRect(4, offset + 4, 8, 8));
    }
    return true;
}

bool MultipleChoiceList::CellTextPaint(QPainter& g, const QSize& cell, int row, int column) const
{
    if (column == 0)
        return true;
    const QFont font = CellFont();
    g.setFont(font);
    const bool selected = selectionModel()->isRowSelected(row, QModelIndex());
    g.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    // A margin of 3 on both sides; a cell narrower than 6 gets an empty area instead of a negative
    // width.
    const QRect area(3, 0, std::max(0, cell.width() - 6), cell.height());
    const QString text = QFontMetrics(font).elidedText(topLevelItem(row)->text(column), Qt::ElideRight, area.width());
    g.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    return true;
}

bool MultipleChoiceList::MouseDown(int x, int y)
{
    mHold = Hold::None;
    const QModelIndex at = indexAt(QPoint(x, y));
    // Cell and point are kept for mouseReleaseEvent, which tells a click from a drag by them. They
    // are stored before the marking, whose action may refill the rows.
    mPressedCell = at;
    mPressedAt = QPoint(x, y);
    if (at.isValid() && at.column() == 0)
        MarkChoiceCorrect(at.row());
    return false; // the list still selects the row
}

void MultipleChoiceList::MarkChoiceCorrect(int index)
{
    EditorHost* window = Window();
    if (!window)
        return;
    window->GetUndoState()->DoAction(std::make_unique<ChangeMCDatChoiceIdxAction>(
        window->GetActionWindow(), window->GetCurrentQuestion(), mMCData, index, Globals::AnswerType::Multiple));
}

bool MultipleChoiceList::IsCurrentSelectionCorrect() const
{
    return mMCData && mMCData->IsAnswerCorrect(ListIndex());
}

void MultipleChoiceList::TabbedInto(Qt::KeyboardModifiers modifiers)
{
    if (ListCount() == 0)
        return;
    // Both ways lead into the text column: with four choices Tab opens row 0 and Shift+Tab row 3.
    EditCell(modifiers.testFlag(Qt::ShiftModifier) ? ListCount() - 1 : 0, 1);
}

void MultipleChoiceList::AddOrRemoveCurrentChoice(IsAddRemoveOrChange kind)
{
    EditorHost* window = Window();
    if (!window || !mMCData)
        return;
    // The open cell is closed before the action runs, since its row may move or disappear.
    EndCellEdit();
    int index = ListIndex();
    // A new choice goes below the selected one: with row 1 selected it gets index 2.
    if (kind == IsAddRemoveOrChange::Add && index >= 0)
        ++index;
    // With nothing selected the last choice goes, index 3 of four. An empty list records no
    // action.
    if (kind == IsAddRemoveOrChange::Remove && index < 0) {
        if (mMCData->GetChoiceCount() == 0)
            return;
        index = mMCData->GetChoiceCount() - 1;
    }
    window->GetUndoState()->DoAction(std::make_unique<ChangeMCDatChoiceAction>(
        window->GetActionWindow(), window->GetCurrentQuestion(), mMCData, kind, index, nullptr));
    if (kind == IsAddRemoveOrChange::Add)
        SetListIndex(index);
}

void MultipleChoiceList::ChoiceTextChanged(int row, int column, const QString& description, ActionEditField* typedIn)
{
    Q_UNUSED(column) // the whole choice is written each time
    EditorHost* window = Window();
    if (!window || !mMCData || !AreRowAndColumnValid(row, 0))
        return;
    const QTreeWidgetItem* item = topLevelItem(row);
    // The texts come from the row, which is ahead of the data while the user types; the correct
    // mark is in no cell text and comes from the data. The explanation must be included even when
    // its column is hidden, or an edit of the text would erase it.
    auto record = std::make_shared<MCOption>(row, item->text(1), mMCData->IsAnswerCorrect(row), item->text(2));
    auto action = std::make_unique<ChangeMCDatChoiceAction>(window->GetActionWindow(), window->GetCurrentQuestion(),
                                                            mMCData, IsAddRemoveOrChange::Change, row, record, typedIn);
    if (!description.isEmpty())
        action->SetDescription(description);
    window->GetUndoState()->DoAction(std::move(action));
}

void MultipleChoiceList::ShowHideExplanationColumn(bool show)
{
    if (!show) {
        setColumnCount(2);
        SetHasHeading(false);
        LayoutColumns();
        return;
    }
    QFont small = QApplication::font();
    small.setPixelSize(kExplanationFontSize); // Mac points, a pixel each
    setFont(small);
    // UpdateUI fills the third cell at all times, so showing the column needs no refill.
    setColumnCount(3);
    header()->setSortIndicatorShown(false);
    setHeaderLabels({u"\u2713"_s, u"Choice"_s, u"Explanation"_s});
    SetHasHeading(true);
    LayoutColumns();
}

void MultipleChoiceList::LayoutColumns()
{
    QHeaderView* heading = header();
    heading->setStretchLastSection(false);
    heading->setSectionResizeMode(0, QHeaderView::Fixed);
    heading->resizeSection(0, kMarkColumnWidth);
    // Column 1 takes three shares of what the mark leaves, column 2 (when shown) one share.
    const int rest = std::max(0, viewport()->width() - kMarkColumnWidth);
    if (columnCount() < 3) {
        heading->setSectionResizeMode(1, QHeaderView::Stretch);
        return;
    }
    // The teacher may drag the border between the two columns, but the next resize of the list
    // calls this method again and restores the shares.
    heading->setSectionResizeMode(1, QHeaderView::Interactive);
    heading->setSectionResizeMode(2, QHeaderView::Stretch);
    // A viewport of 317 leaves 300 beside the mark: column 1 gets 225 and column 2 stretches over
    // the other 75.
    heading->resizeSection(1, std::max(kMinimumColumnWidth, rest * 3 / 4));
}

void MultipleChoiceList::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const QModelIndex cell = indexAt(at);
    // A press and release on the same cell without a drag between them.
    const bool click = event->button() == Qt::LeftButton && cell.isValid() && cell == mPressedCell
        && (at - mPressedAt).manhattanLength() < QApplication::startDragDistance();
    // Forgotten at once, so that a later release cannot be matched with this press.
    mPressedCell = QPersistentModelIndex();
    UberListbox::mouseReleaseEvent(event);
    // Column 0 opens no editor; MouseDown has already marked the choice there.
    if (!click || cell.column() < 1 || cell.column() >= ColumnCount())
        return;
    EditCell(cell.row(), cell.column());
    if (QLineEdit* editor = OpenCellEditor()) {
        // A click asks for a caret at its place rather than the selected text with which a cell
        // opens. The point belongs to the viewport, while cursorPositionAt expects the editor's
        // own coordinates.
        editor->deselect();
        editor->setCursorPosition(editor->cursorPositionAt(editor->mapFrom(viewport(), at)));
    }
}

void MultipleChoiceList::resizeEvent(QResizeEvent* event)
{
    UberListbox::resizeEvent(event);
    LayoutColumns();
    AdjustVScrollbarVisibility();
}

bool MultipleChoiceList::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!index.isValid() || index.column() < 1 || index.column() >= ColumnCount())
        return false;
    const int row = index.row();
    const int column = index.column();
    // An editor in another cell is committed and closed first, so that no two are open. One in the
    // same cell is left alone.
    if (mCellEditor && (row != mEditRow || column != mEditColumn))
        CloseCellEditor();
    // The row of the cell being edited is the selected one, which Ctrl+K marks.
    if (trigger == AllEditTriggers && ListIndex() != row)
        SetListIndex(row);
    if (!UberListbox::edit(index, trigger, event))
        return false;
    auto* editor = qobject_cast<QLineEdit*>(indexWidget(index));
    // The view can also report success for a cell whose editor is already set up. Connecting that
    // one again would record each change of its text twice.
    if (editor && editor != mCellEditor) {
        mHold = Hold::None;
        mCellEditor = editor;
        mEditRow = row;
        mEditColumn = column;
        // The text is edited in the font it is shown in.
        editor->setFont(CellFont());
        // Undo is the window's, and a paste drops what no choice can hold; the menu's other keys
        // are the menu's.
        TextFieldKeys::GiveEditKeysToWindow(editor);
        // Installed after the delegate's filter, so it sees Tab and Return first.
        editor->installEventFilter(this);
        connect(editor, &QLineEdit::textChanged, this,
                [this, row, column](const QString& text) { Event_CellTextChange(row, column, text); });
        CellField(row, column)->Follow(editor);
    }
    return true;
}

QLineEdit* MultipleChoiceList::CellEditor(int row, int column) const
{
    return row == mEditRow && column == mEditColumn ? OpenCellEditor() : nullptr;
}

QLineEdit* MultipleChoiceList::OpenCellEditor() const
{
    // The view may have closed the editor already (it then waits for deletion).
    QLineEdit* editor = mCellEditor;
    // A closed editor is no longer the cell's widget, and a row that is gone gives an invalid
    // index and so null. Neither can match, so the result is null or an editor still in use.
    return editor && indexWidget(model()->index(mEditRow, mEditColumn)) == editor ? editor : nullptr;
}

bool MultipleChoiceList::CellEditorHasKeys() const
{
    const QLineEdit* editor = OpenCellEditor();
    // The window's focus widget is asked, not hasFocus(), so the answer is also right while
    // another window is active.
    return editor && window()->focusWidget() == editor;
}

void MultipleChoiceList::HoldKeys(Hold hold)
{
    setFocus(Qt::OtherFocusReason);
    // A hold can only grow here, so AllButReturn does not loosen AllKeys; this relies on the order
    // of the values in Hold. It is set after setFocus, whose reason is one that focusInEvent does
    // not take as a release.
    mHold = std::max(mHold, hold);
}

void MultipleChoiceList::EndCellEdit()
{
    // What was typed is already recorded by Event_CellTextChange, so commit and loss of focus must
    // add no action. The keys are held before closing, as CellEditorHasKeys needs the editor still
    // open.
    ScopedEventSuppression suppress(this);
    if (CellEditorHasKeys())
        HoldKeys(Hold::AllButReturn);
    CloseCellEditor();
}

void MultipleChoiceList::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    // These are the ways in which the user brings the focus here, and what is typed next is meant
    // for the list.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason
        || reason == Qt::ShortcutFocusReason)
        mHold = Hold::None;
    UberListbox::focusInEvent(event);
}

void MultipleChoiceList::CloseCellEditor()
{
    if (QLineEdit* editor = OpenCellEditor()) {
        // Closing alone does not hand the text to the model, so the commit comes first. NoHint
        // keeps the view from opening a neighbouring cell.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    mCellEditor = nullptr;
}

bool MultipleChoiceList::eventFilter(QObject* watched, QEvent* event)
{
    // An editor already replaced may still send events while it waits for deletion; mEditRow and
    // mEditColumn no longer describe its cell.
    if (watched == mCellEditor && mCellEditor) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (Event_CellKeyDown(mEditRow, mEditColumn, static_cast<QKeyEvent*>(event)))
                return true;
            break;
        case QEvent::FocusOut:
            Event_CellLostFocus(mEditRow, mEditColumn);
            break;
        default:
            break;
        }
    }
    return UberListbox::eventFilter(watched, event);
}

bool MultipleChoiceList::Event_CellKeyDown(int row, int column, const QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return) {
        const int first = 1;
        // With explanations shown, Tab goes from a row's text to its explanation and then to the
        // next row's text, and Shift takes the same path back. With two columns first and last are
        // both 1, so each step changes the row. Return moves like Tab.
        const int last = std::min(ColumnCount() - 1, 2);
        if (!shift && key != Qt::Key_Backtab) {
            if (column + 1 <= last)
                EditCell(row, column + 1);
            else if (row + 1 <= ListCount() - 1)
                EditCell(row + 1, first);
            else
                emit FocusNext(key == Qt::Key_Return || control);
        } else {
            if (column - 1 >= first)
                EditCell(row, column - 1);
            else if (row - 1 >= 0)
                EditCell(row - 1, last);
            else
                emit FocusPrevious();
        }
        return true;
    }
    if (IsArrowOrForwardDelete(key)) {
        // False is still returned below, so the editor itself moves the caret or deletes.
        if (EditorHost* window = Window())
            window->GetUndoState()->LastActionNoMoreCombines();
    }
    return false;
}

void MultipleChoiceList::Event_CellTextChange(int row, int column, const QString& text)
{
    if (!AreRowAndColumnValid(row, 0))
        return;
    {
        // The editor shows the text already; telling the view would reset the editor.
        const QSignalBlocker quiet(model());
        // The row is written first, since ChoiceTextChanged reads the choice from it. This happens
        // under suppression too, so that the row keeps up with the editor and just the action is
        // left out.
        topLevelItem(row)->setText(column, text);
    }
    if (!CoreApp().mEventSuppressor->AreEventsSuppressed(this))
        ChoiceTextChanged(row, column, QString(), CellField(row, column));
}

void MultipleChoiceList::Event_CellLostFocus(int row, int column)
{
    // This is the list closing or refilling the cell itself, not the user leaving it.
    if (CoreApp().mEventSuppressor->AreEventsSuppressed(this))
        return;
    EditorHost* window = Window();
    if (!window)
        return;
    // Leaving a cell of the default list attaches the list, as shown, to the question.
    const std::shared_ptr<Question> question = window->GetCurrentQuestion();
    if (!question || !question->mAnswer || !question->mAnswer->GetMultipleChoiceData())
        ChoiceTextChanged(row, column, u"Add Default Answer List"_s);
    window->GetUndoState()->LastActionNoMoreCombines();
}

bool MultipleChoiceList::Event_KeyDown(const QKeyEvent* event)
{
    if (state() == EditingState)
        return false;
    const int key = event->key();
    // Shift is not tested, so Shift+Space and Shift+K mark the choice as well.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && (key == Qt::Key_Space || key == Qt::Key_K)) {
        MarkChoiceCorrect(ListIndex());
        return true;
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        // Without a selected row AddOrRemoveCurrentChoice would remove the last choice, so the key
        // needs a selection.
        if (AreRowAndColumnValid(ListIndex(), 0))
            AddOrRemoveCurrentChoice(IsAddRemoveOrChange::Remove);
        return false;
    }
    if (key == Qt::Key_Return) {
        EditCell(ListIndex(), 1);
        return true;
    }
    return false;
}

void MultipleChoiceList::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool opensSelected = key == Qt::Key_Return && AreRowAndColumnValid(ListIndex(), 1);
    const bool passes = IsMoveKey(key) || (mHold == Hold::AllButReturn && opensSelected);
    // Typing that runs on after its cell was closed is swallowed here; otherwise a space would
    // mark a choice and Backspace would remove one. Moving keys pass, and under AllButReturn so
    // does a Return that reopens the selected choice. The first key that passes ends the hold.
    if (mHold != Hold::None && !passes) {
        event->accept();
        return;
    }
    mHold = Hold::None;
    if (Event_KeyDown(event)) {
        event->accept();
        return;
    }
    UberListbox::keyPressEvent(event);
}

bool MultipleChoiceList::_EditToggleCorrectAnswer_Action()
{
    MarkChoiceCorrect(ListIndex());
    return true;
}

bool MultipleChoiceList::_EditPaste_Action()
{
    QLineEdit* editor = OpenCellEditor();
    if (!editor)
        return false;
    const QString text = QApplication::clipboard()->text();
    // The insertion replaces any selection and changes the editor's text, so it is recorded the
    // way typing is. An empty clipboard leaves the selected text in place.
    if (!text.isEmpty())
        editor->insert(SingleLineText(XMLToolbox::WithoutNonXMLCharacters(text)));
    return true;
}

bool MultipleChoiceList::_EditClear_Action()
{
    if (QLineEdit* editor = OpenCellEditor()) {
        // Without a selection del() would take the character after the caret. The method returns
        // even then, so that Clear in an open cell cannot go on to remove the whole choice.
        if (editor->hasSelectedText())
            editor->del();
        return true;
    }
    AddOrRemoveCurrentChoice(IsAddRemoveOrChange::Remove);
    return true;
}

bool MultipleChoiceList::IsRowDrag(const QDropEvent* event) const
{
    // A drop built without a drag in progress names no source.
    const QObject* source = event->source();
    // The format is the one the list's own model gives to dragged rows, so other content dropped
    // without a source is not taken for a row.
    return (source == this || !source) && event->mimeData()
        && event->mimeData()->hasFormat(model()->mimeTypes().value(0));
}

int MultipleChoiceList::DropPosition(const QPoint& at, int from) const
{
    const QModelIndex target = indexAt(at);
    int gap = ListCount();
    if (target.isValid()) {
        const QRect rect = visualRect(target);
        // Gap n lies above row n: the upper half of a row means the gap above it, the lower half
        // the one below. A point beneath the rows keeps the gap after the last.
        gap = at.y() < rect.center().y() ? target.row() : target.row() + 1;
    }
    // The result counts the rows without the dragged one: row 0 dropped into gap 3 gets position
    // 2, row 3 dropped into gap 1 gets 1. The gaps on both sides of the dragged row give its own
    // position, which Event_DragReorderRows takes as no move.
    return gap > from ? gap - 1 : gap;
}

void MultipleChoiceList::dragEnterEvent(QDragEnterEvent* event)
{
    if (!IsRowDrag(event)) {
        event->ignore(); // media go on to the editor pane, which takes them for the question
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    setState(DraggingState);
}

void MultipleChoiceList::dragMoveEvent(QDragMoveEvent* event)
{
    if (IsRowDrag(event))
        UberListbox::dragMoveEvent(event);
    else
        event->ignore();
}

void MultipleChoiceList::dropEvent(QDropEvent* event)
{
    if (!IsRowDrag(event)) {
        event->ignore();
        return;
    }
    const int newPosition = DropPosition(event->position().toPoint(), ListIndex());
    AcceptOwnRowDrop(event);
    // The drag is wound up before the reordering, whose actions may refill the rows.
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    Event_DragReorderRows(newPosition, -1);
}

bool MultipleChoiceList::Event_DragReorderRows(int newPosition, int parentRow)
{
    Q_UNUSED(parentRow) // the list is flat
    const int from = ListIndex();
    EditorHost* window = Window();
    if (from < 0 || from == newPosition || !window || !mMCData)
        return true;
    EndCellEdit();
    const std::shared_ptr<MCOption> stored = mMCData->GetMCOption(from);
    if (!stored)
        return true;
    // Both actions must work on the same object, while mMCData may be replaced if the first one
    // makes the window show the question anew.
    const std::shared_ptr<MultipleChoiceData> data = mMCData;
    auto record = stored->Clone();
    record->mIsCorrect = data->IsAnswerCorrect(from);

    // Keeps the list from being painted between the two actions, when the choice is missing.
    setUpdatesEnabled(false);
    {
        MacroActionSentry group(window->GetUndoState(), u"Move Choice"_s);
        std::shared_ptr<Question> question = window->GetCurrentQuestion();
        // The removal must come first, because newPosition counts without the dragged row: moving
        // A in A B C D to position 2 leaves B C D and then gives B C A D.
        window->GetUndoState()->DoAction(std::make_unique<ChangeMCDatChoiceAction>(
            window->GetActionWindow(), question, data, IsAddRemoveOrChange::Remove, from, nullptr));
        // Without a question the removal created one; the addition goes to that same question.
        if (!question)
            question = window->GetCurrentQuestion();
        window->GetUndoState()->DoAction(std::make_unique<ChangeMCDatChoiceAction>(
            window->GetActionWindow(), question, data, IsAddRemoveOrChange::Add, newPosition, record));
    }
    SetListIndex(newPosition);
    setUpdatesEnabled(true);
    return true;
}
