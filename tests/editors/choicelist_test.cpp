// The choice list of the multiple-choice page: filling and painting, marking the correct
// choice, editing cells from the keyboard, adding, removing and dragging choices, each as
// undoable steps on the question's data.
#include "tests/editors/editorsfixture.h"

#include "app/app.h"
#include "app/mainmenubar.h"
#include "app/menurouter.h"
#include "controls/howgradedpopupmenu.h"
#include "controls/uberbevelbutton.h"
#include "docwindow/mainwindow.h"
#include "editors/editorpanecontrol.h"
#include "editors/multiplechoiceeditor.h"
#include "editors/multiplechoicelist.h"
#include "model/answer.h"
#include "model/mcoption.h"
#include "model/modeltypes.h"
#include "model/multiplechoicedata.h"
#include "model/question.h"
#include "model/quiz.h"
#include "prefs/quizsettings.h"
#include "undo/undostate.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using Globals::AnswerType;
using Globals::IsAddRemoveOrChange;
using Globals::MCOptionComponent;

namespace {

class ChoiceListTest : public EditorsFixture
{
protected:
    // A shown window whose one multiple-choice question holds the choices, `correct` marked,
    // with an empty undo history.
    MainWindow* WindowWithChoices(const QStringList& texts, int correct, const QStringList& explanations = {})
    {
        MainWindow* window = NewWindow();
        AddQuestions(window, {u"Pick one"_s}, AnswerType::Multiple);
        auto data = std::make_shared<MultipleChoiceData>(0);
        for (int i = 0; i < texts.size(); ++i)
            data->AddChoice(-1, std::make_shared<MCOption>(i, texts[i], false, explanations.value(i)));
        data->Set1Answer(correct);
        window->GetCurrentQuestion()->mAnswer->SetMultipleChoiceData(data);
        window->GetUndoState()->ClearAll();
        window->UpdateDataViews();
        return window;
    }

    MainWindow* ActiveWindowWithChoices(const QStringList& texts, int correct, const QStringList& explanations = {})
    {
        MainWindow* window = WindowWithChoices(texts, correct, explanations);
        App().BringToFront(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    static MultipleChoiceList* List(MainWindow* window)
    {
        return Pane(window)->MultipleChoiceEditorPane()->MCList();
    }

    // Opens the cell for editing and waits until its editor has the keys; null when it never does.
    static QLineEdit* EditedCell(MultipleChoiceList* list, int row, int column)
    {
        list->EditCell(row, column);
        QLineEdit* editor = list->ActiveCellEditor();
        if (!editor || !QTest::qWaitFor([editor] { return QApplication::focusWidget() == editor; }, 2000))
            return nullptr;
        return editor;
    }

    static std::shared_ptr<MultipleChoiceData> Data(MainWindow* window)
    {
        return window->GetCurrentQuestion()->mAnswer->GetMultipleChoiceData();
    }

    static QStringList Choices(const MultipleChoiceData& data)
    {
        QStringList texts;
        for (int i = 0; i < data.GetChoiceCount(); ++i)
            texts.append(data.GetAnswerChoiceText(i, MCOptionComponent::Text));
        return texts;
    }

    static QStringList Rows(MultipleChoiceList* list, int column)
    {
        QStringList texts;
        for (int row = 0; row < list->ListCount(); ++row)
            texts.append(list->topLevelItem(row)->text(column));
        return texts;
    }

    // The cell whose editor is open, (-1, -1) for none.
    static QPoint EditedCell(MultipleChoiceList* list)
    {
        for (int row = 0; row < list->ListCount(); ++row) {
            for (int column = 0; column < list->ColumnCount(); ++column) {
                QWidget* editor = list->indexWidget(list->model()->index(row, column));
                if (editor && editor == list->ActiveCellEditor())
                    return QPoint(column, row);
            }
        }
        return QPoint(-1, -1);
    }

    // Undoes one step and tells whether that emptied the history (the change was one step).
    static bool UndoIsOneStep(MainWindow* window)
    {
        window->GetUndoState()->UndoIt();
        return window->GetUndoState()->UndoListEmpty();
    }

    // The first and last y of the mark's blue in the middle of the mark column of the row.
    static std::pair<int, int> MarkExtent(MultipleChoiceList* list, int row)
    {
        const QImage image = list->viewport()->grab().toImage();
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        int first = -1;
        int last = -1;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const QColor pixel = image.pixelColor(8, y);
            if (pixel.red() < 150 && pixel.blue() > 150) {
                if (first < 0)
                    first = y - rect.top();
                last = y - rect.top();
            }
        }
        return {first, last};
    }

    // Drags the data onto the list's rows and drops it at y with the actions its source offers;
    // true when the drop was taken. A taken drop is never answered Move: after a move the source
    // removes what was dragged (the view its dragged row, a file manager the file).
    static bool DragAndDrop(MultipleChoiceList* list, QMimeData* data, int y, Qt::DropActions offered)
    {
        const QPoint at(40, y);
        QDragEnterEvent enter(at, offered, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &enter);
        QDropEvent drop(at, offered, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &drop);
        if (drop.isAccepted())
            EXPECT_NE(drop.dropAction(), Qt::MoveAction);
        return drop.isAccepted();
    }

    // Drags the selected row, as the view's own drag does (offering a move alone), and drops it
    // on the upper or lower half of the row.
    static void DropSelectedOnRow(MultipleChoiceList* list, int row, bool lowerHalf)
    {
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        std::unique_ptr<QMimeData> rows(list->model()->mimeData({list->currentIndex()}));
        EXPECT_TRUE(DragAndDrop(list, rows.get(), lowerHalf ? rect.bottom() - 2 : rect.top() + 2, Qt::MoveAction));
    }
};

TEST_F(ChoiceListTest, FillsOneRowPerChoiceAndPaintsTheMarks)
{
    MainWindow* window = WindowWithChoices({u"red"_s, u"green"_s, u"blue"_s, u"pink"_s}, 1,
                                           {u"warm"_s, u"leafy"_s, u"cold"_s, QString()});
    MultipleChoiceList* list = List(window);
    EXPECT_EQ(Rows(list, 1), (QStringList{u"red"_s, u"green"_s, u"blue"_s, u"pink"_s}));
    EXPECT_EQ(list->ColumnCount(), 2);
    EXPECT_FALSE(list->HasHeading());
    EXPECT_TRUE(list->IsStriped());
    EXPECT_EQ(list->header()->sectionSize(0), 17);
    list->SetListIndex(-1);

    // Only the correct choice's mark is filled; taller rows carry it lower.
    QuizSettings* settings = window->GetQuiz()->mQuizSettings.get();
    settings->Set(u"DefaultTextSize"_s, false, 10);
    ASSERT_EQ(list->DefaultRowHeight(), 16);
    const auto atSixteen = MarkExtent(list, 1);
    EXPECT_GE(atSixteen.first, 3);
    for (int row : {0, 2, 3})
        EXPECT_EQ(MarkExtent(list, row).first, -1) << row;
    settings->Set(u"DefaultTextSize"_s, false, 13);
    ASSERT_EQ(list->DefaultRowHeight(), 19);
    const auto atNineteen = MarkExtent(list, 1);
    EXPECT_EQ(atNineteen.first, atSixteen.first + 1);
    EXPECT_EQ(atNineteen.second, atSixteen.second + 1);

    // Explanations: a third column with headings; hidden and shown again they are unchanged.
    Pane(window)->ShowHideExplanations(true);
    EXPECT_EQ(list->ColumnCount(), 3);
    EXPECT_TRUE(list->HasHeading());
    EXPECT_EQ(list->headerItem()->text(0), u"\u2713"_s);
    EXPECT_EQ(list->headerItem()->text(1), u"Choice"_s);
    EXPECT_EQ(list->headerItem()->text(2), u"Explanation"_s);
    Pane(window)->ShowHideExplanations(false);
    EXPECT_EQ(list->ColumnCount(), 2);
    EXPECT_FALSE(list->HasHeading());
    Pane(window)->ShowHideExplanations(true);
    EXPECT_EQ(Rows(list, 2), (QStringList{u"warm"_s, u"leafy"_s, u"cold"_s, QString()}));
}

TEST_F(ChoiceListTest, MarkingTheCorrectChoiceIsOneUndoableStep)
{
    MainWindow* window = ActiveWindowWithChoices({u"a"_s, u"b"_s, u"c"_s, u"d"_s}, 0);
    MultipleChoiceList* list = List(window);
    const auto data = Data(window);

    // A click on row 3's mark, twice: choice 3 stays the only correct one.
    const QRect row3 = list->visualItemRect(list->topLevelItem(3));
    for (int click = 0; click < 2; ++click)
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(8, row3.center().y()));
    EXPECT_EQ(data->GetCorrectAnswers(), std::vector<qint32>{3});
    EXPECT_EQ(list->ListIndex(), 3);
    EXPECT_EQ(window->GetUndoState()->GetNextUndoText(), u"&Undo Answer Change"_s);
    EXPECT_TRUE(UndoIsOneStep(window));
    EXPECT_EQ(data->Get1Answer(), 0);

