// File > New Quiz Based On...: "Make a New Quiz" draws distinct questions at random from an open
// quiz into a new window, with their media, and leaves the source as it was.
#include "tests/interchange/newquestionsfixture.h"

#include "app/app.h"
#include "controls/actioncancelbuttons.h"
#include "docwindow/mainwindow.h"
#include "interchange/extractquestionswindow.h"
#include "markup/ubermemoryblock.h"
#include "model/modelrandom.h"
#include "model/multimediacontainer.h"
#include "model/multimediaobject.h"
#include "model/question.h"
#include "model/quiz.h"
#include "undo/undostate.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

// Starts each test with one clean source quiz of ten questions in mSource. NewQuizBasedOn runs the
// menu command with a script for its dialog; MakeQuizOf builds on it to type a count and return
// the window that results.
class RandomQuizTest : public NewQuestionsFixture
{
protected:
    void SetUp() override
    {
        NewQuestionsFixture::SetUp();
        // A fixed seed makes the draws repeatable; TearDown undoes it, since the generator is
        // shared beyond this fixture.
        ModelRandom::Seed(5);
        mSource = dynamic_cast<MainWindow*>(App().GetTopMainWindow());
        ASSERT_TRUE(mSource);
        for (int i = 0; i < 10; ++i)
            mSourceTexts.append(u"Question %1"_s.arg(i));
        // Two kinds, so that the copies carry their answer data.
        AddQuestions(mSource, mSourceTexts.mid(0, 5), AnswerType::Multiple);
        AddQuestions(mSource, mSourceTexts.mid(5), AnswerType::Short);
        // Adding the questions is set-up, so the flag is cleared here and a flag found later comes
        // from what the test did.
        mSource->ClearDirtyFlag();
    }
    void TearDown() override
    {
        ModelRandom::Unseed();
        NewQuestionsFixture::TearDown();
    }

    // Chooses the command; the script drives the shown dialog and ends it.
    void NewQuizBasedOn(const std::function<void(ExtractQuestionsWindow&)>& script)
    {
        // The script is stored before the command is chosen, since the dialog is shown and ended
        // within Choose. It must close the dialog itself, which the last check here confirms.
        mExtractScript = [script](ExtractQuestionsWindow& dialog) {
            dialog.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            script(dialog);
            EXPECT_FALSE(dialog.isVisible());
        };
        EXPECT_TRUE(Choose("FileNewQuizBasedOn"));
        // Scripts may capture the caller's locals by reference, so none is kept past the command.
        mExtractScript = nullptr;
    }
    // Types the count over the selected one and presses "New Quiz"; the new front window.
    MainWindow* MakeQuizOf(const QString& count)
    {
        // The dialog starts on the front quiz. In a loop that is the quiz made last, so without
        // this a second round would draw from, say, 3 questions instead of 10.
        App().BringToFront(mSource);
        NewQuizBasedOn([&](ExtractQuestionsWindow& dialog) {
            // The count is selected when the dialog opens, so one Backspace empties the field;
            // this matters when count is empty and nothing is typed after it.
            QTest::keyClick(dialog.ExtractCountField(), Qt::Key_Backspace);
            QTest::keyClicks(dialog.ExtractCountField(), count);
            QTest::mouseClick(dialog.ActionCancelButtons1()->ActionButton(), Qt::LeftButton);
        });
        MainWindow* made = Front();
        // A null window passes this check too, so callers assert the result before using it.
        EXPECT_NE(made, mSource);
        return made;
    }
    static MainWindow* Front() { return dynamic_cast<MainWindow*>(App().GetTopMainWindow()); }
    // The question in the one-question form of its quiz, without the number, which tells
    // its place.
    static std::string Element(Quiz& quiz, int index)
    {
        UberMemoryBlock block(TextEncoding::UTF8);
        quiz.GetQuestionAtIndex(index)->HandleSave(block, quiz, true);
        return QString::fromUtf8(block.Bytes()).remove(QRegularExpression(u"<QNumText>.*</QNumText>"_s)).toStdString();
    }
    void ExpectSourceUnchanged()
    {
        EXPECT_EQ(Texts(*mSource->GetQuiz()), mSourceTexts);
        EXPECT_FALSE(mSource->GetDirtyFlag());
    }

