#include "foundation/folderitemextensions.h"
#include "model/multimediacontainer.h"
#include "model/question.h"
#include "model/tempstorage.h"
#include "tests/support/scripteddialogservice.h"
#include "tests/undo/quizfixture.h"
#include "undo/addremovequestionmultimediaaction.h"
#include "undo/changequestionaction.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <cerrno>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

class MediaActionTest : public QuizFixture
{
protected:
    MediaActionTest()
    {
        mPicture1 = WritePicture(u"one.png"_s, Qt::red);
        mPicture2 = WritePicture(u"two.png"_s, Qt::blue);
        mSound = mFolder.filePath(u"sound.mp3"_s);
        QFile sound(mSound);
        EXPECT_TRUE(sound.open(QIODevice::WriteOnly) && sound.write("ID3 not really a sound") > 0);
        mQuestion = AddQuestion(AnswerType::Essay, u"With media"_s);
    }

    QString WritePicture(const QString& name, Qt::GlobalColor color)
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(color);
        const QString path = mFolder.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    std::unique_ptr<Action> Media(const QString& file, QuestionPtr question = {})
    {
        return std::make_unique<AddRemoveQuestionMultiMediaAction>(&mWindow, &mQuiz, question ? question : mQuestion, file);
    }
    QString MediaOf(const QuestionPtr& question) { return mQuiz.GetMediaFileForQuestion(question.get()); }
    int Entries() { return mQuiz.mMultiMediaContainer->GetObjectCount(); }

    ScriptedDialogService mDialogs;
    QTemporaryDir mFolder;
    QString mPicture1;
    QString mPicture2;
    QString mSound;
    QuestionPtr mQuestion;
};

TEST_F(MediaActionTest, AddReplaceAndRemoveRestoreTheQuestionsExactly)
{
    ExpectExactDoUndoRedo(Media(mPicture1), true);
    mUndo.LastActionNoMoreCombines();
    mUndo.DoAction(std::make_unique<ChangeQuestionAction>(&mWindow, mQuestion, u"ends the run"_s));
    ExpectExactDoUndoRedo(Media(mPicture2), true);
    mUndo.DoAction(std::make_unique<ChangeQuestionAction>(&mWindow, mQuestion, u"ends the run again"_s));
    ExpectExactDoUndoRedo(Media(QString()), true);
}

TEST_F(MediaActionTest, RunOfAdditionsIsOneStepBackToTheMediaBeforeIt)
{
    mQuiz.AddMediaFileForQuestion(mSound, mQuestion.get());
    const QString soundCopy = MediaOf(mQuestion);
    ASSERT_FALSE(soundCopy.isEmpty());

    Do(Media(mPicture1));
    const QString firstCopy = MediaOf(mQuestion);
    ASSERT_TRUE(QFileInfo::exists(firstCopy));
    mUndo.LastActionNoMoreCombines(); // a caret key in some field does not end a media run
    Do(Media(mPicture2));
    EXPECT_EQ(mUndo.GetNextUndoText(), u"&Undo Add Question Multimedia"_s);
    EXPECT_FALSE(QFileInfo::exists(firstCopy)) << "the first picture's entry left the table";
    EXPECT_EQ(Entries(), 2);

    mUndo.UndoIt();
    EXPECT_TRUE(mUndo.UndoListEmpty());
    EXPECT_EQ(MediaOf(mQuestion), soundCopy);
}

TEST_F(MediaActionTest, RemovalIsItsOwnStepAndDifferentQuestionsDoNotMerge)
{
    QuestionPtr other = AddQuestion(AnswerType::Essay, u"Other"_s);
    Do(Media(mPicture1));
    Do(Media(QString()));
    EXPECT_EQ(mUndo.GetNextUndoText(), u"&Undo Remove Question Multimedia"_s);
    EXPECT_TRUE(MediaOf(mQuestion).isEmpty());
    Do(Media(mPicture2, other));
    mUndo.UndoIt();
    EXPECT_TRUE(MediaOf(other).isEmpty());
    mUndo.UndoIt();
    EXPECT_TRUE(QFileInfo::exists(MediaOf(mQuestion))) << "undoing the removal gives the file back";
    mUndo.UndoIt();
    EXPECT_TRUE(mUndo.UndoListEmpty());
}