    // Keys of the list: space and "k" mark the selected row; without one no choice is correct.
    list->setFocus();
    struct Case { int key; int selected; int correct; };
    const Case kCases[] = {{Qt::Key_Space, 2, 2}, {Qt::Key_K, 1, 1}, {Qt::Key_Space, -1, -1}};
    for (const Case& c : kCases) {
        list->SetListIndex(c.selected);
        QTest::keyClick(list, Qt::Key(c.key));
        EXPECT_EQ(data->Get1Answer(), c.correct) << c.key << " " << c.selected;
    }

    // Ctrl+K through the menu with the list focused.
    list->SetListIndex(2);
    QSignalSpy fired(Item("EditToggleCorrectAnswer"), &QAction::triggered);
    QTest::keyClick(list, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(fired.count(), 1);
    EXPECT_EQ(data->Get1Answer(), 2);
}

TEST_F(ChoiceListTest, AClickInAChoiceEditsItSoTypingNeverMarksOrGrades)
{
    // One click in a choice's text or explanation, "Take it", Tab and "No": the letters go into
    // the cells, and no key marks a choice or reaches the grading pop-up.
    struct Case
    {
        const char* name;
        int column;
        bool atStart; // the click on the text's first letter, else past its end
        QString clicked; // the clicked cell's text afterwards
        QPoint next;     // the cell Tab opens, as column and row
    };
    const Case kCases[] = {
        {"past the end of the text", 1, false, u"option bTake it"_s, {1, 2}},
        {"on the first letter of the text", 1, true, u"Take itoption b"_s, {1, 2}},
        {"in the explanation", 2, false, u"why bTake it"_s, {1, 2}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MainWindow* window = ActiveWindowWithChoices({u"option a"_s, u"option b"_s, u"option c"_s, u"option d"_s}, 0,
                                                     {u"why a"_s, u"why b"_s, u"why c"_s, u"why d"_s});
        Pane(window)->ShowHideExplanations(c.column == 2);
        MultipleChoiceList* list = List(window);
        const auto data = Data(window);
        QComboBox* grading = Pane(window)->MultipleChoiceEditorPane()->HowGradedPop();
        const int gradingBefore = grading->currentIndex();
        const QString defaultGrading = Question::GetDefaultHowGradedProperty();

        const QRect cell = list->visualRect(list->model()->index(1, c.column));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, c.atStart ? QPoint(cell.left() + 4, cell.center().y())
                                                                           : QPoint(cell.right() - 4, cell.center().y()));
        const auto type = [](const QString& text) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus) << "the keys go nowhere";
            QTest::keyClicks(focus, text);
        };
        type(u"Take it"_s);
        EXPECT_EQ(data->GetAnswerChoiceText(1, c.column == 1 ? MCOptionComponent::Text : MCOptionComponent::Explanation)
                      .toStdString(),
                  c.clicked.toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(EditedCell(list), c.next);
        type(u"No"_s);

        EXPECT_EQ(data->GetAnswerChoiceText(c.next.y(), MCOptionComponent::Text).toStdString(), "No");
        EXPECT_EQ(data->GetCorrectAnswers(), std::vector<qint32>{0});
        EXPECT_EQ(grading->currentIndex(), gradingBefore);
        EXPECT_EQ(Question::GetDefaultHowGradedProperty(), defaultGrading);

        // Where the list holds the keys, as after a click on a mark, its own keys act.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(8, list->visualRect(list->model()->index(3, 0)).center().y()));
        ASSERT_TRUE(QTest::qWaitFor([list] { return QApplication::focusWidget() == list; }, 2000));
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_EQ(data->GetCorrectAnswers(), std::vector<qint32>{2});
        window->GetUndoState()->ClearAll();
        window->ClearDirtyFlag();
        window->close();
    }
}

TEST_F(ChoiceListTest, TypingInACellIsOneStepUntilTheCaretMoves)
{
    MainWindow* window = ActiveWindowWithChoices({u"one"_s, u"two"_s}, 0);
    MultipleChoiceList* list = List(window);
    const auto data = Data(window);

    list->EditCell(0, 1);
    QLineEdit* editor = list->ActiveCellEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->selectedText(), u"one"_s);
    // The cell is edited in the size its text is shown in: the quiz's default size.
    EXPECT_EQ(editor->font().pointSize(), window->GetQuiz()->mQuizSettings->GetInteger(u"DefaultTextSize"_s, 0));
    QTest::keyClicks(editor, u"uno"_s);
    EXPECT_EQ(data->GetAnswerChoiceText(0, MCOptionComponent::Text), u"uno"_s);
    EXPECT_EQ(list->ActiveCellEditor(), editor); // writing back leaves the cell open
    EXPECT_TRUE(UndoIsOneStep(window));
    EXPECT_EQ(data->GetAnswerChoiceText(0, MCOptionComponent::Text), u"one"_s);

