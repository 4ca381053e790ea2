// The multiple-choice page: its layout, filling from a question, the quiz's font and size, the
// keyboard walk through the choices to the next question, and the fields of a question's texts.
#include "tests/editors/editorsfixture.h"

#include "app/app.h"
#include "controls/howgradedpopupmenu.h"
#include "controls/loadmultimediabutton.h"
#include "controls/questiontexteditfield.h"
#include "controls/randomtoggler.h"
#include "controls/uberbevelbutton.h"
#include "docwindow/mainwindow.h"
#include "editors/editorpanecontrol.h"
#include "editors/multiplechoiceeditor.h"
#include "editors/multiplechoicelist.h"
#include "media/multimediaviewer.h"
#include "model/answer.h"
#include "model/modeltypes.h"
#include "model/multiplechoicedata.h"
#include "model/question.h"
#include "model/quiz.h"
#include "prefs/quizsettings.h"
#include "undo/undostate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using Globals::AnswerType;
using Globals::MCOptionComponent;

namespace {

// Helpers shared by the tests below, which reach the page through a window's pane except where the
// layout test builds one on its own.
class MultipleChoiceEditorTest : public EditorsFixture
{
protected:
    static MultipleChoiceEditor* Page(MainWindow* window)
    {
        return Pane(window)->MultipleChoiceEditorPane();
    }

    // Qt gives the keyboard focus only to widgets of the active window, so tests that follow the
    // focus start here. The check is an EXPECT because an ASSERT can't be used in a function that
    // returns a value; a failure is recorded and the window still returned.
    MainWindow* ActiveWindow()
    {
        MainWindow* window = NewWindow();
        App().BringToFront(window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    // The choices' texts in row order, read from the model and not from the list on screen, so
    // that they can be compared with a string list in one check.
    static QStringList Choices(const MultipleChoiceData& data)
    {
        QStringList texts;
        for (int i = 0; i < data.GetChoiceCount(); ++i)
            texts.append(data.GetAnswerChoiceText(i, MCOptionComponent::Text));
        return texts;
    }

    // The window that the shell opened on the package.
    static MainWindow* WindowOf(const QString& package)
    {
        // The folder is compared as a plain string, so the path has to be written just as the
        // shell was given it. The result is null when no window matches or the match is not a
        // MainWindow.
        for (DocumentWindow* window : App().DocumentWindowsFrontToBack()) {
            if (window->GetProjectFolder() == package)
                return dynamic_cast<MainWindow*>(window);
        }
        return nullptr;
    }
};

// The page grows from 300 by 270 to 400 by 320. A control tied to the right edge moves by 100, one
// tied to the bottom by 50, and one tied to opposite edges stretches instead: the choices keep
// their corner at 12, 142 and go from 276 by 85 to 376 by 135.
TEST_F(MultipleChoiceEditorTest, ControlsSitAtTheirPlacesAndFollowTheEdges)
{
    MultipleChoiceEditor page;
    ASSERT_EQ(page.size(), QSize(300, 270));
    struct Case { const char* name; QWidget* control; QRect place; QRect grown; };
    const Case kCases[] = {
        {"toggle", page.RTButton(), {73, 117, 22, 22}, {73, 117, 22, 22}},
        {"question label", page.StaticText1(), {12, 6, 100, 20}, {12, 6, 100, 20}},
        {"question text", page.QuestionTextEdit(), {12, 31, 276, 80}, {12, 31, 376, 80}},
        {"choices", page.MCList(), {12, 142, 276, 85}, {12, 142, 376, 135}},
        {"plus", page.AddRemoveChoiceBtn(0), {12, 238, 22, 22}, {12, 288, 22, 22}},
        {"minus", page.AddRemoveChoiceBtn(1), {39, 238, 22, 22}, {39, 288, 22, 22}},
        {"answers label", page.StaticText2(), {12, 117, 61, 20}, {12, 117, 61, 20}},
        {"options", page.OptionsButton(), {314, 238, 83, 22}, {414, 288, 83, 22}},
        {"media", page.MultimediaButton(), {266, 5, 22, 22}, {366, 5, 22, 22}},
        {"grading", page.HowGradedPop(), {114, 238, 174, 22}, {214, 288, 174, 22}},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.control->geometry(), c.place) << c.name;
    // A hidden widget puts off its resize event until it is shown. Shown first, the page gets the
    // event within the resize call, and the places can be read straight after it.
    page.show();
    page.resize(400, 320);
    for (const Case& c : kCases)
        EXPECT_EQ(c.control->geometry(), c.grown) << c.name;

    EXPECT_EQ(page.StaticText1()->text(), u"Question:"_s);
    EXPECT_EQ(page.StaticText2()->text(), u"Answers:"_s);
    EXPECT_EQ(page.AddRemoveChoiceBtn(0)->text(), u"+"_s);
    EXPECT_EQ(page.AddRemoveChoiceBtn(1)->toolTip(), u"Remove Choice"_s);
    EXPECT_EQ(page.AddRemoveChoiceBtn(0)->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(page.AddRemoveChoiceBtn(1)->font().bold());
    EXPECT_TRUE(page.OptionsButton()->isHidden());
    EXPECT_EQ(page.HowGradedPop()->count(), 3); // automatic grading is offered
}

// The settings are changed while the window is open, and the page has to follow each change
// without being filled again.
TEST_F(MultipleChoiceEditorTest, DefaultSizeSetsTheRowHeightAndFontTheCells)
{
    MainWindow* window = NewWindow();
    MultipleChoiceEditor* page = Page(window);
    QuizSettings* settings = window->GetQuiz()->mQuizSettings.get();
    EXPECT_EQ(page->MCList()->DefaultRowHeight(), 19); // the quiz's 13 at opening

    struct Case { int size; int rowHeight; };
    // The expected heights fit one and a half times the size, cut to a whole number, with 16 as
    // the least: 13 gives 19.5 and so 19, 24 gives 36, while 10 gives 15 and is raised to 16, as
    // is size 1.
    for (const Case& c : {Case{13, 19}, Case{12, 18}, Case{10, 16}, Case{24, 36}, Case{1, 16}}) {
        settings->Set(u"DefaultTextSize"_s, false, c.size);
        EXPECT_EQ(page->MCList()->DefaultRowHeight(), c.rowHeight) << c.size;
        EXPECT_EQ(page->MCList()->CellTextSize(), c.size);
        EXPECT_EQ(page->QuestionTextEdit()->font().pointSize(), c.size);
    }
    settings->Set(u"DefaultTextFont"_s, false, u"DejaVu Serif"_s);
    EXPECT_EQ(page->MCList()->CellTextFont(), u"DejaVu Serif"_s);
    EXPECT_EQ(page->QuestionTextEdit()->font().family(), u"DejaVu Serif"_s);
    // Still the height for size 1, the last one set: changing the font's family leaves the rows
    // alone.
    EXPECT_EQ(page->MCList()->DefaultRowHeight(), 16);
}

TEST_F(MultipleChoiceEditorTest, FillingShowsTheQuestionOrDefaultsWithoutAnUndoStep)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"Which?"_s}, AnswerType::Multiple);
    // Adding the question may leave steps of its own; with the history emptied here, a step found
    // later can only come from filling the page.
    window->GetUndoState()->ClearAll();
    MultipleChoiceEditor* page = Page(window);
    const auto data = window->GetCurrentQuestion()->mAnswer->GetMultipleChoiceData();
    ASSERT_TRUE(data);
    // Written straight into the model, so the list shows it only after the views are updated.
    data->SetAnswerChoiceText(0, MCOptionComponent::Text, u"first"_s);
    window->UpdateDataViews();
    EXPECT_EQ(page->QuestionTextEdit()->toPlainText(), u"Which?"_s);
    EXPECT_EQ(page->MCList()->GetMultipleChoiceData(), data);
    EXPECT_EQ(page->MCList()->topLevelItem(0)->text(1), u"first"_s);
    EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());