    MainWindow* mSource = nullptr;
    // Entry i is the text of source question i, so indexOf on a copied text gives the index of its
    // original, or -1.
    QStringList mSourceTexts;
};

TEST_F(RandomQuizTest, TheCountIsBroughtIntoRangeAndTheQuestionsAreDistinct)
{
    struct Case { QString typed; int made; };
    // The fraction is dropped, 3.9 giving 3, and 25 is capped at the 10 questions there are. Text
    // that is no number, a negative number and an empty field all give 0, which still opens a new,
    // empty quiz.
    const Case cases[] = {{u"3"_s, 3}, {u"3.9"_s, 3}, {u"25"_s, 10}, {u"abc"_s, 0}, {u"-2"_s, 0}, {QString(), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        MainWindow* made = MakeQuizOf(c.typed);
        ASSERT_TRUE(made);
        const QStringList texts = Texts(*made->GetQuiz());
        EXPECT_EQ(texts.size(), c.made);
        EXPECT_EQ(QSet<QString>(texts.begin(), texts.end()).size(), c.made);
        for (const QString& text : texts)
            EXPECT_TRUE(mSourceTexts.contains(text)) << text.toStdString();
        EXPECT_TRUE(made->GetDirtyFlag());
        // The new quiz starts out dirty, but filling it is not a step that can be undone.
        EXPECT_TRUE(made->GetUndoState()->UndoListEmpty());
        EXPECT_TRUE(made->GetUndoState()->RedoListEmpty());
        ExpectSourceUnchanged();
    }
    EXPECT_TRUE(MessagesShown().isEmpty());
}

TEST_F(RandomQuizTest, TheWholeQuizIsCopiedInAShuffledOrder)
{
    QStringList orders;
    // The source is not brought forward between rounds: from the second on, the dialog starts on
    // the copy just made, which holds the same ten questions. The elements are still compared with
    // mSource.
    for (quint32 seed : {1u, 2u, 3u}) {
        ModelRandom::Seed(seed);
        // The count shown is the source's; New Quiz at once copies all of it.
        NewQuizBasedOn([](ExtractQuestionsWindow& dialog) {
            EXPECT_EQ(dialog.ExtractCountField()->text(), u"10"_s);
            EXPECT_EQ(dialog.ExtractCountField()->selectedText(), u"10"_s);
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        Quiz& made = *Front()->GetQuiz();
        ASSERT_EQ(made.GetQuestionCount(), 10);
        for (int i = 0; i < 10; ++i) {
            // Each copy is its source question, element for element.
            const int from = mSourceTexts.indexOf(made.GetQuestionAtIndex(i)->GetHTMLText());
            ASSERT_GE(from, 0);
            EXPECT_EQ(Element(made, i), Element(*mSource->GetQuiz(), from));
        }
        orders.append(Texts(made).join(u','));
    }
    orders.append(mSourceTexts.join(u','));
    orders.removeDuplicates();
    // Four orders are compared, three shuffles and the source's own, and one coincidence among
    // them is allowed.
    EXPECT_GE(orders.size(), 3);
    ExpectSourceUnchanged();
}

TEST_F(RandomQuizTest, TheMenuOffersEveryDocumentWindowFrontFirst)
{
    MainWindow* other = NewWindow();
    ASSERT_TRUE(other);
    AddQuestions(other, {u"Only"_s, u"Two"_s}, AnswerType::Essay);
    NewQuizBasedOn([&](ExtractQuestionsWindow& dialog) {
        QComboBox* menu = dialog.QuizMenu();
        ASSERT_EQ(menu->count(), 2);
        EXPECT_EQ(menu->itemText(0), u"Untitled Quiz 2"_s);
        EXPECT_EQ(menu->itemText(1), u"Untitled Quiz"_s);
        EXPECT_EQ(dialog.ExtractCountField()->text(), u"2"_s);
        QTest::keyClicks(dialog.ExtractCountField(), u"1"_s);
        // Another quiz replaces the typed count with its own.
        QTest::keyClick(menu, Qt::Key_Down);
        EXPECT_EQ(dialog.ExtractCountField()->text(), u"10"_s);
        // Typing 4 replaces the 10, so the new count must have come up selected; appended, it
        // would read 104 and copy all ten.
        QTest::keyClicks(dialog.ExtractCountField(), u"4"_s);
        QTest::mouseClick(dialog.ActionCancelButtons1()->ActionButton(), Qt::LeftButton);
    });
    const QStringList texts = Texts(*Front()->GetQuiz());
    ASSERT_EQ(texts.size(), 4);
    for (const QString& text : texts)
        EXPECT_TRUE(mSourceTexts.contains(text));
}

TEST_F(RandomQuizTest, CancelMakesNothing)
{
    // The unary plus turns each lambda into a plain function pointer, so that both entries have
    // one type for the list.
    for (auto cancel : {+[](ExtractQuestionsWindow& dialog) {
                            QTest::mouseClick(dialog.ActionCancelButtons1()->CancelButton(), Qt::LeftButton);
                        },
                        +[](ExtractQuestionsWindow& dialog) { dialog.close(); }})
        NewQuizBasedOn(cancel);
    EXPECT_EQ(App().DocumentWindowsFrontToBack().size(), 1);
    ExpectSourceUnchanged();
}

TEST_F(RandomQuizTest, MediaComeAlongSharedAsInTheSourceAndAVanishedFileIsLeftOut)
{
    Quiz& source = *mSource->GetQuiz();
    const QString sound = WriteFile(u"bell.mp3"_s, "ding");
    const QString gone = WriteFile(u"gone.mp3"_s, "dong");
    for (int i : {0, 1})
        source.AddMediaFileForQuestion(sound, source.GetQuestionAtIndex(i).get());
    source.AddMediaFileForQuestion(gone, source.GetQuestionAtIndex(2).get());
    // Deletes the file the quiz itself names for question 2, leaving the quiz's entry for it in
    // place.
    QFile::remove(source.GetMediaFileForQuestion(source.GetQuestionAtIndex(2).get()));
    const QString sourceCopy = source.GetMediaFileForQuestion(source.GetQuestionAtIndex(0).get());

    // Asking for all ten makes sure that questions 0, 1 and 2 are among the copies, in whatever
    // order.
    MainWindow* made = MakeQuizOf(u"10"_s);
    ASSERT_TRUE(made);
    Quiz& quiz = *made->GetQuiz();
    QStringList copies;
    for (int i = 0; i < quiz.GetQuestionCount(); ++i) {
        const QuestionPtr question = quiz.GetQuestionAtIndex(i);
        const int from = mSourceTexts.indexOf(question->GetHTMLText());
        if (from == 0 || from == 1) {
            copies.append(quiz.GetMediaFileForQuestion(question.get()));
        } else {
            EXPECT_EQ(question->GetMMObjectIndex(), -1) << from;
        }
    }
    ASSERT_EQ(copies.size(), 2);
    EXPECT_EQ(copies[0], copies[1]);
    EXPECT_NE(copies[0], sourceCopy);
    QFile copied(copies[0]);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("ding"));
    // Two questions share one object, hence one entry with a count of 2 rather than two copies of
    // the sound.
    ASSERT_EQ(quiz.mMultiMediaContainer->GetObjectCount(), 1);
    EXPECT_EQ(quiz.mMultiMediaContainer->GetObject(0)->GetRefCount(), 2);
    // Nothing is told of the vanished file; the source keeps its table.
    EXPECT_TRUE(MessagesShown().isEmpty());
    EXPECT_EQ(source.mMultiMediaContainer->GetObjectCount(), 2);
    EXPECT_EQ(source.GetMediaFileForQuestion(source.GetQuestionAtIndex(0).get()), sourceCopy);
}

} // namespace