    // A paste is written back too; an arrow key between two runs makes two steps.
    list->EditCell(1, 1);
    editor = list->ActiveCellEditor();
    ASSERT_TRUE(editor);
    editor->insert(u"dos"_s);
    QTest::keyClick(editor, Qt::Key_Left);
    QTest::keyClicks(editor, u"!"_s);
    EXPECT_EQ(data->GetAnswerChoiceText(1, MCOptionComponent::Text), u"do!s"_s);
    EXPECT_FALSE(UndoIsOneStep(window));
    EXPECT_EQ(data->GetAnswerChoiceText(1, MCOptionComponent::Text), u"dos"_s);
    EXPECT_TRUE(UndoIsOneStep(window));
    EXPECT_EQ(data->GetAnswerChoiceText(1, MCOptionComponent::Text), u"two"_s);
}

TEST_F(ChoiceListTest, UndoRedoAndPasteInACellAreTheWindowsCommands)
{
    MainWindow* window = ActiveWindowWithChoices({u"Paris"_s, u"Lyon"_s}, 0);
    MultipleChoiceList* list = List(window);
    const auto data = Data(window);
    QPointer<QLineEdit> editor = EditedCell(list, 1, 1);
    ASSERT_TRUE(editor);
    editor->end(false);
    QTest::keyClicks(editor, u"ne"_s);

    // Paste is in the Edit menu while the cell is edited; its key pastes one line, without the
    // controls that no document can hold.
    MenuRouter::Instance().UpdateMenus();
    EXPECT_TRUE(Item("EditPaste")->isEnabled());
    QApplication::clipboard()->setText(u" sur\x01\uFFFE\r\nRh\x07ône\uFFFF\n"_s);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(data->GetAnswerChoiceText(1, MCOptionComponent::Text), u"Lyonne sur Rhône"_s);

    // Ctrl+Z in the cell undoes the window's step, leaving nothing else to undo.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(data->GetAnswerChoiceText(1, MCOptionComponent::Text), u"Lyon"_s);
    EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());
    EXPECT_EQ(window->GetUndoState()->GetNextRedoText(), u"&Redo Answer Change"_s);
    ASSERT_TRUE(Choose("EditRedo"));
    EXPECT_EQ(data->GetAnswerChoiceText(1, MCOptionComponent::Text), u"Lyonne sur Rhône"_s);

    // Outside a cell the list offers no paste.
    list->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([list] { return QApplication::focusWidget() == list; }, 2000));
    MenuRouter::Instance().UpdateMenus();
    EXPECT_FALSE(Item("EditPaste")->isEnabled());
}