    // Without a question the page falls back to four default choices. They are held in a data
    // object other than the question's, so the list no longer points at the question shown before.
    page->UpdateUI(nullptr);
    EXPECT_TRUE(page->QuestionTextEdit()->toPlainText().isEmpty());
    EXPECT_NE(page->MCList()->GetMultipleChoiceData(), data);
    EXPECT_EQ(page->MCList()->ListCount(), 4);
    EXPECT_EQ(page->HowGradedPop()->currentData().toString(), Question::GetDefaultHowGradedProperty());
    EXPECT_TRUE(window->GetUndoState()->UndoListEmpty());
}

TEST_F(MultipleChoiceEditorTest, TabLeadsFromTheQuestionIntoTheChoicesAndBack)
{
    MainWindow* window = ActiveWindow();
    AddQuestions(window, {u"First"_s, u"Second"_s}, AnswerType::Multiple);
    window->NavigatorMoveToAbsolute(0);
    MultipleChoiceEditor* page = Page(window);
    MultipleChoiceList* list = page->MCList();

    // Each direction starts again from the question text, since the Tab before it has left a cell
    // open.
    page->ResetFocus();
    QTest::keyClick(page->QuestionTextEdit(), Qt::Key_Tab);
    ASSERT_TRUE(list->ActiveCellEditor());
    // The open editor is the widget set on its cell, which tells the row: Tab enters at row 0, and
    // Shift+Tab below at row 3, the last of the four choices.
    EXPECT_EQ(list->indexWidget(list->model()->index(0, 1)), list->ActiveCellEditor());
    EXPECT_EQ(page->QuestionTextEdit()->toPlainText(), u"First"_s); // no tab typed

    page->ResetFocus();
    QTest::keyClick(page->QuestionTextEdit(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(list->ActiveCellEditor());
    EXPECT_EQ(list->indexWidget(list->model()->index(3, 1)), list->ActiveCellEditor());

    // Back into the question text, then on to the next question.
    emit list->FocusPrevious();
    EXPECT_TRUE(page->QuestionTextEdit()->hasFocus());
    // The flag decides whether the quiz moves on: false leaves it at question 0, true takes it to
    // question 1.
    emit list->FocusNext(false);
    EXPECT_EQ(window->GetQuiz()->GetCurrentIndex(), 0);
    emit list->FocusNext(true);
    EXPECT_EQ(window->GetQuiz()->GetCurrentIndex(), 1);
    EXPECT_EQ(page->QuestionTextEdit()->toPlainText(), u"Second"_s);
}

// Index 0 is the question text. From 1 on, two numbers belong to each row, the odd one for the
// choice and the even one for its explanation: 7 is row (7 - 1) / 2 = 3, column 1, and 2 is row 0,
// column 2.
TEST_F(MultipleChoiceEditorTest, MinorIndexesNameTheQuestionTextAndTheCells)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, {u"Q"_s}, AnswerType::Multiple);
    MultipleChoiceEditor* page = Page(window);
    MultipleChoiceList* list = page->MCList();
    EXPECT_EQ(page->GetFieldWithMinorIndex(0), page->QuestionTextEdit());

    struct Case { int minor; bool explanations; int row; int column; };
    // A row of -1 stands for no editor: 2 while explanations are hidden, 9 because it would be a
    // fifth row, and -1 itself. Hiding explanations doesn't renumber the choices, so 7 stays row
    // 3.
    const Case kCases[] = {{1, false, 0, 1}, {2, false, -1, -1}, {2, true, 0, 2}, {7, false, 3, 1},
                           {9, false, -1, -1}, {-1, false, -1, -1}};
    for (const Case& c : kCases) {
        Pane(window)->ShowHideExplanations(c.explanations);
        QLineEdit* editor = page->GetCellEditorWithMinorIndex(c.minor);
        if (c.row < 0) {
            EXPECT_FALSE(editor) << c.minor;
            continue;
        }
        ASSERT_TRUE(editor) << c.minor;
        EXPECT_EQ(list->indexWidget(list->model()->index(c.row, c.column)), editor) << c.minor;
        // The editor opens with the cell's whole text selected, so that typing replaces it.
        EXPECT_EQ(editor->selectedText(), list->topLevelItem(c.row)->text(c.column)) << c.minor;
    }
}

