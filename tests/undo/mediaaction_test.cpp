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
#include <sys/stat.h>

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

// The message names the file and says why it could not be taken in.
TEST_F(MediaActionTest, FileThatCannotBeTakenInFailsWithAMessageAndKeepsTheMedia)
{
    const QString pipe = mFolder.filePath(u"pipe.mp3"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(u"/dev/null"_s, mFolder.filePath(u"device.mov"_s)));
    ASSERT_TRUE(QFile::link(mFolder.filePath(u"loop.jpg"_s), mFolder.filePath(u"loop.jpg"_s)));
    struct Case { const char* name; QString why; };
    const Case kCases[] = {
        {"missing.png", u"the file \""_s + mFolder.filePath(u"missing.png"_s) + u"\" does not exist"_s},
        {"pipe.mp3", u"the file \""_s + pipe + u"\" is not a file but a folder, a device, a pipe or a socket"_s},
        {"device.mov", u"the file \""_s + mFolder.filePath(u"device.mov"_s)
                           + u"\" is not a file but a folder, a device, a pipe or a socket"_s},
        {"loop.jpg", u"the file \""_s + mFolder.filePath(u"loop.jpg"_s)
                         + u"\" is a symbolic link that leads round in a circle"_s},
    };
    Do(Media(mSound));
    const QString before = Saved();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        mWindow.mCalls.clear();
        mDialogs.mShownMessages.clear();
        Do(Media(mFolder.filePath(QString::fromLatin1(c.name))));
        ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
        EXPECT_EQ(mDialogs.mShownMessages.first().message, u"The multimedia file \""_s + QString::fromLatin1(c.name)
                                                              + u"\" could not be added to the quiz: "_s + c.why + u'.');
        EXPECT_EQ(Saved(), before);
        EXPECT_TRUE(mWindow.mCalls.isEmpty()) << "not marked dirty";
        EXPECT_EQ(mUndo.GetNextUndoText(), u"&Undo Add Question Multimedia"_s);
    }
}

// A copy into a full temporary disk names that disk, not the file chosen.
TEST_F(MediaActionTest, ACopyIntoAFullTemporaryDiskFailsWithItsCauseAndKeepsTheMedia)
{
    Do(Media(mSound));
    const QString storage = mQuiz.GetTempStorage()->GetFolder();
    QFile song(mFolder.filePath(u"song.mp3"_s));
    ASSERT_TRUE(song.open(QIODevice::WriteOnly) && song.write("ID3 another sound") > 0);
    song.close();
    const QuestionPtr other = AddQuestion(AnswerType::Essay, u"More"_s);
    mWindow.mCalls.clear();
    FolderItemExtensions::SetFileOperationHookForTesting(
        [&](FolderItemExtensions::FileOperation operation, const QString& item) {
            return operation == FolderItemExtensions::FileOperation::Write && item.startsWith(storage) ? ENOSPC : 0;
        });
    Do(Media(mFolder.filePath(u"song.mp3"_s), other));
    FolderItemExtensions::SetFileOperationHookForTesting({});
    EXPECT_EQ(mDialogs.MessagesShown(),
              QStringList{u"The multimedia file \"song.mp3\" could not be copied into the quiz: the disk is full (the folder \""_s
                          + storage + u"\")."_s});
    EXPECT_TRUE(mWindow.mCalls.isEmpty()) << "not marked dirty";
    EXPECT_EQ(mUndo.GetNextUndoText(), u"&Undo Add Question Multimedia"_s);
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