TEST_F(ChoiceListTest, TabAndReturnWalkTheCellsAndLeaveAtEitherEnd)
{
    MainWindow* window = ActiveWindowWithChoices({u"a"_s, u"b"_s, u"c"_s}, 0);
    MultipleChoiceList* list = List(window);
    QSignalSpy next(list, &MultipleChoiceList::FocusNext);
    QSignalSpy previous(list, &MultipleChoiceList::FocusPrevious);

    struct Case { const char* name; bool explanations; QPoint from; int key; Qt::KeyboardModifiers mods;
                  QPoint to; int nextGoOn; bool previous; };
    const QPoint none(-1, -1);
    const Case kCases[] = {
        {"tab to next row", false, {1, 0}, Qt::Key_Tab, {}, {1, 1}, -1, false},
        {"return to next row", false, {1, 1}, Qt::Key_Return, {}, {1, 2}, -1, false},
        {"tab out of last", false, {1, 2}, Qt::Key_Tab, {}, none, 0, false},
        {"return out of last", false, {1, 2}, Qt::Key_Return, {}, none, 1, false},
        {"ctrl+tab out of last", false, {1, 2}, Qt::Key_Tab, Qt::ControlModifier, none, 1, false},
        {"shift+tab out of first", false, {1, 0}, Qt::Key_Backtab, Qt::ShiftModifier, none, -1, true},
        {"shift+return out of first", false, {1, 0}, Qt::Key_Return, Qt::ShiftModifier, none, -1, true},
        {"shift+tab to row above", false, {1, 2}, Qt::Key_Backtab, Qt::ShiftModifier, {1, 1}, -1, false},
        {"tab to explanation", true, {1, 2}, Qt::Key_Tab, {}, {2, 2}, -1, false},
        {"shift+tab to explanation above", true, {1, 2}, Qt::Key_Backtab, Qt::ShiftModifier, {2, 1}, -1, false},
        {"tab out of last explanation", true, {2, 2}, Qt::Key_Tab, {}, none, 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        window->NavigatorMoveToAbsolute(0); // going on leaves the question
        Pane(window)->ShowHideExplanations(c.explanations);
        next.clear();
        previous.clear();
        list->EditCell(c.from.y(), c.from.x());
        ASSERT_TRUE(list->ActiveCellEditor());
        QTest::keyClick(list->ActiveCellEditor(), Qt::Key(c.key), c.mods);
        if (c.to != none) {
            EXPECT_EQ(EditedCell(list), c.to);
            EXPECT_EQ(list->ActiveCellEditor()->selectedText(), list->topLevelItem(c.to.y())->text(c.to.x()));
        }
        EXPECT_EQ(next.count(), c.nextGoOn >= 0 ? 1 : 0);
        if (c.nextGoOn >= 0 && !next.isEmpty()) {
            EXPECT_EQ(next.first().first().toBool(), c.nextGoOn == 1);
        }
        EXPECT_EQ(previous.count(), c.previous ? 1 : 0);
    }
    // Return on a selected row, with no cell open, opens its text.
    window->ResetFocus();
    list->setFocus();
    list->SetListIndex(1);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(EditedCell(list), QPoint(1, 1));
}

TEST_F(ChoiceListTest, CtrlKInACellMovesTheMarkAndKeepsTheCaret)
{
    MainWindow* window = ActiveWindowWithChoices({u"alpha"_s, u"beta"_s, u"gamma"_s}, 0);
    MultipleChoiceList* list = List(window);
    list->EditCell(2, 1);
    QLineEdit* editor = list->ActiveCellEditor();
    ASSERT_TRUE(editor);
    editor->setCursorPosition(2);
    QSignalSpy fired(Item("EditToggleCorrectAnswer"), &QAction::triggered);
    QTest::keyClick(editor, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(fired.count(), 1); // the menu's shortcut, not the cell editor's own Ctrl+K
    EXPECT_EQ(Data(window)->Get1Answer(), 2);
    EXPECT_EQ(Rows(list, 1).at(2), u"gamma"_s);
    ASSERT_TRUE(list->ActiveCellEditor());
    EXPECT_EQ(EditedCell(list), QPoint(1, 2));
    EXPECT_EQ(list->ActiveCellEditor()->cursorPosition(), 2);
    EXPECT_FALSE(list->ActiveCellEditor()->hasSelectedText());
}

TEST_F(ChoiceListTest, UndoAndRedoInACellKeepItOpenWithTheCaretAtTheChange)
{
    struct Case
    {
        const char* name;
        int caret;
        const char* typed;
        bool redo;
        const char* typedAfter;
        const char* expected;
    };
    const Case kCases[] = {
        {"undo at the end", 4, " XY", false, "Q", "MarsQ"},
        {"undo inside", 2, "XY", false, "Q", "MaQrs"},
        {"redo at the end", 4, " XY", true, "R", "Mars XYR"},
        {"redo inside", 2, "XY", true, "R", "MaXYRrs"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MainWindow* window = ActiveWindowWithChoices({u"Venus"_s, u"Mars"_s}, 0);
        MultipleChoiceList* list = List(window);
        QLineEdit* editor = EditedCell(list, 1, 1);
        ASSERT_TRUE(editor);
        editor->setCursorPosition(c.caret);
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));

        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Data(window)->GetAnswerChoiceText(1, MCOptionComponent::Text), u"Mars"_s);
        if (c.redo)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_TRUE(list->ActiveCellEditor());
        EXPECT_EQ(QApplication::focusWidget(), list->ActiveCellEditor());
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typedAfter));
        EXPECT_EQ(Data(window)->GetAnswerChoiceText(1, MCOptionComponent::Text), QString::fromLatin1(c.expected));
        window->close();
    }
}

TEST_F(ChoiceListTest, AWindowOpenedByAMenuKeyGivesTheKeysBackToTheCellBeingEdited)
{
    const struct { const char* name; Qt::Key key; Qt::KeyboardModifiers mods; } kCases[] = {
        {"Quiz Settings", Qt::Key_Comma, Qt::ControlModifier | Qt::ShiftModifier},
        {"Preferences", Qt::Key_Comma, Qt::ControlModifier},
        {"Decrypt Email", Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier},
    };
    MainWindow* window = ActiveWindowWithChoices({u"Venus"_s, u"Mars"_s}, 0);
    MultipleChoiceList* list = List(window);
    QString expected = u"Mars"_s;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        QLineEdit* editor = EditedCell(list, 1, 1);
        ASSERT_TRUE(editor);
        editor->end(false);

        QTest::keyClick(editor, c.key, c.mods);
        ASSERT_TRUE(QTest::qWaitFor([window] {
            return QApplication::activeWindow() && QApplication::activeWindow() != window;
        }, 2000)) << "no window opened";
        QPointer<QWidget> opened = QApplication::activeWindow();
        EXPECT_EQ(list->ActiveCellEditor(), editor) << "the cell closed as the window opened";
        opened->close();
        ASSERT_TRUE(QTest::qWaitFor([opened] { return !opened || !opened->isVisible(); }, 2000));
        // The window manager's part: the document window comes to the front again.
        App().BringToFront(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));

        QTest::keyClicks(QApplication::focusWidget(), u"Q"_s);
        expected += u'Q';
        EXPECT_EQ(Data(window)->GetAnswerChoiceText(1, MCOptionComponent::Text), expected);
        EXPECT_EQ(QApplication::focusWidget(), list->ActiveCellEditor());
    }
}

TEST_F(ChoiceListTest, TheEditMenuActsOnTheTextOfTheCellBeingEdited)
{
    MainWindow* window = ActiveWindowWithChoices({u"Cairo"_s, u"Alexandria 2"_s}, 0);
    MultipleChoiceList* list = List(window);
    const auto data = Data(window);
    QPointer<QLineEdit> editor = EditedCell(list, 1, 1);
    ASSERT_TRUE(editor);
    const auto text = [&data] { return data->GetAnswerChoiceText(1, MCOptionComponent::Text); };

    // A selection in the cell offers the clipboard items, also while the menu bar has the keys (a
    // menu opened by its key), and they act on the cell's text.
    editor->setSelection(0, 10);
    window->menuBar()->setFocus(Qt::MenuBarFocusReason);
    EXPECT_EQ(editor->selectedText(), u"Alexandria"_s);
    EXPECT_EQ(EditCommandsEnabled(), (QList<bool>{true, true, true, true}));
    EXPECT_TRUE(Item("EditClear")->isEnabled());
    editor->setFocus(Qt::MenuBarFocusReason);
    ASSERT_TRUE(Choose("EditCopy"));
    EXPECT_EQ(QApplication::clipboard()->text(), u"Alexandria"_s);
    ASSERT_TRUE(Choose("EditCut"));
    EXPECT_EQ(text(), u" 2"_s);
    ASSERT_TRUE(Choose("EditPaste"));
    EXPECT_EQ(text(), u"Alexandria 2"_s);
    ASSERT_TRUE(Choose("EditSelectAll"));
    EXPECT_EQ(editor->selectedText(), u"Alexandria 2"_s);

    // Clear deletes the selected text only, and without a selection is not offered.
    editor->setSelection(10, 2);
    ASSERT_TRUE(Choose("EditClear"));
    EXPECT_EQ(Choices(*data), (QStringList{u"Cairo"_s, u"Alexandria"_s}));
    EXPECT_EQ(list->ActiveCellEditor(), editor);
    EXPECT_EQ(EditCommandsEnabled(), (QList<bool>{false, false, true, true}));
    EXPECT_FALSE(Item("EditClear")->isEnabled());

    // With the keys in the list itself, Clear removes the selected choice and there is no text.
    list->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([list] { return QApplication::focusWidget() == list; }, 2000));
    EXPECT_EQ(EditCommandsEnabled(), (QList<bool>{false, false, false, false}));
    list->SetListIndex(0);
    ASSERT_TRUE(Choose("EditClear"));
    EXPECT_EQ(Choices(*data), (QStringList{u"Alexandria"_s}));
}

