/*
 * Shows the quiz's questions as rows and turns what the teacher does there into navigation and
 * undoable edits. A selection change goes to the record navigator; deletions, pastes and moves run
 * as undo actions, and the rows follow when UpdateUI or UpdateCurrentRow is called. Code here that
 * changes the selection itself suppresses the list's events first, or Event_Change would take it
 * for the teacher's choice. The focus, mouse, delete and undo paths share a record of what was
 * chosen and left, from which DeletesWait judges whether a removal may go ahead.
 */
#include "docwindow/questionlist.h"

#include "app/menurouter.h"
#include "app/resourcefiles.h"
#include "controls/elidedline.h"
#include "controls/getmainwindow.h"
#include "controls/systembeep.h"
#include "docwindow/mainwindow.h"
#include "docwindow/editorpaneinterface.h"
#include "docwindow/recordnavigator.h"
#include "foundation/appservices.h"
#include "foundation/pasteerrorsentry.h"
#include "foundation/eventsuppressor.h"
#include "markup/ubermemoryblock.h"
#include "model/answer.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "undo/movequestionaction.h"
#include "undo/undostate.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

namespace {

constexpr int kIconSize = 16;
// A row shows one elided line: no window is wide enough for more characters than this, and
// measuring a whole long text for every row on every change would cost more than the change.
constexpr qsizetype kRowCharacters = 2000;

// A row of the list, whose text is made from its question only when the row is shown: a large
// quiz would otherwise read the plain text of every question at each refresh.
class QuestionRow final : public QTreeWidgetItem
{
public:
    // number is the question's number in the list, 0 for a row shown without one.
    QuestionRow(std::shared_ptr<const Question> question, int number)
        : mQuestion(std::move(question)), mNumber(number)
    {
        setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    }

    QVariant data(int column, int role) const override
    {
        if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole))
            return Text();
        return QTreeWidgetItem::data(column, role);
    }

private:
    // Question 3 with the text Name two rivers gives "3. Name two rivers"; the 2 reserved is for
    // the point and the space. The view cuts the text without copying it first.
    QString Text() const
    {
        const QString& whole = mQuestion->GetPlainText();
        if (mNumber == 0)
            return whole.left(kRowCharacters);
        const QStringView plain = QStringView(whole).left(kRowCharacters);
        const QString prefix = QString::number(mNumber);
        QString text;
        text.reserve(prefix.size() + 2 + plain.size());
        text += prefix;
        text += u". ";
        text += plain;
        return text;
    }

    std::shared_ptr<const Question> mQuestion;
    int mNumber;
};

} // namespace

QuestionList::QuestionList(QWidget* parent)
    : UberListbox(parent)
{
    setColumnCount(1);
    setHeaderLabels({QStringLiteral("Questions")});
    SetHasHeading(true);
    SetDefaultRowHeight(20);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRootIsDecorated(false);
    header()->setSectionsMovable(false);
    header()->setSectionResizeMode(QHeaderView::Stretch);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setEnabled(false);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { Event_Change(); });
    AddMenuHandlers();
}

QString QuestionList::QuestionMimeType()
{
    return QStringLiteral("application/x-veltrane-qxml");
}

MainWindow* QuestionList::Window() const
{
    return dynamic_cast<MainWindow*>(GetMainWindow(this));
}

void QuestionList::AddMenuHandlers()
{
    MenuRouter& router = MenuRouter::Instance();
    router.AddMenuHandler(this, MenuLevel::Control, QStringLiteral("EditCopy"), [this] { return HandleCopy(); });
    router.AddMenuHandler(this, MenuLevel::Control, QStringLiteral("EditCut"), [this] {
        // Tested before HandleCopy, so a refused Cut leaves the clipboard as it was.
        if (DeletesWait()) {
            SystemBeep();
            return true;
        }
        HandleCopy();
        DeleteCurrentQuestion(QStringLiteral("Cut Question"));
        return false;
    });
    router.AddMenuHandler(this, MenuLevel::Control, QStringLiteral("EditPaste"), [this] { return _EditPaste_Action(); });
    router.AddMenuHandler(this, MenuLevel::Control, QStringLiteral("EditClear"), [this] {
        HandleClear();
        return true;
    });
}

void QuestionList::UpdateUI()
{
    MainWindow* window = Window();
    if (!window)
        return;
    // Clearing and reselecting rows can signal a selection change. While events are suppressed
    // Event_Change returns at once, so a refresh neither navigates nor releases a hold on
    // deletions.
    ScopedEventSuppression suppress(this);
    Quiz& quiz = *window->GetQuiz();
    clear();
    QList<QTreeWidgetItem*> items;
    const int count = quiz.GetQuestionCount();
    items.reserve(count);
    // The numbers are counted here as the quiz counts them (title texts and questions without a
    // kind have none): asking the quiz row by row would count from the top for every row.
    int number = 0;
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<Question> question = quiz.GetQuestionAtIndex(i);
        const Globals::AnswerType type = question->mAnswer ? question->mAnswer->mType : Globals::AnswerType::None;
        const bool numbered = type != Globals::AnswerType::None && type != Globals::AnswerType::TitleText;
        // A title text, a question, one without a kind and another question give 0, 1, 0, 2: a row
        // without a number does not use one up. The type is read above because the pointer is
        // moved away here.
        items.append(new QuestionRow(std::move(question), numbered ? ++number : 0));
    }
    addTopLevelItems(items);
    setEnabled(count > 0);
    AdjustVScrollbarVisibility();
    SetListIndex(quiz.GetCurrentIndex());
}

