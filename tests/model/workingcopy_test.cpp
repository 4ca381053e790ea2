// The working copies of a package's media in the temporary folder, when that folder is full or a
// copy is lost: the teacher is told the cause, and a save never writes a media file missing or
// cut short.
#include "tests/model/modelfixture.h"

#include "model/multimediacontainer.h"
#include "model/question.h"
#include "model/quiz.h"
#include "model/tempstorage.h"

#include "foundation/filefailure.h"
#include "foundation/folderitemextensions.h"
#include "foundation/multimedialoaderrorsentry.h"
#include "foundation/tempfolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <memory>

using namespace Qt::StringLiterals;
namespace FX = FolderItemExtensions;

namespace {

// A package with one picture and one essay that refers to it by index 0. The file name has to
// match the picture the fixture writes to pkg/multimedia.
const QString kPackageDocument =
    u"<MultiMediaTable mm_MaxWidth=\"-1\" mm_MaxHeight=\"-1\">\n"
    "<MultiMediaObject fileName=\"mm_0.jpg\" refCount=\"1\"/>\n</MultiMediaTable>\n"
    "<QAPair>\n<MMObjectIndex>0</MMObjectIndex>\n<Answer type=\"essay\"></Answer>\n</QAPair>\n"_s;

// The marker for a file that cannot be opened keeps a missing file apart from an empty one, so two
// comparisons cannot agree by both reading nothing.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Each test starts with a package folder holding one picture and with a quiz that has not opened
// it yet. The hook for file operations decides which of them fail; SaveMedia and Bytes then show
// what a save wrote.
class WorkingCopyTest : public ModelTest
{
protected:
    WorkingCopyTest()
    {
        mPicture = MakePicture(u"pkg/multimedia/mm_0.jpg"_s, 40, 30, "JPG");
        // The content is remembered here because some tests later move, replace or delete the
        // package's file.
        mPictureBytes = Bytes(mPicture);
    }
    // The hook is shared beyond this object, so it is cleared even when an assertion ends a test
    // early. The members are destroyed after this body, so the quiz is taken down without
    // simulated failures.
    ~WorkingCopyTest() override { FX::SetFileOperationHookForTesting({}); }

    MultiMediaContainer& Table() { return *mQuiz->mMultiMediaContainer; }
    QString Storage() { return mQuiz->GetTempStorage()->GetFolder(); }
    // Gives the path of the first question's copy, or an empty string when there is none. The quiz
    // must already have a question.
    QString WorkingCopy() { return mQuiz->GetMediaFileForQuestion(mQuiz->GetQuestionAtIndex(0).get()); }
    // Every write into the quiz's temporary folder fails as on a full disk.
    void FillTemporaryDisk()
    {
        // The slash limits the match to items inside the folder and leaves out a neighbour whose
        // name merely begins the same way. The path is captured by value since the hook outlives
        // this call.
        const QString storage = Storage() + u'/';
        FX::SetFileOperationHookForTesting([storage](FX::FileOperation operation, const QString& item) {
            // The hook returns the error an operation is to fail with; 0 lets it go ahead.
            return operation == FX::FileOperation::Write && item.startsWith(storage) ? ENOSPC : 0;
        });
    }
    // The sentry is made before the opening and ended right after it, so the messages are there to
    // be read when this returns.
    void Open()
    {
        MultiMediaLoadErrorSentry sentry(mQuiz.get());
        mQuiz->HandleOpen(mScratch.filePath(u"pkg"_s), kPackageDocument);
        sentry.ManualDestructor();
    }
    // The media folder a save writes, or "" when it refused.
    QString SaveMedia()
    {
        // The counter gives each save a folder of its own (saved1, saved2), so files of an earlier
        // save cannot pass for those of a later one.
        const QString folder = mScratch.filePath(u"saved%1"_s.arg(++mSaves));
        return Table().HandleSaveFiles(folder, u"VeltraneDoc"_s) ? folder + u"/multimedia"_s : QString();
    }