// The next three run on an X server (see CMakeLists.txt): the desktop's key bindings and menus
// are X11's. There the line editor's Unix keys neither hide the menus' keys nor delete what the
// teacher did not select, and a menu opened and closed leaves the cell being edited.
bool OnAnXDesktop()
{
    return QGuiApplication::platformName() == u"xcb"_s;
}

TEST_F(ChoiceListTest, OnTheDesktopMenuKeysInAnEditedCellDoWhatTheirItemsDo)
{
    if (!OnAnXDesktop())
        GTEST_SKIP() << "the offscreen platform binds no desktop keys";
    MainWindow* window = ActiveWindowWithChoices({u"Venus"_s, u"Mars"_s}, 0);
    MultipleChoiceList* list = List(window);
    struct Case { const char* name; Qt::Key key; const char* item; };
    const Case kCases[] = {
        {"underline", Qt::Key_U, "FormatUnderline"},   {"explanations", Qt::Key_E, "ViewShowExplanation"},
        {"toggle", Qt::Key_K, "EditToggleCorrectAnswer"}, {"bold", Qt::Key_B, "FormatBold"},
        {"italic", Qt::Key_I, "FormatItalic"},         {"delete", Qt::Key_D, nullptr},
        {"backspace", Qt::Key_H, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        QLineEdit* editor = EditedCell(list, 1, 1);
        ASSERT_TRUE(editor);
        editor->setCursorPosition(2);
        MenuRouter::Instance().UpdateMenus();
        std::optional<QSignalSpy> fired;
        if (c.item)
            fired.emplace(Item(c.item), &QAction::triggered);
        const bool enabled = c.item && Item(c.item)->isEnabled();

        QTest::keyClick(editor, c.key, Qt::ControlModifier);
        if (fired)
            EXPECT_EQ(fired->count(), enabled ? 1 : 0);
        EXPECT_EQ(Data(window)->GetAnswerChoiceText(1, MCOptionComponent::Text), u"Mars"_s);
        if (QLineEdit* open = list->ActiveCellEditor())
            EXPECT_EQ(open->text(), u"Mars"_s);
    }
    EXPECT_TRUE(Item("ViewShowExplanation")->isEnabled()); // so Ctrl+E showed the explanations
}

TEST_F(ChoiceListTest, OnTheDesktopTheLineFieldOfADialogDeletesNothingUnselected)
{
    if (!OnAnXDesktop())
        GTEST_SKIP() << "the offscreen platform binds no desktop keys";
    QDialog dialog;
    auto* field = new QLineEdit(u"alpha beta"_s, &dialog);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    field->setFocus(Qt::OtherFocusReason);
    for (const Qt::Key key : {Qt::Key_U, Qt::Key_K, Qt::Key_D, Qt::Key_H}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        field->setCursorPosition(3);
        QTest::keyClick(field, key, Qt::ControlModifier);
        EXPECT_EQ(field->text(), u"alpha beta"_s);
    }
}

TEST_F(ChoiceListTest, OnTheDesktopTypingAfterAMenuClosesGoesOnInTheCell)
{
    if (!OnAnXDesktop())
        GTEST_SKIP() << "offscreen, a closed menu hands the window's activation to no window";
    for (const bool byMouse : {false, true}) {
        SCOPED_TRACE(byMouse ? "by the mouse" : "by Alt+V");
        MainWindow* window = ActiveWindowWithChoices({u"Mars"_s, u"Venus"_s}, 0);
        MultipleChoiceList* list = List(window);
        list->EditCell(0, 1);
        QLineEdit* editor = list->ActiveCellEditor();
        ASSERT_TRUE(editor);
        ASSERT_TRUE(QTest::qWaitFor([editor] { return QApplication::focusWidget() == editor; }, 2000));
        editor->end(false);

        QMenu* view = MainMenuBar().Menu(u"ViewMenu"_s);
        if (byMouse) {
            QMenuBar* bar = window->menuBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(view->menuAction()).center());
        } else {
            QTest::keyClick(editor, Qt::Key_V, Qt::AltModifier);
        }
        ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 2000));
        QTest::keyClick(view, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([view] {
            return !view->isVisible() && !qobject_cast<QMenuBar*>(QApplication::focusWidget());
        }, 2000)) << "the menu bar keeps the keys";

        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QTest::keyClicks(focus, u"Q"_s);
        EXPECT_EQ(Data(window)->GetAnswerChoiceText(0, MCOptionComponent::Text), u"MarsQ"_s);
        EXPECT_EQ(QApplication::focusWidget(), list->ActiveCellEditor());
    }
}