void QuestionList::UpdateCurrentRow()
{
    MainWindow* window = Window();
    if (!window)
        return;
    const Quiz& quiz = *window->GetQuiz();
    const int index = quiz.GetCurrentIndex();
    QTreeWidgetItem* row = topLevelItem(index);
    // An index of -1 gives no row, and a row count that differs from the quiz's means the rows are
    // stale. Both lead to a rebuild.
    if (!row || topLevelItemCount() != quiz.GetQuestionCount()) {
        UpdateUI();
        return;
    }
    // A row reads its text from its question when it is drawn.
    viewport()->update(visualItemRect(row));
    if (ListIndex() != index) {
        ScopedEventSuppression suppress(this);
        SetListIndex(index);
    }
}

void QuestionList::Event_Change()
{
    if (CoreApp().mEventSuppressor->AreEventsSuppressed(this))
        return;
    MainWindow* window = Window();
    if (!window)
        return;
    ScopedEventSuppression suppressPane(window->EditorPane());
    // Navigation comes first: TakeChoice below records the window's current question, which would
    // still be the old one before this call.
    window->RecordNavigatorPane()->MoveToAbsolute(ListIndex());
    // The teacher chose the row now selected.
    TakeChoice();
}

// Ends a hold on deletions and records the current question as chosen. Both pointers are weak, so
// the list does not keep a removed question alive.
void QuestionList::TakeChoice()
{
    mHoldsDeletes = false;
    MainWindow* window = Window();
    mChosen = window ? window->GetCurrentQuestion() : nullptr;
    mLeftAt = mChosen;
}

// Say the teacher deletes B here and C is shown: mChosen is B, mLeftAt is C. An undo from C brings
// B back, mStepFromLeftAt is true and B is current, so Delete works again. Had the teacher gone on
// to D outside the list in between, the undo would start from D and the keys would wait.
bool QuestionList::DeletesWait() const
{
    MainWindow* window = Window();
    const std::shared_ptr<Question> chosen = mChosen.lock();
    return mHoldsDeletes && !(window && chosen && mStepFromLeftAt && window->GetCurrentQuestion() == chosen);
}

bool QuestionList::Event_DragReorderRows(int newPosition)
{
    MainWindow* window = Window();
    const int from = ListIndex();
    // Without a selected row, or for a drop on the row's own place, no action is made, so no empty
    // step lands in the undo history.
    if (!window || from < 0 || from == newPosition)
        return true;
    ScopedEventSuppression suppressList(this);
    ScopedEventSuppression suppressPane(window->EditorPane());
    window->GetUndoState()->DoAction(std::make_unique<MoveQuestionAction>(window, from, newPosition));
    SetListIndex(newPosition);
    return true;
}

QMimeData* QuestionList::mimeData(const QList<QTreeWidgetItem*>& items) const
{
    QMimeData* data = UberListbox::mimeData(items);
    if (data)
        data->setData(QStringLiteral("application/x-veltrane-questionrow"), QByteArray::number(quintptr(this)));
    return data;
}

// The mark is the address of the list that made it, so a row dragged from another window's list is
// refused. Data without the mark gives an empty array, which equals no address.
bool QuestionList::IsOwnDrag(const QMimeData* data) const
{
    return data && data->data(QStringLiteral("application/x-veltrane-questionrow")) == QByteArray::number(quintptr(this));
}