    // Held by pointer so that a test can put a new quiz in its place. The constructor already
    // makes the temporary folder, so a failure there needs a quiz made after the hook is set.
    std::unique_ptr<Quiz> mQuiz = std::make_unique<Quiz>();
    QString mPicture;
    QByteArray mPictureBytes;
    int mSaves = 0;
};

TEST_F(WorkingCopyTest, AFullTemporaryDiskAtOpeningIsToldAsSuchAndSavesTakeThePackagesOwnFile)
{
    // The disk has to be full before the opening, as that is when the copies are made.
    FillTemporaryDisk();
    Open();
    EXPECT_EQ(mDialogs.MessagesShown(),
              QStringList{u"Some multimedia data of this quiz could not be copied into the temporary folder: the "
                          "disk is full (the folder \""_s
                          + Storage() + u"\"). It is not shown, but the quiz keeps it: saving takes it from the package."_s});
    EXPECT_TRUE(WorkingCopy().isEmpty());
    // The question still knows its media type although there is no copy to show, so the media
    // counts as kept and not as lost.
    EXPECT_EQ(mQuiz->GetMediaTypeForQuestion(mQuiz->GetQuestionAtIndex(0).get()), Globals::MediaType::JpegImage);

    // Still no room: the package's own file is written as it is.
    const QString whileFull = SaveMedia();
    // An empty path would make QDir list the current folder, so the test goes on only with a real
    // one.
    ASSERT_FALSE(whileFull.isEmpty());
    EXPECT_EQ(QDir(whileFull).entryList(QDir::Files), QStringList{u"mm_0.jpg"_s});
    EXPECT_EQ(Bytes(whileFull + u"/mm_0.jpg"_s), mPictureBytes);
    // Writing from the package succeeded without a working copy, and with the disk still full none
    // has appeared.
    EXPECT_TRUE(WorkingCopy().isEmpty());

    // Room again: the working copy is made again as the save takes it.
    FX::SetFileOperationHookForTesting({});
    const QString withRoom = SaveMedia();
    EXPECT_EQ(Bytes(withRoom + u"/mm_0.jpg"_s), mPictureBytes);
    ASSERT_FALSE(WorkingCopy().isEmpty());
    EXPECT_EQ(Bytes(WorkingCopy()), mPictureBytes);
}

// Two separate troubles at one opening: the copy that finds no room, and a second question that
// refers to index 9 in a table whose one entry is index 0.
TEST_F(WorkingCopyTest, AFullTemporaryDiskDoesNotHideADamagedDocument)
{
    FillTemporaryDisk();
    MultiMediaLoadErrorSentry sentry(mQuiz.get());
    mQuiz->HandleOpen(mScratch.filePath(u"pkg"_s),
                     kPackageDocument
                         + u"<QAPair>\n<MMObjectIndex>9</MMObjectIndex>\n<Answer type=\"essay\"></Answer>\n</QAPair>\n"_s);
    // The sentry is still in scope here, so it is ended by hand before the messages are read.
    sentry.ManualDestructor();
    const QStringList shown = mDialogs.MessagesShown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].contains(u"the disk is full"_s));
    // Questions are counted from 1 in the message, so the question at index 1 is #2.
    EXPECT_TRUE(shown[1].startsWith(u"The multimedia data for question/item #2 could not be loaded"_s));
}