TEST_F(MultipleChoiceEditorTest, KeyboardAloneWritesAQuestionThatSurvivesSaving)
{
    MainWindow* window = ActiveWindow();
    MultipleChoiceEditor* page = Page(window);
    MultipleChoiceList* list = page->MCList();
    UndoState* undo = window->GetUndoState();

    page->ResetFocus();
    QTest::keyClicks(page->QuestionTextEdit(), u"Second city of France?"_s);
    // The quiz had no question until the typing made one.
    ASSERT_EQ(window->GetQuiz()->GetQuestionCount(), 1);
    QTest::keyClick(page->QuestionTextEdit(), Qt::Key_Tab);
    const QStringList cities{u"Paris"_s, u"Lyon"_s, u"Marseille"_s, u"Nice"_s};
    // Tab and Return take turns, as both have to lead to the next cell. Row 2 is also marked as
    // the answer, and its editor is then asked for again in case marking has opened another.
    for (int row = 0; row < cities.size(); ++row) {
        QLineEdit* editor = list->ActiveCellEditor();
        ASSERT_TRUE(editor) << row;
        QTest::keyClicks(editor, cities[row]);
        if (row == 2)
            QTest::keyClick(editor, Qt::Key_K, Qt::ControlModifier);
        // Return in the last cell goes on to the next question.
        QTest::keyClick(list->ActiveCellEditor(), row % 2 ? Qt::Key_Return : Qt::Key_Tab);
    }
    EXPECT_EQ(window->GetQuiz()->GetCurrentIndex(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->QuestionTextEdit()->hasFocus(); }, 2000));
    QTest::keyClicks(page->QuestionTextEdit(), u"Next"_s);
    ASSERT_EQ(window->GetQuiz()->GetQuestionCount(), 2);

    const auto first = window->GetQuiz()->GetQuestionAtIndex(0);
    const auto data = first->mAnswer->GetMultipleChoiceData();
    ASSERT_TRUE(data);
    EXPECT_EQ(Choices(*data), cities);
    EXPECT_EQ(data->Get1Answer(), 2);
    // The question made by typing after the last one takes over its kind.
    EXPECT_EQ(window->GetQuiz()->GetQuestionAtIndex(1)->mAnswer->mType, AnswerType::Multiple);

    // The undo history, newest first: each typed run and the mark are steps of their own.
    const QStringList expected{u"&Undo Question Change"_s, u"&Undo Answer Change"_s, u"&Undo Answer Change"_s,
                               u"&Undo Answer Change"_s};
    QStringList texts;
    // Four steps go back over "Next", "Nice", the mark and "Marseille". The name of a step is read
    // before it is undone, as undoing brings up the one before it.
    for (int step = 0; step < expected.size(); ++step) {
        texts.append(undo->GetNextUndoText());
        undo->UndoIt();
    }
    EXPECT_EQ(texts, expected);
    // The data object fetched before is changed in place by undo, so it shows the older state: two
    // cities, two default texts, and the mark back on choice 0.
    EXPECT_EQ(Choices(*data), (QStringList{u"Paris"_s, u"Lyon"_s, u"option c"_s, u"option d"_s}));
    EXPECT_EQ(data->Get1Answer(), 0);
    while (!undo->RedoListEmpty())
        undo->RedoIt();
    EXPECT_EQ(Choices(*data), cities);
    EXPECT_EQ(data->Get1Answer(), 2);

    // Saved, closed and opened again.
    const QString package = TempPath(u"Keyboard.vtdp"_s);
    mDialogs.mPathAnswers.enqueue(package);
    ASSERT_TRUE(window->HandleSave(package));
    window->ClearDirtyFlag();
    window->close();
    // Carries out deletions that were put off to the event loop, so that the search below can't
    // find the closed window. The pointers to the window, its page, list and undo state must not
    // be used from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    App().HandleOpen(package);
    MainWindow* reopened = WindowOf(package);
    ASSERT_TRUE(reopened);
    ASSERT_EQ(reopened->GetQuiz()->GetQuestionCount(), 2);
    const auto question = reopened->GetQuiz()->GetQuestionAtIndex(0);
    EXPECT_TRUE(question->GetHTMLText().contains(u"Second city of France?"_s));
    const auto reread = question->mAnswer->GetMultipleChoiceData();
    ASSERT_TRUE(reread);
    EXPECT_EQ(Choices(*reread), cities);
    EXPECT_EQ(reread->GetCorrectAnswers(), std::vector<qint32>{2});
    EXPECT_TRUE(reopened->GetQuiz()->GetQuestionAtIndex(1)->GetHTMLText().contains(u"Next"_s));
}