void QuestionList::dragEnterEvent(QDragEnterEvent* event)
{
    if (!IsOwnDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    UberListbox::dragEnterEvent(event);
}

void QuestionList::dragMoveEvent(QDragMoveEvent* event)
{
    if (!IsOwnDrag(event->mimeData())) {
        event->ignore();
        return;
    }
    UberListbox::dragMoveEvent(event);
}

void QuestionList::dropEvent(QDropEvent* event)
{
    // Only rows of this list move, and only through the undoable move.
    if (!HandleDrop(event->mimeData(), event->position().toPoint())) {
        event->ignore();
        return;
    }
    AcceptOwnRowDrop(event);
}

bool QuestionList::HandleDrop(const QMimeData* data, const QPoint& at)
{
    if (!IsOwnDrag(data))
        return false;
    const QModelIndex target = indexAt(at);
    // With five rows, a drop on the empty space below them moves the row to index 4. The result is
    // true even if the row was already there, as the drop was still this list's own.
    Event_DragReorderRows(target.isValid() ? target.row() : ListCount() - 1);
    return true;
}

bool QuestionList::CellBackgroundPaint(QPainter& g, const QSize& cell, int, int, bool) const
{
    g.fillRect(QRect(QPoint(0, 0), cell), QColor(0xE7, 0xED, 0xF6));
    return false;
}

bool QuestionList::CellTextPaint(QPainter& g, const QSize& cell, int row, int column) const
{
    MainWindow* window = Window();
    QTreeWidgetItem* item = topLevelItem(row);
    if (!window || !item)
        return true;
    const std::shared_ptr<Question> question = window->GetQuiz()->GetQuestionAtIndex(row);
    int iconWidth = 0;
    if (column == 0 && question) {
        iconWidth = kIconSize;
        const bool title = question->mAnswer && question->mAnswer->mType == Globals::AnswerType::TitleText;
        g.drawImage(0, DefaultRowHeight() - kIconSize, title ? InformationIcon() : QuestionIcon());
    }
    // A cell 200 wide leaves 200 - 16 - 3 = 181 for the text beside an icon. A very narrow cell
    // makes this negative, hence the qMax below.
    const int width = cell.width() - iconWidth - 3;
    const QString text = ElidedLine(g.fontMetrics(), item->text(0), qMax(0, width));
    g.drawText(QRect(iconWidth, 0, qMax(0, width), cell.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    return true;
}

void QuestionList::keyPressEvent(QKeyEvent* event)
{
    const bool deletes = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    if (deletes && AreRowAndColumnValid(ListIndex(), 0))
        HandleClear();
    UberListbox::keyPressEvent(event);
}

// OtherFocusReason keeps focusInEvent from calling TakeChoice, which would overwrite mLeftAt
// before it is compared here. The null test stops a step that began without a question from
// matching an expired mLeftAt.
void QuestionList::HoldKeysAfterStep(const std::shared_ptr<Question>& shownBefore)
{
    setFocus(Qt::OtherFocusReason);
    mHoldsDeletes = true;
    mStepFromLeftAt = shownBefore && shownBefore == mLeftAt.lock();
}

void QuestionList::mousePressEvent(QMouseEvent* event)
{
    UberListbox::mousePressEvent(event);
    // Comes after the base class, so that the click's selection has been handled. A click on the
    // row already selected signals no change; this call is what releases the hold then.
    TakeChoice();
}

void QuestionList::focusInEvent(QFocusEvent* event)
{
    // These reasons mean the teacher came to the list by keyboard or mouse. Focus set by code, or
    // returned when the window is activated again, is no choice and leaves a hold in place.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason
        || reason == Qt::ShortcutFocusReason)
        TakeChoice();
    UberListbox::focusInEvent(event);
}

bool QuestionList::HandleCopy()
{
    MainWindow* window = Window();
    const std::shared_ptr<Question> question = window ? window->GetCurrentQuestion() : nullptr;
    if (!question)
        return false;
    // UTF-8, because _EditPaste_Action decodes the clipboard bytes that way.
    UberMemoryBlock writer(TextEncoding::UTF8);
    question->HandleSave(writer, *window->GetQuiz(), true);
    auto* data = new QMimeData;
    data->setData(QuestionMimeType(), writer.Bytes());
    QApplication::clipboard()->setMimeData(data);
    return true;
}

void QuestionList::HandleClear()
{
    DeleteCurrentQuestion(QStringLiteral("Clear Question"));
}

void QuestionList::DeleteCurrentQuestion(const QString& description)
{
    MainWindow* window = Window();
    if (!window)
        return;
    // This test must precede TakeChoice, which would clear the hold.
    if (DeletesWait()) {
        SystemBeep();
        return;
    }
    // The question taken is the teacher's: an undo that brings it back selects it again.
    TakeChoice();
    // Read before the deletion, since a list that becomes disabled loses the focus.
    const bool hadKeys = hasFocus();
    window->HandleDeleteQuestion(description);
    // TakeChoice set this to the question now removed. HoldKeysAfterStep needs the one shown
    // afterwards, to tell whether an undo starts from where this deletion ended.
    mLeftAt = window->GetCurrentQuestion();
    // Without questions the list is disabled, and Qt hands its keys on to the next control, a
    // pop-up perhaps: the window takes them, and a further Delete does nothing.
    if (hadKeys && !isEnabled())
        window->setFocus(Qt::OtherFocusReason);
}

bool QuestionList::_EditPaste_Action()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    const QString text = data ? QString::fromUtf8(data->data(QuestionMimeType())) : QString();
    MainWindow* window = Window();
    if (text.isEmpty() || !window)
        return false;
    PasteErrorSentry sentry;
    window->HandleInsertQuestion(text, QStringLiteral("Paste Question"));
    sentry.ManualDestructor();
    // HandleInsertQuestion has moved to the pasted question, so that becomes the one chosen and
    // any earlier hold on deletions ends.
    TakeChoice();
    return false;
}