// The quiz's temporary folder cannot be made (once) as the package opens: that is what the teacher
// is told, naming the folder it was to be made in and why, and the picture, kept in the package, is
// saved from there.
TEST_F(WorkingCopyTest, ATemporaryFolderThatCannotBeMadeAtOpeningIsToldAsSuch)
{
    // The %1 in told is filled with the folder when the expected message is put together.
    struct Case { const char* name; int error; QString told; };
    const Case kCases[] = {{"full disk", ENOSPC, u"the disk is full (the folder \"%1\")"_s},
                           {"no permission", EACCES, u"there is no permission to write in the folder \"%1\""_s}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        mDialogs.mShownMessages.clear();
        bool failed = false;
        // Just the first attempt to make a folder fails; the flag lets later ones through, the
        // saving included. The flag and the case are captured by reference, so the hook is taken
        // down within the round.
        FX::SetFileOperationHookForTesting([&](FX::FileOperation operation, const QString&) {
            if (operation != FX::FileOperation::MakeFolder || failed)
                return 0;
            failed = true;
            return c.error;
        });
        // Made after the hook is set, because the constructor is what tries to make the temporary
        // folder; the next line confirms that it did.
        mQuiz = std::make_unique<Quiz>();
        ASSERT_TRUE(failed);
        Open();
        FX::SetFileOperationHookForTesting({});
        EXPECT_EQ(mDialogs.MessagesShown(),
                  QStringList{u"The temporary folder for the multimedia data of this quiz could not be made: "_s
                              + c.told.arg(Globals::TemporaryFolderHack())
                              + u". The multimedia data is not shown, but the quiz keeps it: saving takes it from "
                                "the package."_s});
        EXPECT_EQ(mQuiz->GetMediaTypeForQuestion(mQuiz->GetQuestionAtIndex(0).get()), Globals::MediaType::JpegImage);
        const QString saved = SaveMedia();
        ASSERT_FALSE(saved.isEmpty());
        EXPECT_EQ(Bytes(saved + u"/mm_0.jpg"_s), mPictureBytes);
    }
}

// A working copy removed or cut short after the opening: the save takes the package's own file
// while it is the one read, and refuses when something else stands in its place.
TEST_F(WorkingCopyTest, ASaveNeverWritesAMediaFileMissingOrCutShort)
{
    struct Case { const char* name; bool removed; bool packageReplaced; };
    const Case kCases[] = {
        {"cut short", false, false},
        {"removed", true, false},
        {"cut short, package file replaced", false, true},
        {"removed, package file replaced", true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        mQuiz = std::make_unique<Quiz>();
        // An earlier case may have replaced the package's picture, so each round writes it again
        // and remembers its content before opening.
        mPicture = MakePicture(u"pkg/multimedia/mm_0.jpg"_s, 40, 30, "JPG");
        mPictureBytes = Bytes(mPicture);
        Open();
        ASSERT_TRUE(mDialogs.MessagesShown().isEmpty());
        const QString copy = WorkingCopy();
        ASSERT_FALSE(copy.isEmpty());
        if (c.removed)
            QFile::remove(copy);
        else
            QFile(copy).resize(10);
        if (c.packageReplaced) {
            // The new file is made in the same way at the same path, and still the save must
            // refuse it: standing in the right place does not make it the file that was read at
            // the opening.
            QFile::remove(mPicture);
            MakePicture(u"pkg/multimedia/mm_0.jpg"_s, 40, 30, "JPG");
        }
        FileFailure failure;
        // Returns null when it refuses and then fills in the failure; otherwise the result has to
        // be finished before the files are checked.
        const auto media = Table().StartSaveFiles(mScratch.filePath(u"out"_s), u"VeltraneDoc"_s, failure);
        if (c.packageReplaced) {
            EXPECT_EQ(media, nullptr);
            // A missing copy is reported as ENOENT and one cut short as EIO. The folder named is
            // the temporary one, where the copy was lost, and not the package.
            EXPECT_EQ(failure.error, c.removed ? ENOENT : EIO);
            EXPECT_EQ(failure.folder, Storage());
        } else {
            ASSERT_NE(media, nullptr);
            EXPECT_TRUE(media->Finish(failure));
            EXPECT_EQ(Bytes(mScratch.filePath(u"out/multimedia/mm_0.jpg"_s)), mPictureBytes);
            EXPECT_EQ(Bytes(WorkingCopy()), mPictureBytes) << "made again";
        }
        // The rounds share this folder, so a file left by one could hide that the next wrote none.
        QDir(mScratch.filePath(u"out"_s)).removeRecursively();
        mQuiz->PrepareForDestruction();
    }
}

TEST_F(WorkingCopyTest, AfterASaveThePackagesOwnFileIsTheOneItWrote)
{
    Open();
    const QString saved = SaveMedia();
    ASSERT_FALSE(saved.isEmpty());
    // SaveMedia returns the multimedia folder inside the saved package, so its parent, for example
    // saved1, is what is handed over as the package.
    Table().TakePackageFiles(QFileInfo(saved).absolutePath());
    // With the first package gone and the copy emptied below, the content can come only from the
    // package just saved.
    ASSERT_TRUE(QDir(mScratch.filePath(u"pkg"_s)).removeRecursively());
    QFile(WorkingCopy()).resize(0);
    EXPECT_EQ(Bytes(SaveMedia() + u"/mm_0.jpg"_s), mPictureBytes);
}

// A picture deleted from the package by hand: its entry keeps its line and gets no file, at every
// save, while the picture beside it is written each time.
TEST_F(WorkingCopyTest, AnEntryWhoseDocumentLackedItsFileSavesAgainAndAgain)
{
    // The picture now lies under the second entry's name, which leaves mm_0.jpg in the table
    // without a file.
    ASSERT_TRUE(QFile::rename(mPicture, mScratch.filePath(u"pkg/multimedia/mm_1.jpg"_s)));
    const QString document =
        u"<MultiMediaTable mm_MaxWidth=\"-1\" mm_MaxHeight=\"-1\">\n"
        "<MultiMediaObject fileName=\"mm_0.jpg\" refCount=\"1\"/>\n"
        "<MultiMediaObject fileName=\"mm_1.jpg\" refCount=\"1\"/>\n</MultiMediaTable>\n"
        "<QAPair>\n<MMObjectIndex>0</MMObjectIndex>\n<Answer type=\"essay\"></Answer>\n</QAPair>\n"
        "<QAPair>\n<MMObjectIndex>1</MMObjectIndex>\n<Answer type=\"essay\"></Answer>\n</QAPair>\n"_s;
    mQuiz->HandleOpen(mScratch.filePath(u"pkg"_s), document);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        const QString saved = SaveMedia();
        ASSERT_FALSE(saved.isEmpty());
        // The picture keeps the name mm_1.jpg: the entry without a file still holds its place, so
        // the indexes in the questions stay right.
        EXPECT_EQ(QDir(saved).entryList(QDir::Files), QStringList{u"mm_1.jpg"_s});
        EXPECT_EQ(Bytes(saved + u"/mm_1.jpg"_s), mPictureBytes);
        EXPECT_TRUE(Save(*mQuiz).contains(u"fileName=\"mm_0.jpg\""_s));
        // Each save becomes the package of the next round, so the gap has to survive being carried
        // on.
        Table().TakePackageFiles(QFileInfo(saved).absolutePath());
    }
    EXPECT_TRUE(mDialogs.MessagesShown().isEmpty());
}

