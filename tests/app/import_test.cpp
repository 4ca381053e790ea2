// File > Import > Question-Answer Pairs.
#include "tests/support/applicationfixture.h"

#include "app/app.h"
#include "app/documentwindow.h"
#include "app/mainmenubar.h"
#include "interchange/importqapairsdialog.h"
#include "markup/styledtextextensions.h"
#include "model/answer.h"
#include "model/mcoption.h"
#include "model/modeltypes.h"
#include "model/multiplechoicedata.h"
#include "model/question.h"
#include "model/quiz.h"
#include "model/shortanswerdata.h"
#include "undo/actionwindow.h"
#include "undo/undostate.h"

#include <QMainWindow>
#include <QMenu>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

using Globals::AnswerType;

// Each test starts with the application open and a front window without questions. An import then
// runs either through the menu, with the path queued in mDialogs, or straight through
// HandleDelimitedImport.
class ImportTest : public ApplicationFixture
{
protected:
    // The base SetUp has to come first, as OpenApp needs the run it prepares.
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        OpenApp();
    }
    // The pairs sheet is confirmed as it comes up, with its settings as the file gave them.
    NewQuestionsDialogRunners NewQuestionsRunners() override
    {
        // Starts from the fixture's runners and replaces one, so the other dialogs keep their
        // scripted behaviour.
        NewQuestionsDialogRunners runners = ApplicationFixture::NewQuestionsRunners();
        runners.showPairsSheet = [](ImportQAPairsDialog& sheet) { sheet.ImportButton()->click(); };
        return runners;
    }

    static Quiz* QuizOf(DocumentWindow* window) { return window->GetActionWindow()->GetQuiz(); }

    // Opens the File menu (by keyboard: no mouse button down) while the keys are held.
    static void OpenFileMenuHolding(Qt::KeyboardModifiers keys)
    {
        // The keys read as held only while aboutToShow is handled, and as released straight after.
        // A later Choose can therefore import into a new window only if the choice was kept from
        // the moment the menu opened.
        App().mReadKeyboardModifiers = [keys] { return keys; };
        emit MainMenuBar().Menu(u"FileMenu"_s)->aboutToShow();
        App().mReadKeyboardModifiers = [] { return Qt::KeyboardModifiers(); };
    }

    // Gives the questions as stored, which is HTML: a typed "<" shows here as "&lt;".
    static QStringList Texts(DocumentWindow* window)
    {
        QStringList texts;
        for (int i = 0; i < QuizOf(window)->GetQuestionCount(); ++i)
            texts.append(QuizOf(window)->GetQuestionAtIndex(i)->GetHTMLText());
        return texts;
    }

    // Fills the front window with short-answer questions that have no answers. The window then
    // counts as used, which matters to the tests of Import New.
    DocumentWindow* WindowWithQuestions(const QStringList& questions)
    {
        DocumentWindow* window = App().GetTopMainWindow();
        App().HandleDelimitedImport(questions, {}, AnswerType::Short, window, false);
        return window;
    }
};

TEST_F(ImportTest, PairsGoAfterTheCurrentQuestionAsOneUndoStep)
{
    DocumentWindow* window = WindowWithQuestions({u"one"_s, u"two"_s, u"three"_s});
    // The import goes in after the current question, so with index 0 current the two pairs land at
    // 1 and 2, and "two" moves from 1 to 3.
    QuizOf(window)->MoveToQuestionAbsolute(0);
    // A tab parts question from answer and a line break ends the pair. The second pair has its tab
    // but nothing after it.
    const QString file = WriteFile(QStringLiteral("pairs.txt"), "Q <a> & b\tA & <b>\nSecond\t\n");
    mDialogs.mPathAnswers.enqueue(file);
    EXPECT_TRUE(Choose("ImportPairs"));
    // The question text is escaped on its way in, since it is kept as HTML. The answer below is
    // not: its option holds "A & <b>" as typed.
    EXPECT_EQ(Texts(window), QStringList({u"one"_s, u"Q &lt;a&gt; &amp; b"_s, u"Second"_s, u"two"_s, u"three"_s}));
    const QuestionPtr first = QuizOf(window)->GetQuestionAtIndex(1);
    ASSERT_EQ(first->mAnswer->mType, AnswerType::Multiple);
    // The pair's answer becomes a multiple-choice question with a single option, marked correct.
    const MultipleChoiceDataPtr choices = first->mAnswer->GetMultipleChoiceData();
    ASSERT_EQ(choices->GetChoiceCount(), 1);
    EXPECT_EQ(choices->GetMCOption(0)->mText, QStringLiteral("A & <b>"));
    EXPECT_TRUE(choices->IsAnswerCorrect(0));
    EXPECT_EQ(choices->Get1Answer(), 0);
    // An empty answer still gets an option, with a placeholder text, so the question is not left
    // without choices.
    EXPECT_EQ(QuizOf(window)->GetQuestionAtIndex(2)->mAnswer->GetMultipleChoiceData()->GetMCOption(0)->mText,
              QStringLiteral("option a"));
    EXPECT_TRUE(window->GetDirtyFlag());

    EXPECT_EQ(window->GetUndoState()->GetNextUndoText(), QStringLiteral("&Undo Import"));
    // One undo takes out both pairs, 5 questions back to 3, and one redo brings both in again.
    EXPECT_TRUE(Choose("EditUndo"));
    EXPECT_EQ(Texts(window), QStringList({u"one"_s, u"two"_s, u"three"_s}));
    EXPECT_TRUE(Choose("EditRedo"));
    EXPECT_EQ(Texts(window).size(), 5);
}