TEST_F(MediaActionTest, DroppedRedoHistoryLetsTheWorkingCopyGo)
{
    Do(Media(mPicture1));
    const QString copy = MediaOf(mQuestion);
    mUndo.UndoIt();
    EXPECT_TRUE(QFileInfo::exists(copy)) << "the undone action still holds its entry";
    Do(std::make_unique<ChangeQuestionAction>(&mWindow, mQuestion, u"typed"_s));
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_EQ(Entries(), 0);
}

TEST_F(MediaActionTest, OneFileOnTwoQuestionsSharesOneEntry)
{
    QuestionPtr other = AddQuestion(AnswerType::Essay, u"Other"_s);
    Do(Media(mPicture1));
    Do(Media(mPicture1, other));
    Do(Media(QString(), other));
    EXPECT_EQ(Entries(), 1);
    EXPECT_TRUE(QFileInfo::exists(MediaOf(mQuestion)));
}

TEST_F(MediaActionTest, FileThatCannotBeTakenInFailsWithItsCauseAndKeepsTheMedia)
{
    Do(Media(mSound));
    const QString storage = mQuiz.GetTempStorage()->GetFolder();
    QFile song(mFolder.filePath(u"song.mp3"_s));
    ASSERT_TRUE(song.open(QIODevice::WriteOnly) && song.write("ID3 another sound") > 0);
    song.close();
    struct Case { const char* name; QString file; bool diskFull; QString message; };
    const Case kCases[] = {
        {"missing", mFolder.filePath(u"missing.png"_s), false,
         u"The multimedia file could not be added to the quiz. It may be missing or unreadable."_s},
        {"temporary disk full", mFolder.filePath(u"song.mp3"_s), true,
         u"The multimedia file \"song.mp3\" could not be copied into the quiz: the disk is full (the folder \""_s + storage
             + u"\")."_s},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QuestionPtr other = AddQuestion(AnswerType::Essay, u"More"_s);
        mDialogs.mShownMessages.clear();
        mWindow.mCalls.clear();
        if (c.diskFull)
            FolderItemExtensions::SetFileOperationHookForTesting(
                [&](FolderItemExtensions::FileOperation operation, const QString& item) {
                    return operation == FolderItemExtensions::FileOperation::Write && item.startsWith(storage)
                        ? ENOSPC : 0;
                });
        Do(Media(c.file, other));
        FolderItemExtensions::SetFileOperationHookForTesting({});
        EXPECT_EQ(mDialogs.MessagesShown(), QStringList{c.message});
        EXPECT_TRUE(mWindow.mCalls.isEmpty()) << "not marked dirty";
        EXPECT_EQ(mUndo.GetNextUndoText(), u"&Undo Add Question Multimedia"_s);
    }
    EXPECT_EQ(Entries(), 1) << "only the sound";
    EXPECT_FALSE(MediaOf(mQuestion).isEmpty());
}

TEST_F(MediaActionTest, PasteAtTheNewQuestionPlaceCreatesTheQuestionForOneStep)
{
    mQuiz.MoveToQuestionAbsolute(1);
    mWindow.mEditorAnswerType = AnswerType::Short;
    Do(std::make_unique<AddRemoveQuestionMultiMediaAction>(&mWindow, &mQuiz, nullptr, mPicture1));
    ASSERT_EQ(mQuiz.GetQuestionCount(), 2);
    EXPECT_EQ(At(1)->mAnswer->mType, AnswerType::Short);
    EXPECT_FALSE(MediaOf(At(1)).isEmpty());
    mUndo.UndoIt();
    EXPECT_EQ(mQuiz.GetQuestionCount(), 1);
    EXPECT_EQ(mQuiz.GetCurrentIndex(), 1);
}

} // namespace