TEST_F(WorkingCopyTest, AnAttachedFileIsSavedWholeFromItsWorkingCopyOrThePackageItWasSavedTo)
{
    const QuestionPtr question = mQuiz->AddQuestion(nullptr, Globals::AnswerType::Essay);
    mQuiz->AddMediaFileForQuestion(MakeFile(u"tune.mp3"_s, "a sound of some length"), question.get());
    // The file has 22 bytes and 3 are left. The quiz comes from no package, so there is no other
    // whole file to take.
    QFile(WorkingCopy()).resize(3);
    EXPECT_TRUE(SaveMedia().isEmpty()) << "never saved before: nothing whole to write";
    QFile(WorkingCopy()).remove();
    // Attaching again gives the question a whole working copy, and the save works.
    mQuiz->AddMediaFileForQuestion(MakeFile(u"tune2.mp3"_s, "a sound of some length"), question.get());
    const QString saved = SaveMedia();
    ASSERT_FALSE(saved.isEmpty());
    Table().TakePackageFiles(QFileInfo(saved).absolutePath());
    QFile(WorkingCopy()).remove();
    // With the copy removed and no room to make it again, the package of the first save is the one
    // source left.
    FillTemporaryDisk();
    const QString again = SaveMedia();
    EXPECT_EQ(Bytes(again + u"/mm_0.mp3"_s), "a sound of some length");
    EXPECT_TRUE(Save(*mQuiz).contains(u"fileName=\"mm_0.mp3\""_s));
    EXPECT_EQ(mQuiz->GetMediaTypeForQuestion(question.get()), Globals::MediaType::Sound);
}

} // namespace