TEST_F(ChoiceListTest, AddingAndRemovingFollowTheSelectedRow)
{
    MainWindow* window = WindowWithChoices({u"a"_s, u"b"_s, u"c"_s, u"d"_s}, 3, {u"x"_s, u"y"_s, u"z"_s, u"why d"_s});
    MultipleChoiceList* list = List(window);
    MultipleChoiceEditor* page = Pane(window)->MultipleChoiceEditorPane();
    const auto data = Data(window);

    // Minus with nothing selected removes the last choice; undo brings it back whole.
    list->SetListIndex(-1);
    page->AddRemoveChoiceBtn(1)->Push();
    EXPECT_EQ(Choices(*data), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    EXPECT_EQ(data->Get1Answer(), -1);
    EXPECT_TRUE(UndoIsOneStep(window));
    EXPECT_EQ(Choices(*data), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
    EXPECT_EQ(data->GetAnswerChoiceText(3, MCOptionComponent::Explanation), u"why d"_s);
    EXPECT_EQ(data->Get1Answer(), 3);

    // Plus after row 1 inserts at 2 and selects it; with nothing selected it appends.
    list->SetListIndex(1);
    page->AddRemoveChoiceBtn(0)->Push();
    EXPECT_EQ(data->GetChoiceCount(), 5);
    EXPECT_EQ(Rows(list, 1).at(2), u"option e"_s);
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(data->Get1Answer(), 4);
    list->SetListIndex(-1);
    page->AddRemoveChoiceBtn(0)->Push();
    EXPECT_EQ(Rows(list, 1).last(), u"option f"_s);
    EXPECT_EQ(list->ListIndex(), -1);

    // Edit > Clear and the delete key remove the selected choice.
    App().BringToFront(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    list->SetListIndex(0);
    list->setFocus();
    ASSERT_TRUE(Choose("EditClear"));
    EXPECT_EQ(Rows(list, 1).first(), u"b"_s);
    // The undo above left the list's keys held: the teacher moves to the first row first.
    list->SetListIndex(1);
    QTest::keyClick(list, Qt::Key_Up);
    ASSERT_EQ(list->ListIndex(), 0);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(Rows(list, 1).first(), u"option e"_s);

    // An empty list: removing makes no step.
    for (int n = data->GetChoiceCount(); n > 0; --n)
        page->AddRemoveChoiceBtn(1)->Push();
    window->GetUndoState()->ClearAll();
    page->AddRemoveChoiceBtn(1)->Push();
    EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());
}

TEST_F(ChoiceListTest, ChoicesAddedRemovedOrMovedUnderAnEditedCellEndTheEditing)
{
    // Each case edits a cell by mouse and keys, changes the choices under it with the list's
    // buttons or a drag, then types, marks and deletes: the keys go into no choice (nor the
    // question), mark and remove none, and the list keeps the row the change selects. Return
    // then opens that row's text.
    enum class Change { Minus, Plus, Move };
    struct Case
    {
        const char* name;
        Change change;
        int column;
        std::vector<int> order; // the original choices left, in order; -1 the new one
        int selected;
    };
    const Case kCases[] = {
        {"minus from the text", Change::Minus, 1, {0, 2, 3}, 1},
        {"minus from the explanation", Change::Minus, 2, {0, 2, 3}, 1},
        {"plus from the text", Change::Plus, 1, {0, 1, -1, 2, 3}, 2},
        {"plus from the explanation", Change::Plus, 2, {0, 1, -1, 2, 3}, 2},
        {"move from the text", Change::Move, 1, {0, 2, 1, 3}, 2},
        {"move from the explanation", Change::Move, 2, {0, 2, 1, 3}, 2},
    };
    const QStringList texts{u"Cairo"_s, u"Alexandria 2"_s, u"Aswan"_s, u"Giza - near"_s};
    const QStringList explanations{u"capital"_s, u"port"_s, u"dam"_s, u"plateau"_s};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MainWindow* window = ActiveWindowWithChoices(texts, 0, explanations);
        Pane(window)->ShowHideExplanations(true);
        MultipleChoiceList* list = List(window);
        MultipleChoiceEditor* page = Pane(window)->MultipleChoiceEditorPane();
        const auto data = Data(window);
        const auto cellCentre = [list](int row, int column) {
            return list->visualRect(list->model()->index(row, column)).center();
        };
        const auto editCell = [&](int row) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cellCentre(row, c.column));
            QLineEdit* editor = list->ActiveCellEditor();
            const bool open =
                editor && QTest::qWaitFor([editor] { return QApplication::focusWidget() == editor; }, 2000);
            if (open)
                QTest::keyClick(editor, Qt::Key_End);
            return open;
        };
        const auto push = [&](int button) { QTest::mouseClick(page->AddRemoveChoiceBtn(button), Qt::LeftButton); };

        // Edited by the teacher before the change: "A" at the end of choice 1's cell.
        ASSERT_TRUE(editCell(1));
        QTest::keyClicks(QApplication::focusWidget(), u"A"_s);
        if (c.change == Change::Minus)
            push(1);
        else if (c.change == Change::Plus)
            push(0);
        else
            DropSelectedOnRow(list, 2, true);
        const int selected = list->ListIndex();
        for (const int key : {Qt::Key_X, Qt::Key_Space, Qt::Key_K, Qt::Key_Backspace, Qt::Key_Delete})
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));

        QStringList expected;
        for (int original : c.order) {
            const bool edited = original == 1;
            const QString text = original < 0 ? u"option e"_s : texts[original];
            const QString explanation = original < 0 ? QString() : explanations[original];
            expected.append(text + (edited && c.column == 1 ? u"A"_s : QString()) + u" / "_s + explanation
                            + (edited && c.column == 2 ? u"A"_s : QString()));
        }
        QStringList stored;
        QStringList shown;
        for (int i = 0; i < data->GetChoiceCount(); ++i) {
            stored.append(data->GetAnswerChoiceText(i, MCOptionComponent::Text) + u" / "_s
                          + data->GetAnswerChoiceText(i, MCOptionComponent::Explanation));
        }
        for (int row = 0; row < list->ListCount(); ++row)
            shown.append(list->topLevelItem(row)->text(1) + u" / "_s + list->topLevelItem(row)->text(2));
        EXPECT_EQ(stored.join(u" | "_s).toStdString(), expected.join(u" | "_s).toStdString());
        EXPECT_EQ(shown, stored);
        EXPECT_EQ(window->GetCurrentQuestion()->GetPlainText().toStdString(), "Pick one");
        EXPECT_EQ(data->GetCorrectAnswers(), std::vector<qint32>{0});
        EXPECT_EQ(EditedCell(list), QPoint(-1, -1));
        EXPECT_EQ(QApplication::focusWidget(), list);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(list->ListIndex(), c.selected);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(EditedCell(list), QPoint(1, c.selected));
        const QLineEdit* opened = list->ActiveCellEditor();
        ASSERT_TRUE(opened && QTest::qWaitFor([opened] { return QApplication::focusWidget() == opened; }, 2000));
        EXPECT_EQ(opened->selectedText(), list->topLevelItem(c.selected)->text(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([list] { return QApplication::focusWidget() == list; }, 2000));

        // Once the teacher moves in the list, its keys act there.
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_EQ(data->GetCorrectAnswers(), std::vector<qint32>{c.selected - 1});
        window->close();
    }
}