TEST_F(MultipleChoiceEditorTest, AfterMarkingTheAnswerByKeyTheTypingGoesOnInTheChoice)
{
    MainWindow* window = ActiveWindow();
    MultipleChoiceEditor* page = Page(window);
    MultipleChoiceList* list = page->MCList();
    // Keys go where the keyboard's would: to the widget with the focus.
    const auto type = [](const QString& text) {
        // The focus is looked up for each letter, so if it moves in the middle of a word, the
        // remaining letters go astray here as they would for a user.
        for (QChar letter : text) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus) << "the keys go nowhere";
            QTest::keyClicks(focus, QString(letter));
        }
    };
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "the keys go nowhere";
        QTest::keyClick(focus, key, modifiers);
    };

    page->ResetFocus();
    type(u"Which planet is red?"_s);
    press(Qt::Key_Tab);
    type(u"Mars"_s);
    // The viewer is fetched and its timer watched before the key is pressed, so that no timeout is
    // missed.
    auto* viewer = qobject_cast<MultimediaViewer*>(App().GetMultiMediaViewer(false));
    ASSERT_TRUE(viewer);
    QSignalSpy viewerLoaded(&viewer->LoadTimer(), &QTimer::timeout);
    press(Qt::Key_K, Qt::ControlModifier);
    // As a teacher types: what the marking left to run later (the media viewer's delayed load,
    // which gives the focus back) has run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewerLoaded.isEmpty() && !viewer->LoadTimer().isActive(); }, 5000));
    // "Marsabc" is expected below: the focus has to return to the same cell with the cursor after
    // "Mars" and nothing selected, or these letters would replace the word or land elsewhere.
    type(u"abc"_s);
    press(Qt::Key_Tab);
    type(u"def"_s);

    const auto data = window->GetQuiz()->GetQuestionAtIndex(0)->mAnswer->GetMultipleChoiceData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Get1Answer(), 0);
    EXPECT_EQ(data->GetAnswerChoiceText(0, MCOptionComponent::Text), u"Marsabc"_s);
    EXPECT_EQ(data->GetAnswerChoiceText(1, MCOptionComponent::Text), u"def"_s);
    EXPECT_EQ(page->QuestionTextEdit()->toPlainText(), u"Which planet is red?"_s);
    EXPECT_EQ(QApplication::focusWidget(), list->ActiveCellEditor());
}

} // namespace