TEST_F(ImportTest, QuestionsShowAsTyped)
{
    // Texts that would change if escaping were skipped or done twice. The typed "&amp;" has to
    // come back as those five characters and not as a single "&".
    const QStringList typed = {u"He said \"hi\" & 'bye'"_s, u"<b>not bold</b> > 2"_s, u"typed &quot; and &amp;"_s,
                               u"\u00dcber \u2713"_s};
    DocumentWindow* window = App().GetTopMainWindow();
    App().HandleDelimitedImport(typed, {}, AnswerType::Short, window, false);
    // An ASSERT, because the loop below takes questions by the indexes of typed.
    ASSERT_EQ(QuizOf(window)->GetQuestionCount(), typed.size());
    for (int i = 0; i < typed.size(); ++i) {
        SCOPED_TRACE(i);
        const QString html = QuizOf(window)->GetQuestionAtIndex(i)->GetHTMLText();
        EXPECT_EQ(StyledTextExtensions::HTMLToStyledText(html, true, std::nullopt).Text(), typed[i]);
    }
}

TEST_F(ImportTest, ShortAnswersAndMissingAnswers)
{
    DocumentWindow* window = App().GetTopMainWindow();
    // Two questions but one answer: the list of answers may be shorter, and a question past its
    // end gets an empty text.
    App().HandleDelimitedImport({u"Capital of Italy?"_s, u"Second"_s}, {u"Rome"_s}, AnswerType::Short, window, false);
    EXPECT_EQ(QuizOf(window)->GetQuestionAtIndex(0)->mAnswer->GetShortAnswerData()->mText, QStringLiteral("Rome"));
    EXPECT_EQ(QuizOf(window)->GetQuestionAtIndex(1)->mAnswer->GetShortAnswerData()->mText, QString());

    // Without a window nothing can be imported; the call ends in the failed-assertion box and
    // returns.
    App().HandleDelimitedImport({u"x"_s}, {u"y"_s}, AnswerType::Short, nullptr, false);
    ASSERT_EQ(MessagesShown().size(), 1);
    EXPECT_TRUE(MessagesShown()[0].endsWith(QStringLiteral("Failed Assertion: \nDelimited Import has nil main window")));
}

TEST_F(ImportTest, ImportNewGoesIntoAnUntouchedOrNewWindowWithNothingToUndo)
{
    DocumentWindow* front = WindowWithQuestions({u"kept"_s});
    // Shift released before the click: the item said "Import New", so that is the choice.
    OpenFileMenuHolding(Qt::ShiftModifier);
    mDialogs.mPathAnswers.enqueue(WriteFile(QStringLiteral("new.txt"), "N1\tA1\nN2\tA2\n"));
    EXPECT_TRUE(Choose("ImportPairs"));
    DocumentWindow* imported = App().GetTopMainWindow();
    // The front window already holds "kept", so it is not untouched and the pairs need a window of
    // their own.
    ASSERT_NE(imported, front);
    EXPECT_EQ(Texts(imported), QStringList({u"N1"_s, u"N2"_s}));
    EXPECT_EQ(Texts(front), QStringList({u"kept"_s}));
    // There is no earlier state to go back to, so both undo lists are empty, yet the document
    // counts as changed because it was never saved.
    EXPECT_TRUE(imported->GetUndoState()->UndoListEmpty());
    EXPECT_TRUE(imported->GetUndoState()->RedoListEmpty());
    EXPECT_TRUE(imported->GetDirtyFlag());

    // A later edit and its undo leave the imported document changed.
    imported->HandleInsertQuestion(nullptr, true, QString(), AnswerType::Essay);
    // The undo takes the count from 3 back to 2. It returns to the state after the import, which
    // is itself unsaved, so the dirty flag must stay set.
    EXPECT_TRUE(Choose("EditUndo"));
    EXPECT_EQ(Texts(imported).size(), 2);
    EXPECT_TRUE(imported->GetDirtyFlag());
}

TEST_F(ImportTest, CancelledOrUnreadableFilesBuildNothing)
{
    DocumentWindow* window = App().GetTopMainWindow();
    // No path is queued, which the scripted dialog answers as a cancel. The command still counts
    // as taken, and no message appears.
    EXPECT_TRUE(Choose("ImportPairs")); // the dialog is cancelled
    EXPECT_EQ(QuizOf(window)->GetQuestionCount(), 0);
    EXPECT_TRUE(MessagesShown().isEmpty());

    OpenFileMenuHolding(Qt::ShiftModifier);
    // Marks the window as used, so that Import New cannot take it and has to make a second one.
    window->SetDirtyFlag();
    // TempPath only forms the path and writes nothing, so the read fails. The message gives the
    // bare file name, the explanation the full path and the cause.
    mDialogs.mPathAnswers.enqueue(TempPath(QStringLiteral("absent.txt")));
    EXPECT_TRUE(Choose("ImportPairs"));
    EXPECT_EQ(MessagesShown(), QStringList(QStringLiteral("The file \"absent.txt\" cannot be imported.")));
    EXPECT_EQ(mDialogs.mShownMessages[0].explanation,
              QStringLiteral("It could not be read: the file \"") + TempPath(QStringLiteral("absent.txt"))
                  + QStringLiteral("\" does not exist."));
    // The new window made for it stays, empty.
    EXPECT_EQ(App().DocumentWindowsFrontToBack().size(), 2);
    EXPECT_EQ(QuizOf(App().GetTopMainWindow())->GetQuestionCount(), 0);
}

} // namespace