TEST_F(ChoiceListTest, KeysAfterAnUndoOrRedoThatRefillsTheChoicesChangeOnlyTheEditedCell)
{
    // Cairo (correct), Alexandria, Aswan and Giza, with explanations. In each case the teacher
    // edits Aswan's text or explanation, or a choice that the refill takes away, then presses
    // Undo or Redo of an addition, a removal or a move, then goes on with keys. Aswan's cell
    // opens again at its new row with the caret where it was, and takes the keys; a cell whose
    // choice is gone leaves the keys with the list, which marks and removes nothing with them.
    enum class Step { Remove, Add, Move };
    struct Refill
    {
        const char* name;
        Step step;
        bool redo;
        bool editedGoes; // the edited cell is the added or removed choice's
    };
    const Refill kRefills[] = {
        {"undo of a removal", Step::Remove, false, false},  {"redo of a removal", Step::Remove, true, false},
        {"undo of an addition", Step::Add, false, false},   {"redo of an addition", Step::Add, true, false},
        {"undo of a move", Step::Move, false, false},       {"redo of a move", Step::Move, true, false},
        {"undo of the edited choice's addition", Step::Add, false, true},
        {"redo of the edited choice's removal", Step::Remove, true, true},
    };
    struct Keys
    {
        const char* name;
        std::vector<int> keys;
        std::function<QString(QString)> edit; // what they make of a text with the caret at its end
    };
    const Keys kKeys[] = {
        {"typing and Backspace", {Qt::Key_Space, Qt::Key_L, Qt::Key_A, Qt::Key_K, Qt::Key_E, Qt::Key_Backspace},
         [](const QString& text) -> QString { return text + u" lak"_s; }},
        {"Space", {Qt::Key_Space}, [](const QString& text) -> QString { return text + u" "_s; }},
        {"k", {Qt::Key_K}, [](const QString& text) -> QString { return text + u"k"_s; }},
        {"Backspace", {Qt::Key_Backspace}, [](const QString& text) -> QString { return text.chopped(1); }},
        {"Delete", {Qt::Key_Delete}, [](const QString& text) -> QString { return text; }},
    };
    const QStringList texts{u"Cairo"_s, u"Alexandria"_s, u"Aswan"_s, u"Giza"_s};
    const QStringList explanations{u"capital"_s, u"port"_s, u"dam"_s, u"plateau"_s};
    // Text, explanation and mark of each choice, in order.
    const auto describe = [](const MultipleChoiceData& data) {
        QStringList rows;
        for (int i = 0; i < data.GetChoiceCount(); ++i) {
            rows.append((data.IsAnswerCorrect(i) ? u"(x) "_s : u"( ) "_s)
                        + data.GetAnswerChoiceText(i, MCOptionComponent::Text) + u" / "_s
                        + data.GetAnswerChoiceText(i, MCOptionComponent::Explanation));
        }
        return rows.join(u" | "_s).toStdString();
    };
    for (const Refill& refill : kRefills) {
        for (const int column : {1, 2}) {
            for (const Keys& keys : kKeys) {
                SCOPED_TRACE(std::string(refill.name) + (column == 1 ? " in the text, " : " in the explanation, ") + keys.name);
                MainWindow* window = ActiveWindowWithChoices(texts, 0, explanations);
                Pane(window)->ShowHideExplanations(true);
                MultipleChoiceList* list = List(window);
                const auto data = Data(window);
                const std::string original = describe(*data);
                const auto undo = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier); };
                const auto redo = [] {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                };

                // The step: Alexandria removed, a choice added after Cairo, or Giza moved first.
                const auto step = [&] {
                    if (refill.step == Step::Remove) {
                        list->SetListIndex(1);
                        list->AddOrRemoveCurrentChoice(IsAddRemoveOrChange::Remove);
                    } else if (refill.step == Step::Add) {
                        list->SetListIndex(0);
                        list->AddOrRemoveCurrentChoice(IsAddRemoveOrChange::Add);
                    } else {
                        list->SetListIndex(3);
                        DropSelectedOnRow(list, 0, false);
                    }
                };
                step();
                if (refill.redo)
                    window->GetUndoState()->UndoIt();
                const QString edited = refill.editedGoes ? (refill.step == Step::Add ? u"option e"_s : u"Alexandria"_s) : u"Aswan"_s;
                QLineEdit* editor = EditedCell(list, Choices(*data).indexOf(edited), column);
                ASSERT_TRUE(editor);
                editor->end(false);
                // Typing undone first, as in a teacher's work: the undo ends the cell's run.
                if (!refill.editedGoes && !refill.redo) {
                    QTest::keyClicks(editor, u" dam"_s);
                    undo();
                }
                refill.redo ? redo() : undo();

                const std::string afterRefill = describe(*data);
                const int aswan = Choices(*data).indexOf(u"Aswan"_s);
                if (refill.editedGoes) {
                    EXPECT_EQ(EditedCell(list), QPoint(-1, -1));
                    EXPECT_EQ(QApplication::focusWidget(), list);
                } else {
                    EXPECT_EQ(EditedCell(list), QPoint(column, aswan));
                    const QLineEdit* reopened = list->ActiveCellEditor();
                    EXPECT_TRUE(reopened && QApplication::focusWidget() == reopened);
                    EXPECT_EQ(reopened ? reopened->cursorPosition() : -1, (column == 1 ? texts : explanations)[2].size());
                    EXPECT_EQ(list->ListIndex(), aswan);
                }
                for (const int key : keys.keys)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));

                std::string expected = afterRefill;
                if (!refill.editedGoes) {
                    const QString text = column == 1 ? keys.edit(u"Aswan"_s) : u"Aswan"_s;
                    const QString explanation = column == 2 ? keys.edit(u"dam"_s) : u"dam"_s;
                    const std::string from = "Aswan / dam";
                    expected.replace(expected.find(from), from.size(), QString(text + u" / "_s + explanation).toStdString());
                }
                EXPECT_EQ(describe(*data), expected);
                EXPECT_EQ(data->GetCorrectAnswers(), std::vector<qint32>{qint32(Choices(*data).indexOf(u"Cairo"_s))});
                EXPECT_EQ(window->GetCurrentQuestion()->GetPlainText().toStdString(), "Pick one");

                // Undoing everything gives back the choices exactly.
                while (!window->GetUndoState()->UndoListEmpty())
                    window->GetUndoState()->UndoIt();
                EXPECT_EQ(describe(*data), original);
                window->close();
            }
        }
    }
}

TEST_F(ChoiceListTest, RemovingAndDraggingTheCorrectChoiceThenUndoKeepsEveryMark)
{
    MainWindow* window = WindowWithChoices({u"a"_s, u"b"_s, u"c"_s, u"d"_s}, 0);
    MultipleChoiceList* list = List(window);
    const auto data = Data(window);

    // The correct choice dragged from row 0 below row 2 is correct at row 2.
    list->SetListIndex(0);
    DropSelectedOnRow(list, 2, true);
    EXPECT_EQ(Choices(*data), (QStringList{u"b"_s, u"c"_s, u"a"_s, u"d"_s}));
    EXPECT_EQ(Rows(list, 1), Choices(*data));
    EXPECT_EQ(data->GetCorrectAnswers(), std::vector<qint32>{2});
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(window->GetUndoState()->GetNextUndoText(), u"&Undo Move Choice"_s);

    // Another choice dragged across it leaves the mark on "a".
    list->SetListIndex(3);
    DropSelectedOnRow(list, 0, false);
    EXPECT_EQ(Choices(*data), (QStringList{u"d"_s, u"b"_s, u"c"_s, u"a"_s}));
    EXPECT_EQ(data->GetCorrectAnswers(), std::vector<qint32>{3});

    // Removing the correct choice leaves none correct.
    list->SetListIndex(3);
    Pane(window)->MultipleChoiceEditorPane()->AddRemoveChoiceBtn(1)->Push();
    EXPECT_EQ(data->Get1Answer(), -1);

    // Undo, step by step, puts back each order with its mark.
    struct Step { QStringList order; int correct; };
    const Step kSteps[] = {{{u"d"_s, u"b"_s, u"c"_s, u"a"_s}, 3}, {{u"b"_s, u"c"_s, u"a"_s, u"d"_s}, 2},
                           {{u"a"_s, u"b"_s, u"c"_s, u"d"_s}, 0}};
    for (const Step& step : kSteps) {
        window->GetUndoState()->UndoIt();
        EXPECT_EQ(Choices(*data), step.order);
        EXPECT_EQ(data->GetCorrectAnswers(), std::vector<qint32>{step.correct});
        EXPECT_EQ(Rows(list, 1), step.order);
    }
    EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());
}

TEST_F(ChoiceListTest, ADraggedChoiceShowsWhereItWentAndAClickMarksTheChoiceItsRowShows)
{
    MainWindow* window = WindowWithChoices({u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}, 0);
    MultipleChoiceList* list = List(window);
    const auto data = Data(window);
    list->SetListIndex(3);
    DropSelectedOnRow(list, 0, false);
    EXPECT_EQ(Rows(list, 1), (QStringList{u"d"_s, u"a"_s, u"b"_s, u"c"_s, u"e"_s}));
    EXPECT_EQ(Rows(list, 1), Choices(*data));
    EXPECT_EQ(list->ListIndex(), 0);

    for (const QString& shown : {u"a"_s, u"e"_s}) {
        const int row = Rows(list, 1).indexOf(shown);
        ASSERT_GE(row, 0);
        const QRect rect = list->visualItemRect(list->topLevelItem(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(8, rect.center().y()));
        EXPECT_EQ(data->GetAnswerChoiceText(data->Get1Answer(), MCOptionComponent::Text), shown);
    }
}

TEST_F(ChoiceListTest, AtANewQuestionTheDefaultListBecomesOneQuestion)
{
    // A drag of the default list creates exactly one question holding the new order.
    MainWindow* window = NewWindow();
    MultipleChoiceList* list = List(window);
    ASSERT_FALSE(window->GetCurrentQuestion());
    const QStringList defaults = Rows(list, 1);
    ASSERT_EQ(defaults.size(), 4);
    list->SetListIndex(0);
    DropSelectedOnRow(list, 1, true);
    ASSERT_EQ(window->GetQuiz()->GetQuestionCount(), 1);
    EXPECT_EQ(Choices(*Data(window)), (QStringList{defaults[1], defaults[0], defaults[2], defaults[3]}));
    EXPECT_EQ(Data(window)->Get1Answer(), 1);
    EXPECT_TRUE(UndoIsOneStep(window));
    EXPECT_EQ(window->GetQuiz()->GetQuestionCount(), 0);

    // Leaving a cell of the default list without typing attaches it as a new question.
    App().BringToFront(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    list->EditCell(0, 1);
    ASSERT_TRUE(list->ActiveCellEditor());
    window->ResetFocus();
    ASSERT_EQ(window->GetQuiz()->GetQuestionCount(), 1);
    EXPECT_EQ(window->GetCurrentQuestion()->mAnswer->mType, AnswerType::Multiple);
    EXPECT_EQ(Data(window), list->GetMultipleChoiceData());
    EXPECT_EQ(window->GetUndoState()->GetNextUndoText(), u"&Undo Add Default Answer List"_s);
    EXPECT_TRUE(UndoIsOneStep(window));
    EXPECT_EQ(window->GetQuiz()->GetQuestionCount(), 0);
}

TEST_F(ChoiceListTest, MediaDraggedOverTheListGoToThePane)
{
    MainWindow* window = WindowWithChoices({u"a"_s, u"b"_s}, 0);
    MultipleChoiceList* list = List(window);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString file = TempPath(u"photo.png"_s);
    ASSERT_TRUE(picture.save(file));
    QMimeData media;
    media.setUrls({QUrl::fromLocalFile(file)});
    const Qt::DropActions fileManager = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    EXPECT_TRUE(DragAndDrop(list, &media, 5, fileManager)); // taken by the pane, which hands it to the window
    QMimeData text;
    text.setText(u"words"_s);
    EXPECT_FALSE(DragAndDrop(list, &text, 5, fileManager));
    // The choices stay; the picture became the question's media, as one step.
    EXPECT_EQ(Choices(*Data(window)), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_EQ(window->GetUndoState()->GetNextUndoText(), u"&Undo Add Question Multimedia"_s);
}

} // namespace
