/*
 * Exercises how a quiz takes in media files, shares them between questions, writes them out with
 * the document and reads them back. A file added to a question is copied into the quiz's temporary
 * storage under a numbered name, and a table entry for it counts the questions that hold it.
 * Questions refer to entries by index, so releasing an entry or purging a placeholder shifts later
 * indexes, and the tests check that questions follow. Saving writes the working copies to a
 * multimedia folder and one table line per entry; opening resolves those lines against the package
 * folder and reports media it cannot take in. File failures are provoked by blocked paths, damaged
 * bytes or a hook that returns an errno value.
 */
#include "tests/model/modelfixture.h"
#include "tests/support/testpdf.h"

#include "model/multimediacontainer.h"
#include "model/quiz.h"
#include "model/tempstorage.h"

#include "foundation/filefailure.h"
#include "foundation/folderitemextensions.h"
#include "tests/foundation/lockrefusals.h"
#include "foundation/errorhandler.h"
#include "foundation/multimedialoaderrorsentry.h"
#include "prefs/quizsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <atomic>
#include <cerrno>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;
using Globals::AnswerType;
using Globals::MediaType;

namespace {

// Gives each test a fresh quiz on top of what the model fixture provides. Most checks go through
// the quiz and its questions, while Table() reaches the container beneath for entry indexes and
// reference counts.
class MediaTest : public ModelTest
{
protected:
    // Strips the folder, so that expectations can state numbered names without knowing where the
    // temporary folder lies.
    static QString Name(const QString& path) { return QFileInfo(path).fileName(); }
    // The reference points into mQuiz and needs its container to exist, so it must not be used
    // once the quiz has been prepared for destruction.
    MultiMediaContainer& Table() { return *mQuiz.mMultiMediaContainer; }

    // Built anew for every test, so entry indexes and temporary file numbers start from 0 each
    // time.
    Quiz mQuiz;
};

TEST_F(MediaTest, WorkingCopiesAreNumberedAndKeepTheirExtension)
{
    TempStorage storage;
    ASSERT_FALSE(storage.GetFolder().isEmpty());
    const QString first = storage.CopyFileToTemp(MakeFile(u"photo.final.JPG"_s));
    const QString second = storage.CopyFileToTemp(MakeFile(u"README"_s));
    const QString third = storage.CopyFileToTemp(MakeFile(u"README"_s));
    EXPECT_EQ(Name(first), u"file0.JPG"_s);
    EXPECT_EQ(Name(second), u"file1"_s);
    EXPECT_EQ(Name(third), u"file2"_s);
    EXPECT_TRUE(QFileInfo::exists(third));
    storage.DeleteIfTempFile(first);
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_EQ(Name(storage.CopyFileToTemp(MakeFile(u"a.jpg"_s))), u"file3.jpg"_s);
}

// A working copy kept out of the quiz's temporary folder by a lock file that a copy on another
// computer left there (a temporary folder on a network disk) is told by what holds the folder.
TEST_F(MediaTest, AWorkingCopyKeptOutByALockFileSaysWhatHoldsTheFolder)
{
    TempStorage storage;
    // Planting the lock file by hand stands in for a second computer. The record written into it
    // names the computer that the message must repeat.
    const QString lockFile = storage.GetFolder() + u"/.vtlock"_s;
    QFile planted(lockFile);
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write(ElsewhereHolderRecord());
    planted.close();
    // The wait for a held folder is shortened so that the refusal comes quickly. The setting
    // belongs to no object of this test, so it would carry over to later tests if it were not set
    // again below.
    FolderItemExtensions::SetReplaceWaitForTesting(50);
    FileFailure failure;
    // The copy gives back an empty path on refusal, and the reason travels separately in the
    // failure passed to it.
    EXPECT_EQ(storage.CopyFileToTemp(MakeFile(u"a.jpg"_s), &failure), QString());
    FolderItemExtensions::SetReplaceWaitForTesting(10000);
    QFile::remove(lockFile);
    EXPECT_TRUE(failure.Describe().contains(u"is held by the file \""_s + lockFile + u"\", which a copy of Veltrane "
                                             "on the computer room-12-pc-3 made"_s))
        << failure.Describe().toStdString();
}

// Blank names and copies draw on the same numbering, so neither may hand out a name that the other
// has put to use.
TEST_F(MediaTest, CopiesSkipNamesThatBlankFilesHold)
{
    TempStorage storage;
    const QString blank = storage.GetBlankTempFile(u".jpg"_s);
    EXPECT_EQ(Name(blank), u"file0.jpg"_s);
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement. From here file0.jpg exists on disk and the copy has to move on to file1.jpg.
    QFile(blank).open(QIODevice::WriteOnly);
    EXPECT_EQ(Name(storage.CopyFileToTemp(MakeFile(u"b.jpg"_s))), u"file1.jpg"_s);
    // Two files recorded: the next blank name must not be file1.jpg, which is in use.
    const QString next = storage.GetBlankTempFile(u".jpg"_s);
    EXPECT_EQ(Name(next), u"file2.jpg"_s);
}

// Deletion depends on the storage having recorded the file, not on where it lies or what it is
// called. A user's file, an empty path and an unrecorded file inside the folder are all passed
// over without harm.
TEST_F(MediaTest, OnlyTheStoragesOwnFilesAreDeleted)
{
    TempStorage storage;
    const QString own = MakeFile(u"mine.jpg"_s);
    storage.DeleteIfTempFile(own);
    storage.DeleteIfTempFile(QString());
    // The name fits the storage's own pattern and the file lies in its folder, yet the storage did
    // not hand it out, so it has to survive.
    const QString unrecorded = QDir(storage.GetFolder()).filePath(u"file7.jpg"_s);
    QFile(unrecorded).open(QIODevice::WriteOnly);
    storage.DeleteIfTempFile(unrecorded);
    EXPECT_TRUE(QFileInfo::exists(own));
    EXPECT_TRUE(QFileInfo::exists(unrecorded));

    const QString copy = storage.CopyFileToTemp(own);
    // The path is spelt with an extra "./", so a plain text comparison with the recorded path
    // would miss it. The file must still be recognised as the storage's own.
    storage.DeleteIfTempFile(QDir(storage.GetFolder()).filePath(u"./"_s + Name(copy)));
    EXPECT_FALSE(QFileInfo::exists(copy));
    const QString folder = storage.GetFolder();
    // Removes the folder with whatever is left in it, the unrecorded file7.jpg included.
    // Afterwards the storage still answers calls, but a copy yields an empty path.
    storage.PrepareForDestruction();
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(storage.CopyFileToTemp(own).isEmpty());
}

// The search for a free name is bounded, so a folder full of foreign files ends in a reported
// error rather than an endless loop.
TEST_F(MediaTest, SaturatedStorageGivesUpAfterTenNames)
{
    TempStorage storage;
    // Occupies file0.jpg to file9.jpg behind the storage's back, so that every one of the first
    // ten names is refused.
    for (int i = 0; i < 10; ++i)
        QFile(QDir(storage.GetFolder()).filePath(u"file%1.jpg"_s.arg(i))).open(QIODevice::WriteOnly);
    EXPECT_TRUE(storage.CopyFileToTemp(MakeFile(u"c.jpg"_s)).isEmpty());
    ASSERT_EQ(mApp->mErrorMessages.size(), 1);
    EXPECT_TRUE(mApp->mErrorMessages[0].endsWith(u"Try Count = 11"_s));
    // The counter keeps its advance after giving up. The next request therefore starts beyond the
    // occupied names and succeeds at once with file11.jpg, instead of failing again on the same
    // ten.
    EXPECT_EQ(Name(storage.CopyFileToTemp(MakeFile(u"c.jpg"_s))), u"file11.jpg"_s);
}

// Follows one entry from sharing to release. Two questions with the same picture hold entry 0 with
// a count of 2, while the sound gets entry 1. The working copy lives until the last holder lets
// go, and the user's original file is left alone throughout.
TEST_F(MediaTest, SharedFileIsOneEntryCountedPerHolder)
{
    const QString picture = MakePicture(u"p.jpg"_s, 10, 10, "JPG");
    const QString sound = MakeFile(u"s.mp3"_s);
    const QuestionPtr a = mQuiz.AddQuestion(nullptr, AnswerType::Essay);
    const QuestionPtr b = mQuiz.AddQuestion(nullptr, AnswerType::Essay);
    const QuestionPtr c = mQuiz.AddQuestion(nullptr, AnswerType::Essay);
    mQuiz.AddMediaFileForQuestion(picture, a.get());
    mQuiz.AddMediaFileForQuestion(picture, b.get());
    mQuiz.AddMediaFileForQuestion(sound, c.get());
    EXPECT_EQ(a->GetMMObjectIndex(), 0);
    EXPECT_EQ(b->GetMMObjectIndex(), 0);
    EXPECT_EQ(c->GetMMObjectIndex(), 1);
    EXPECT_EQ(Table().GetObject(0)->GetRefCount(), 2);
    EXPECT_EQ(mQuiz.GetMediaTypeForQuestion(a.get()), MediaType::JpegImage);
    EXPECT_EQ(mQuiz.GetMediaTypeForQuestion(c.get()), MediaType::Sound);

    // The question is given the copy in temporary storage, not the path that was added, so later
    // changes to the original do not touch the quiz.
    const QString workingCopy = mQuiz.GetMediaFileForQuestion(a.get());
    EXPECT_NE(workingCopy, picture);
    // Re-attaching the same file keeps the count; pasting a working copy shares its entry.
    mQuiz.AddMediaFileForQuestion(picture, a.get());
    // Adding by the working copy's path finds entry 0 and raises its count to 3. Removing the
    // index once brings it back to 2, so the pair must balance before the questions release their
    // own holds.
    EXPECT_EQ(Table().AddFile(workingCopy), 0);
    Table().RemoveObjectIndex(0);
    EXPECT_EQ(Table().GetObject(0)->GetRefCount(), 2);

    // The first release takes the count from 2 to 1 and the file stays. The second, for question
    // b, reaches 0, which deletes the file and drops entry 0 from the table.
    mQuiz.RemoveMediaFileForQuestion(a.get());
    EXPECT_TRUE(QFileInfo::exists(workingCopy));
    mQuiz.RemoveMediaFileForQuestion(b.get());
    EXPECT_FALSE(QFileInfo::exists(workingCopy));
    EXPECT_EQ(Table().GetObjectCount(), 1);
    // With entry 0 gone the sound moves from index 1 to 0. Its question must be renumbered along
    // with it, or it would point past the end of the table.
    EXPECT_EQ(c->GetMMObjectIndex(), 0);
    EXPECT_EQ(mQuiz.GetMediaTypeForQuestion(c.get()), MediaType::Sound);
    EXPECT_TRUE(QFileInfo::exists(picture));
}

// Replacement is both an addition and a release, so the index of the new entry can change before
// the call returns. The question must end up with the index after the shift, not the one given at
// the addition.
TEST_F(MediaTest, ReplacingMediaReleasesTheFormerEntryAndFixesTheNewIndex)
{
    const QuestionPtr q = mQuiz.AddQuestion(nullptr, AnswerType::Essay);
    mQuiz.AddMediaFileForQuestion(MakeFile(u"a.mp3"_s), q.get());
    const QuestionPtr other = mQuiz.AddQuestion(nullptr, AnswerType::Essay);
    mQuiz.AddMediaFileForQuestion(MakeFile(u"b.mp3"_s), other.get());
    mQuiz.AddMediaFileForQuestion(MakeFile(u"c.mp3"_s), q.get());
    // Entry 0 went; the new entry moved from 2 to 1 and the question follows it.
    EXPECT_EQ(q->GetMMObjectIndex(), 1);
    EXPECT_EQ(other->GetMMObjectIndex(), 0);
    EXPECT_TRUE(mQuiz.GetMediaFileForQuestion(q.get()).endsWith(u".mp3"_s));
    // A question without media holds no entry, so removing its media must leave the table's two
    // entries as they are.
    mQuiz.RemoveMediaFileForQuestion(mQuiz.AddQuestion(nullptr, AnswerType::Essay).get());
    EXPECT_EQ(Table().GetObjectCount(), 2);
}

// Separates two kinds of refusal. Files that cannot be taken in give -1 or null without an error
// message and leave no entry behind, whereas an index past the end of the table is reported.
TEST_F(MediaTest, MissingOrUncopyableFilesGiveNoEntry)
{
    EXPECT_EQ(Table().AddFile(QString()), -1);
    EXPECT_EQ(Table().AddFile(mScratch.filePath(u"absent.jpg"_s)), -1);
    // The path names a folder that exists, so a mere test for existence would not be enough to
    // refuse it.
    EXPECT_EQ(Table().AddFileGetObject(mScratch.path()), nullptr);
    // A picture of another format that cannot be read gives no working copy.
    EXPECT_EQ(Table().AddFile(MakeFile(u"broken.png"_s, "not a picture")), -1);
    EXPECT_EQ(Table().GetObjectCount(), 0);
    // -1 is the value for no entry, and null the matching object. Callers may release either
    // without checking first, so no message may appear.
    Table().RemoveObjectIndex(-1);
    Table().RemoveObject(nullptr);
    EXPECT_TRUE(mApp->mErrorMessages.isEmpty());
    // The table is empty, so 4 is out of range for removal and for lookup. Each call reports under
    // its own prefix, ROI or GF, which is how the messages are told apart.
    Table().RemoveObjectIndex(4);
    EXPECT_EQ(Table().GetObject(4), nullptr);
    ASSERT_EQ(mApp->mErrorMessages.size(), 2);
    EXPECT_TRUE(mApp->mErrorMessages[0].endsWith(u"ROI - Multimedia file index is out of bounds"_s));
    EXPECT_TRUE(mApp->mErrorMessages[1].endsWith(u"GF - Multimedia file index is out of bounds"_s));
    EXPECT_FALSE(Table().IsIndexValid(-1));
    EXPECT_FALSE(Table().IsIndexValid(0));
}

// Pictures in these formats are converted when they are added, so the entry counts as a JPEG from
// then on, in its type, its saved name and its actual bytes. The source must come through byte for
// byte unchanged.
TEST_F(MediaTest, OtherPictureFormatsGetAJpegWorkingCopy)
{
    for (const char* format : {"PNG", "BMP", "TIFF", "PDF"}) {
        SCOPED_TRACE(format);
        const QString name = u"pic."_s + QString::fromLatin1(format).toLower();
        const QString source = qstrcmp(format, "PDF") == 0 ? MakeFile(name, PdfOfPageSize(QSizeF(100, 50))) : MakePicture(name, 20, 10, format);
        // Reads the source before it is added, as a reference for the comparison at the end of the
        // loop.
        const QByteArray before = [&] { QFile f(source); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        const MultiMediaObjectPtr entry = Table().AddFileGetObject(source);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->GetType(), MediaType::JpegImage);
        EXPECT_TRUE(entry->GetSaveFileName(3).endsWith(u".jpg"_s));
        // Looks at the content of the working copy, since a renamed but unconverted file would
        // pass the checks on type and name.
        EXPECT_EQ(QImageReader(entry->GetFile()).format(), QByteArray("jpeg"));
        QFile f(source);
        f.open(QIODevice::ReadOnly);
        EXPECT_EQ(f.readAll(), before);
    }
}

// The kind is taken from the extension alone, without regard to case, and no file needs to exist.
// An unknown extension and an empty name both give None.
TEST_F(MediaTest, MediaKindsComeFromTheName)
{
    struct Case { const char* name; MediaType type; };
    for (const Case c : {Case{"a.jpg", MediaType::JpegImage}, Case{"a.JPEG", MediaType::JpegImage},
                         Case{"a.mp3", MediaType::Sound}, Case{"a.flv", MediaType::FlashMovie},
                         Case{"a.swf", MediaType::FlashInteractive}, Case{"a.gif", MediaType::OtherImage},
                         Case{"a.pdf", MediaType::OtherImage}, Case{"a.psd", MediaType::OtherImage},
                         Case{"a.tga", MediaType::OtherImage}, Case{"a.txt", MediaType::None}, Case{"", MediaType::None}})
        EXPECT_EQ(MultiMediaObject::GetMediaType(QString::fromUtf8(c.name)), c.type) << c.name;
}

// Both sides are scaled by one ratio, the smaller of those the limits ask for, and fractions are
// cut off. 800 by 600 within 400 by 400 gets the ratio 0.5 and becomes 400 by 300. A picture that
// already fits is not enlarged, and -1 stands for no limit.
TEST_F(MediaTest, ConstrainedSizeKeepsProportionsAndDropsFractions)
{
    struct Case { qint32 w, h, maxW, maxH, expectedW, expectedH; };
    // In the last case the ratio is 100/161, about 0.6211. The height comes to 49.7 and is cut to
    // 49, and the width is expected as 99, one short of the limit, because the cut applies to it
    // as well.
    for (const Case c : {Case{800, 600, 400, 400, 400, 300}, Case{600, 800, 400, 400, 300, 400},
                         Case{200, 100, 400, 400, 200, 100}, Case{900, 700, -1, -1, 900, 700},
                         Case{161, 80, 100, -1, 99, 49}}) {
        qint32 w = c.w;
        qint32 h = c.h;
        MultiMediaObject::ConstrainSize(w, h, c.maxW, c.maxH);
        EXPECT_EQ(w, c.expectedW);
        EXPECT_EQ(h, c.expectedH);
    }
    // Sets the same limits through the quiz's settings, which the entry consults when it is asked
    // for its size, unlike the static function above that is handed them.
    mQuiz.mQuizSettings->Set(u"MM_MaxWidth"_s, true, 400);
    mQuiz.mQuizSettings->Set(u"MM_MaxHeight"_s, true, 400);
    const MultiMediaObjectPtr picture = Table().AddFileGetObject(MakePicture(u"big.jpg"_s, 800, 600, "JPG"));
    ASSERT_TRUE(picture);
    qint32 w = 0;
    qint32 h = 0;
    picture->GetConstrainedWidthHeight(w, h);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 300);
    const MultiMediaObjectPtr sound = Table().AddFileGetObject(MakeFile(u"s.mp3"_s));
    // A sound has no dimensions. The call reports an error but still fills both values with 300,
    // so a caller does not go on with leftovers from the previous call.
    sound->GetConstrainedWidthHeight(w, h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 300);
    EXPECT_TRUE(mApp->mErrorMessages.last().endsWith(u"GetConstrainedWidthHeight can only be called for image type."_s));
}

// A picture whose file cannot be read has no size of 0 by 0: the reading is told, naming the file,
// and tried again when its size is next asked for.
TEST_F(MediaTest, APictureThatCannotBeReadIsToldAndReadAgainLater)
{
    namespace FX = FolderItemExtensions;
    const QuestionPtr question = mQuiz.AddQuestion(nullptr, AnswerType::Essay);
    mQuiz.AddMediaFileForQuestion(MakePicture(u"p.jpg"_s, 40, 30, "JPG"), question.get());
    const QString copy = mQuiz.GetMediaFileForQuestion(question.get());
    // Atomic, so the hook may read it from another thread while the test changes it.
    std::atomic<bool> unreadable = true;
    // The hook returns the errno value to fail with, or 0 to let the operation go ahead. It
    // refuses reads of this one working copy and leaves other files alone. It captures locals by
    // reference and so must be removed before they go out of scope.
    FX::SetFileOperationHookForTesting([&](FX::FileOperation operation, const QString& item) {
        return unreadable && operation == FX::FileOperation::Read && item == copy ? EIO : 0;
    });
    // Declared after the variables the hook refers to, so it is destroyed before them. The hook is
    // thus taken away even when an assertion leaves the test early.
    struct Unhook { ~Unhook() { FX::SetFileOperationHookForTesting({}); } } unhook;

    mQuiz.PrepareDerivedTexts(true);
    FileFailure failure;
    EXPECT_FALSE(Table().CheckPictureSizesRead(failure));
    EXPECT_EQ(failure.Describe(), u"the disk could not be read or written (the picture \"p.jpg\")"_s);

    // From here the file can be read again. The size has to come from a new attempt, so the
    // earlier failure may not have been stored as a final 0 by 0.
    unreadable = false;
    qint32 width = 0;
    qint32 height = 0;
    Table().GetObject(0)->GetConstrainedWidthHeight(width, height);
    EXPECT_EQ(QSize(width, height), QSize(40, 30));
    // A fresh failure object shows that the successful reading also clears the complaint, since
    // the first one still holds the earlier error.
    FileFailure none;
    EXPECT_TRUE(Table().CheckPictureSizesRead(none));
    EXPECT_FALSE(none.Failed());
}

// A save that cannot read a working copy names the media by its kind and the file the teacher
// added, which a converted picture no longer has.
TEST_F(MediaTest, AWorkingCopyThatCannotBeReadIsNamedAsTheTeacherAddedIt)
{
    namespace FX = FolderItemExtensions;
    struct Case { QString file; QString shownAs; };
    // The PNG is the telling case: its working copy is a JPEG, so the name shown has to come from
    // what was added. Both Flash kinds are to be called movies.
    const Case kCases[] = {
        {MakePicture(u"drawing.png"_s, 4, 4, "PNG"), u"the picture \"drawing.png\""_s},
        {MakeFile(u"clip.mp3"_s), u"the sound \"clip.mp3\""_s},
        {MakeFile(u"film.flv"_s), u"the movie \"film.flv\""_s},
        {MakeFile(u"game.swf"_s), u"the movie \"game.swf\""_s},
    };
    struct Unhook { ~Unhook() { FX::SetFileOperationHookForTesting({}); } } unhook;
    // Adds the files in the order of the cases, so that entry i of the table belongs to case i in
    // the loop below.
    for (const Case& c : kCases) {
        const QuestionPtr question = mQuiz.AddQuestion(nullptr, AnswerType::Essay);
        mQuiz.AddMediaFileForQuestion(c.file, question.get());
    }
    for (qint32 i = 0; i < qint32(std::size(kCases)); ++i) {
        SCOPED_TRACE(kCases[i].shownAs.toStdString());
        const QString copy = Table().GetFile(i);
        // The path is captured by value because it belongs to one turn of the loop, while the hook
        // stays installed until the next turn replaces it.
        FX::SetFileOperationHookForTesting([copy](FX::FileOperation operation, const QString& item) {
            return operation == FX::FileOperation::Read && item == copy ? EIO : 0;
        });
        FileFailure failure;
        // Saving comes in two steps: starting hands back an object, and finishing it delivers the
        // result. A working copy that cannot be read shows up in the second step, so the start is
        // expected to succeed. Each case gets its own output folder.
        const auto media = Table().StartSaveFiles(mScratch.filePath(u"out%1"_s.arg(i)), u"VeltraneDoc"_s, failure);
        ASSERT_TRUE(media);
        EXPECT_FALSE(media->Finish(failure));
        EXPECT_EQ(failure.Describe(), u"the disk could not be read or written ("_s + kCases[i].shownAs + u')');
    }
}

// Limits can come from a document, so any negative number has to behave like -1. A negative limit
// on one side must not disable a valid one on the other: 800 by 600 with limits -2 and 300 still
// becomes 400 by 300.
TEST_F(MediaTest, NegativeLimitsFromADocumentAreNoLimit)
{
    // A negative limit would scale by a negative ratio as large as the limit itself.
    constexpr qint32 kMin = std::numeric_limits<qint32>::min();
    struct Case { qint32 w, h, maxW, maxH, expectedW, expectedH; };
    for (const Case c : {Case{1, 100000, kMin, -1, 1, 100000}, Case{3, 1000000, -1, kMin, 3, 1000000},
                         Case{0, 0, -5, -5, 0, 0}, Case{800, 600, -2, 300, 400, 300},
                         Case{800, 600, 400, kMin, 400, 300}}) {
        qint32 w = c.w;
        qint32 h = c.h;
        MultiMediaObject::ConstrainSize(w, h, c.maxW, c.maxH);
        EXPECT_EQ(w, c.expectedW) << c.maxW << " " << c.maxH;
        EXPECT_EQ(h, c.expectedH) << c.maxW << " " << c.maxH;
    }
}

// Equality means the same media, reached by either path: the file that was added or the working
// copy made from it. This is what lets a repeated addition find the existing entry.
TEST_F(MediaTest, EntriesEqualTheirOwnAndTheirSourceFile)
{
    const QString source = MakeFile(u"e.mp3"_s);
    const MultiMediaObjectPtr entry = Table().AddFileGetObject(source);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->Equals(source));
    EXPECT_TRUE(entry->Equals(entry->GetFile()));
    EXPECT_FALSE(entry->Equals(QString()));
    // Built directly rather than through the table's AddFile, so a second object for the same
    // source exists and the two can be compared.
    MultiMediaObject twin(&Table(), source);
    EXPECT_TRUE(entry->Equals(&twin));
    EXPECT_FALSE(entry->Equals(static_cast<const MultiMediaObject*>(nullptr)));
    // Returns true when the last reference goes, and a new object starts with one. The entry,
    // raised to 2 first, returns false and is left with 1.
    EXPECT_TRUE(twin.DecRefCount());
    entry->IncRefCount();
    EXPECT_FALSE(entry->DecRefCount());
    EXPECT_EQ(entry->GetRefCount(), 1);
}

// The document kind decides about scaling: the same source under the same limit shrinks for
// VeltraneLiveDoc and keeps its full size for VeltraneDoc. The destination is reused throughout,
// so each call also has to replace the previous result.
TEST_F(MediaTest, WebQuizPicturesAreScaledToTheLimits)
{
    const QString source = MakePicture(u"w.jpg"_s, 161, 80, "JPG");
    const QString destination = mScratch.filePath(u"out.jpg"_s);
    mQuiz.mQuizSettings->Set(u"MM_MaxWidth"_s, true, 100);
    FileFailure failure;
    ASSERT_TRUE(Table().CompressAndSaveFile(source, destination, u"VeltraneLiveDoc"_s, failure));
    EXPECT_EQ(QImageReader(destination).size(), QSize(99, 49));
    ASSERT_TRUE(Table().CompressAndSaveFile(source, destination, u"VeltraneDoc"_s, failure));
    EXPECT_EQ(QImageReader(destination).size(), QSize(161, 80));
    // At 300 by 200 the picture touches the width limit without passing it, so the comparison must
    // count an equal size as fitting.
    mQuiz.mQuizSettings->Set(u"MM_MaxWidth"_s, true, 300);
    mQuiz.mQuizSettings->Set(u"MM_MaxHeight"_s, true, 300);
    const QString fits = MakePicture(u"f.jpg"_s, 300, 200, "JPG");
    ASSERT_TRUE(Table().CompressAndSaveFile(fits, destination, u"VeltraneLiveDoc"_s, failure));
    EXPECT_EQ(QImageReader(destination).size(), QSize(300, 200));
    EXPECT_FALSE(failure.Failed());
    // The earlier calls left the failure untouched, so the error checked next stems from this call
    // and its missing source.
    EXPECT_FALSE(Table().CompressAndSaveFile(mScratch.filePath(u"gone.jpg"_s), destination, u"VeltraneDoc"_s, failure));
    EXPECT_EQ(failure.error, ENOENT);
}

// Entries held by no question of the quiz, yet still referenced, are written as placeholders. They
// keep positions 1 and 2 occupied, so the last question's saved index 3 still fits its line.
// Reading drops the placeholders and renumbers, which turns 3 into 1.
TEST_F(MediaTest, UnusedEntriesSaveAsPlaceholdersAndPurgeOnReading)
{
    // Holding the questions here keeps them alive after their removal from the quiz, and with them
    // their references to entries 1 and 2.
    std::vector<QuestionPtr> questions;
    for (int i = 0; i < 4; ++i) {
        questions.push_back(mQuiz.AddQuestion(nullptr, AnswerType::Essay));
        mQuiz.AddMediaFileForQuestion(MakePicture(u"m%1.jpg"_s.arg(i), 4, 4, "JPG"), questions.back().get());
    }
    // Questions 1 and 2 are deleted but live on in the undo history with their references.
    mQuiz.RemoveQuestion(questions[1]);
    mQuiz.RemoveQuestion(questions[2]);
    const QString package = mScratch.filePath(u"pkg"_s);
    ASSERT_TRUE(Table().HandleSaveFiles(package, u"VeltraneDoc"_s));
    // The files are numbered by entry index, so the gap between mm_0 and mm_3 matches the two
    // placeholder lines in the table.
    EXPECT_EQ(QDir(package + u"/multimedia"_s).entryList(QDir::Files), (QStringList{u"mm_0.jpg"_s, u"mm_3.jpg"_s}));
    const QString body = Save(mQuiz);
    EXPECT_TRUE(body.contains(u"<MultiMediaTable mm_MaxWidth=\"-1\" mm_MaxHeight=\"-1\">\n"
                              "<MultiMediaObject fileName=\"mm_0.jpg\" refCount=\"1\"/>\n"
                              "<MultiMediaObject placeHolder=\"1\"/>\n"
                              "<MultiMediaObject placeHolder=\"1\"/>\n"
                              "<MultiMediaObject fileName=\"mm_3.jpg\" refCount=\"1\"/>\n"
                              "</MultiMediaTable>\n"_s));

    Quiz reopened;
    reopened.HandleOpen(package, body);
    ASSERT_EQ(reopened.GetQuestionCount(), 2);
    EXPECT_EQ(reopened.mMultiMediaContainer->GetObjectCount(), 2);
    EXPECT_EQ(reopened.GetQuestionAtIndex(1)->GetMMObjectIndex(), 1);
    EXPECT_EQ(reopened.mMultiMediaContainer->GetObject(1)->GetRefCount(), 1);
    const QString again = Save(reopened);
    // Saved names follow the current index, not the name that was read: what came in as mm_3.jpg
    // goes out as mm_1.jpg.
    EXPECT_TRUE(again.contains(u"<MultiMediaObject fileName=\"mm_1.jpg\" refCount=\"1\"/>"_s));
}

// The plain copies run beside the caller; pictures that a web quiz shrinks, and a name already
// taken in the folder, are written by the caller.
TEST_F(MediaTest, SavingMediaFilesCopiesShrinksAndReplacesTogether)
{
    mQuiz.mQuizSettings->Set(u"MM_MaxWidth"_s, true, 100);
    // The order fixes the file names: the entries become mm_0.mp3, mm_1.jpg, mm_2.mp3 and
    // mm_3.jpg. With a width limit of 100, big.jpg at 161 by 80 has to shrink to 99 by 49, while
    // small.jpg at 50 by 80 is copied as it is.
    const char* names[] = {"a.mp3", "big.jpg", "b.mp3", "small.jpg"};
    for (const char* name : names) {
        const QString file = QLatin1String(name);
        const QuestionPtr q = mQuiz.AddQuestion(nullptr, AnswerType::Essay);
        // Each sound contains its own file name, so a mix-up between the two copies would show in
        // the comparison of bytes below.
        const QString made = file.endsWith(u".jpg"_s) ? MakePicture(file, file == u"big.jpg"_s ? 161 : 50, 80, "JPG")
                                                      : MakeFile(file, file.toUtf8());
        mQuiz.AddMediaFileForQuestion(made, q.get());
    }
    const QString folder = mScratch.filePath(u"web"_s);
    // Puts an old file where the third entry will be written, to show that a save replaces it and
    // neither fails nor keeps the stale bytes.
    MakeFile(u"web/multimedia/mm_2.mp3"_s, "stale");
    ASSERT_TRUE(Table().HandleSaveFiles(folder, u"VeltraneLiveDoc"_s));
    const QString media = folder + u"/multimedia/"_s;
    EXPECT_EQ(QImageReader(media + u"mm_1.jpg"_s).size(), QSize(99, 49));
    EXPECT_EQ(QImageReader(media + u"mm_3.jpg"_s).size(), QSize(50, 80));
    for (const int i : {0, 2}) {
        QFile copy(media + u"mm_%1.mp3"_s.arg(i));
        QFile original(mQuiz.GetMediaFileForQuestion(mQuiz.GetQuestionAtIndex(i).get()));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), original.readAll());
    }
}

// Covers a failure to create the target folder and a failure to read a source. Each has to make
// the whole save return false.
TEST_F(MediaTest, SavingMediaFilesReportsEveryFailure)
{
    const QuestionPtr q = mQuiz.AddQuestion(nullptr, AnswerType::Essay);
    mQuiz.AddMediaFileForQuestion(MakeFile(u"k.mp3"_s), q.get());
    // "multimedia" cannot be made where a file of that name stands.
    MakeFile(u"blocked/multimedia"_s);
    EXPECT_FALSE(Table().HandleSaveFiles(mScratch.filePath(u"blocked"_s), u"VeltraneDoc"_s));
    // A working copy that vanished cannot be copied.
    QFile::remove(mQuiz.GetMediaFileForQuestion(q.get()));
    EXPECT_FALSE(Table().HandleSaveFiles(mScratch.filePath(u"fresh"_s), u"VeltraneDoc"_s));
}

// A table line may name a file directly inside the package's multimedia folder and nothing else.
// Going up a folder, an absolute path and a link that leads out are each refused, although a real
// file stands at the end of every one.
TEST_F(MediaTest, DocumentsNameOnlyFilesInsideTheirOwnMediaFolder)
{
    const QString package = mScratch.filePath(u"pkg"_s);
    QDir().mkpath(package + u"/multimedia"_s);
    MakeFile(u"pkg/multimedia/mm_0.mp3"_s);
    MakeFile(u"pkg/secret.mp3"_s);
    MakeFile(u"outside.mp3"_s);
    QFile::link(mScratch.filePath(u"outside.mp3"_s), package + u"/multimedia/link.mp3"_s);
    const QString absolute = mScratch.filePath(u"outside.mp3"_s);
    const QString table = u"<MultiMediaTable mm_MaxWidth=\"-1\" mm_MaxHeight=\"-1\">\n"
                          "<MultiMediaObject fileName=\"mm_0.mp3\" refCount=\"1\"/>\n"
                          "<MultiMediaObject fileName=\"../secret.mp3\" refCount=\"1\"/>\n"
                          "<MultiMediaObject fileName=\""_s + absolute + u"\" refCount=\"1\"/>\n"
                          "<MultiMediaObject fileName=\"link.mp3\" refCount=\"1\"/>\n"
                          "</MultiMediaTable>\n"_s;
    MultiMediaContainer& mm = Table();
    mm.HandleOpenMMTable(package, table);
    // Refused lines still take up a place while the table is read. Without that, the indexes
    // stored in the questions would slide onto the wrong media.
    ASSERT_EQ(mm.GetObjectCount(), 4);
    EXPECT_FALSE(mm.GetFile(0).isEmpty());
    for (qint32 i = 1; i < 4; ++i)
        EXPECT_TRUE(mm.GetFile(i).isEmpty()) << i;
}

TEST_F(MediaTest, AMediaFolderThatIsALinkIsNeverReadItsFilesCountAsMissing)
{
    // The link leads to a folder outside that holds a file of the name the table gives.
    MakeFile(u"outside/mm_0.mp3"_s);
    const QString package = mScratch.filePath(u"pkg"_s);
    QDir().mkpath(package);
    ASSERT_TRUE(QFile::link(mScratch.filePath(u"outside"_s), package + u"/multimedia"_s));
    const QString document =
        u"<MultiMediaTable mm_MaxWidth=\"-1\" mm_MaxHeight=\"-1\">\n"
        "<MultiMediaObject fileName=\"mm_0.mp3\" refCount=\"1\"/>\n</MultiMediaTable>\n"
        "<QAPair>\n<MMObjectIndex>0</MMObjectIndex>\n<Answer type=\"essay\"></Answer>\n</QAPair>\n"_s;
    mQuiz.HandleOpen(package, document);
    const Question& question = *mQuiz.GetQuestionAtIndex(0);
    EXPECT_TRUE(mQuiz.GetMediaFileForQuestion(&question).isEmpty());
    // Nothing of the outside folder reaches a save; the table keeps naming the missing file.
    const QString out = mScratch.filePath(u"out"_s);
    // An entry without a working copy does not make the save fail; it simply contributes no file.
    EXPECT_TRUE(Table().HandleSaveFiles(out, u"VeltraneDoc"_s));
    EXPECT_TRUE(QDir(out + u"/multimedia"_s).isEmpty());
    EXPECT_TRUE(Save(mQuiz).contains(u"<MultiMediaObject fileName=\"mm_0.mp3\" refCount=\"1\"/>"_s));
}

// A line that names a path is dropped for good, unlike one whose file is merely missing. The
// question that used it loses its media, and the sound after it moves from index 2 to 1 and is
// saved as mm_1.mp3.
TEST_F(MediaTest, EntriesNamingAPathAreReportedAndLeftOutOfTheSavedTable)
{
    const QString package = mScratch.filePath(u"pkg"_s);
    MakeFile(u"pkg/multimedia/mm_0.mp3"_s);
    MakeFile(u"pkg/multimedia/mm_2.mp3"_s);
    MakeFile(u"pkg/secret.mp3"_s);
    const QString document =
        u"<MultiMediaTable mm_MaxWidth=\"-1\" mm_MaxHeight=\"-1\">\n"
        "<MultiMediaObject fileName=\"mm_0.mp3\" refCount=\"1\"/>\n"
        "<MultiMediaObject fileName=\"../secret.mp3\" refCount=\"1\"/>\n"
        "<MultiMediaObject fileName=\"mm_2.mp3\" refCount=\"1\"/>\n</MultiMediaTable>\n"
        "<QAPair>\n<MMObjectIndex>0</MMObjectIndex>\n<Answer type=\"essay\"></Answer>\n</QAPair>\n"
        "<QAPair>\n<MMObjectIndex>1</MMObjectIndex>\n<Answer type=\"essay\"></Answer>\n</QAPair>\n"
        "<QAPair>\n<MMObjectIndex>2</MMObjectIndex>\n<Answer type=\"essay\"></Answer>\n</QAPair>\n"_s;
    // Has to exist before the document is opened, as it gathers the media errors raised during the
    // reading.
    MultiMediaLoadErrorSentry sentry(&mQuiz);
    mQuiz.HandleOpen(package, document);
    EXPECT_EQ(sentry.mErrorType, ErrorHandler::ErrorType::MediaIndexOutOfRange);
    // Question numbers in the report count from 1, so the question at index 1 is reported as 2.
    EXPECT_EQ(sentry.mErrorInQuestionNumber, 2);
    EXPECT_EQ(mQuiz.GetQuestionAtIndex(1)->GetMMObjectIndex(), -1);
    const QString body = Save(mQuiz);
    EXPECT_EQ(body.count(u"<MultiMediaObject "_s), 2) << body.toStdString();
    EXPECT_TRUE(body.contains(u"<MultiMediaObject fileName=\"mm_0.mp3\" refCount=\"1\"/>"_s));
    EXPECT_TRUE(body.contains(u"<MultiMediaObject fileName=\"mm_1.mp3\" refCount=\"1\"/>"_s));
    EXPECT_FALSE(body.contains(u"secret"_s));
}

// An index counts as valid only if it lies inside the table and on a real entry. Index 1 hits the
// placeholder, -4 lies below the range and 7 above it; all three questions end up with -1.
TEST_F(MediaTest, IndexesPastTheTableOrOnAPlaceholderAreMissingMedia)
{
    const QString package = mScratch.filePath(u"pkg"_s);
    QDir().mkpath(package + u"/multimedia"_s);
    MakeFile(u"pkg/multimedia/mm_0.mp3"_s);
    const QString document =
        u"<QuizName>Q</QuizName>\n<MultiMediaTable mm_MaxWidth=\"-1\" mm_MaxHeight=\"-1\">\n"
        "<MultiMediaObject fileName=\"mm_0.mp3\" refCount=\"1\"/>\n<MultiMediaObject placeHolder=\"1\"/>\n"
        "</MultiMediaTable>\n"
        "<QAPair>\n<MMObjectIndex>0</MMObjectIndex>\n<Answer type=\"essay\"></Answer>\n</QAPair>\n"
        "<QAPair>\n<MMObjectIndex>1</MMObjectIndex>\n<Answer type=\"essay\"></Answer>\n</QAPair>\n"
        "<QAPair>\n<MMObjectIndex>-4</MMObjectIndex>\n<Answer type=\"essay\"></Answer>\n</QAPair>\n"
        "<QAPair>\n<MMObjectIndex>7</MMObjectIndex>\n<Answer type=\"essay\"></Answer>\n</QAPair>\n"_s;
    MultiMediaLoadErrorSentry sentry(&mQuiz);
    mQuiz.HandleOpen(package, document);
    EXPECT_EQ(sentry.mErrorType, ErrorHandler::ErrorType::MediaIndexOutOfRange);
    // Three questions fail, numbers 2, 3 and 4, and the sentry is left holding the last of them.
    EXPECT_EQ(sentry.mErrorInQuestionNumber, 4);
    ASSERT_EQ(mQuiz.GetQuestionCount(), 4);
    EXPECT_EQ(mQuiz.GetQuestionAtIndex(0)->GetMMObjectIndex(), 0);
    for (qint32 i = 1; i < 4; ++i)
        EXPECT_EQ(mQuiz.GetQuestionAtIndex(i)->GetMMObjectIndex(), -1) << i;
    // The placeholder is purged after reading. The remaining entry counts just the one question
    // that refers to it properly.
    EXPECT_EQ(Table().GetObjectCount(), 1);
    EXPECT_EQ(Table().GetObject(0)->GetRefCount(), 1);
}

// Covers a picture with unreadable content and a sound that is not there at all. Both are
// reported, yet questions and table lines stay, so saving the quiz does not lose the record of
// which file belonged where.
TEST_F(MediaTest, MediaThatCannotBeTakenInIsReportedButKeepsItsLine)
{
    const QString package = mScratch.filePath(u"pkg"_s);
    MakeFile(u"pkg/multimedia/mm_0.png"_s, "not a picture");
    const QString document =
        u"<MultiMediaTable mm_MaxWidth=\"-1\" mm_MaxHeight=\"-1\">\n"
        "<MultiMediaObject fileName=\"mm_0.png\" refCount=\"1\"/>\n"
        "<MultiMediaObject fileName=\"mm_1.mp3\" refCount=\"1\"/>\n</MultiMediaTable>\n"
        "<QAPair>\n<MMObjectIndex>0</MMObjectIndex>\n<Answer type=\"essay\"></Answer>\n</QAPair>\n"
        "<QAPair>\n<MMObjectIndex>1</MMObjectIndex>\n<Answer type=\"essay\"></Answer>\n</QAPair>\n"_s;
    MultiMediaLoadErrorSentry sentry(&mQuiz);
    mQuiz.HandleOpen(package, document);
    EXPECT_EQ(sentry.mErrorType, ErrorHandler::ErrorType::MediaIndexOutOfRange);
    EXPECT_EQ(mQuiz.GetQuestionAtIndex(0)->GetMMObjectIndex(), 0);
    EXPECT_TRUE(mQuiz.GetMediaFileForQuestion(mQuiz.GetQuestionAtIndex(0).get()).isEmpty());
    EXPECT_TRUE(Table().HandleSaveFiles(mScratch.filePath(u"out"_s), u"VeltraneDoc"_s));
    // Both lines keep naming the file the document named, the missing sound included.
    const QString body = Save(mQuiz);
    EXPECT_TRUE(body.contains(u"<MultiMediaObject fileName=\"mm_0.png\" refCount=\"1\"/>"_s));
    EXPECT_TRUE(body.contains(u"<MultiMediaObject fileName=\"mm_1.mp3\" refCount=\"1\"/>"_s));
    // The kind is still known without the file, because it follows from the name in the table.
    EXPECT_EQ(mQuiz.GetMediaTypeForQuestion(mQuiz.GetQuestionAtIndex(1).get()), Globals::MediaType::Sound);
}

// A file the document names that is missing, empty, or cut short (a copy stopped midway) is told
// as damage, as a picture that cannot be read is; a whole file, also one with bytes after its
// end, is not. Each is judged by its own format's structure.
TEST_F(MediaTest, MediaMissingEmptyOrCutShortIsToldAsDamage)
{
    QFile picture(MakePicture(u"photo.jpg"_s, 64, 48, "JPG"));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    const QByteArray jpeg = picture.readAll();
    // MPEG-1 layer III frames at 128 kbit/s and 44.1 kHz: 417 bytes each.
    const QByteArray frame = QByteArray("\xFF\xFB\x90\x00", 4) + QByteArray(413, 'a');
    const QByteArray mp3 = frame + frame;
    const QByteArray id3 = QByteArray("ID3\x03\x00\x00\x00\x00\x00\x0A", 10) + QByteArray(10, '\0');
    const QByteArray flvTag = QByteArray("\x09\x00\x00\x03\x00\x00\x00\x00\x00\x00\x00xyz\x00\x00\x00\x0E", 18);
    const QByteArray flv = QByteArray("FLV\x01\x05\x00\x00\x00\x09\x00\x00\x00\x00", 13) + flvTag + flvTag;
    struct Case
    {
        const char* name;
        const char* file;
        std::optional<QByteArray> bytes; // none: missing
        bool told;
    };
    // The cuts fall at chosen places. Two frames make 834 bytes, so left(600) ends 183 bytes into
    // the second. The tag block has 20 bytes and loses its last five. The movie's last tag keeps
    // 12 of its 18 bytes. The two Flash files are equally long and differ in a single header byte,
    // so the file size alone cannot decide.
    const Case kCases[] = {
        {"a whole picture", "mm_0.jpg", jpeg, false},
        {"a picture with bytes after its end", "mm_0.jpg", jpeg + "trailer", false},
        {"a picture cut short", "mm_0.jpg", jpeg.left(jpeg.size() - 40), true},
        {"a picture cut in its headers", "mm_0.jpg", jpeg.left(30), true},
        {"an empty picture", "mm_0.jpg", QByteArray(), true},
        {"a missing picture", "mm_0.jpg", std::nullopt, true},
        {"a whole sound", "mm_0.mp3", mp3, false},
        {"a whole sound with its tags", "mm_0.mp3", id3 + mp3 + "TAG" + QByteArray(125, ' '), false},
        {"a sound cut in a frame", "mm_0.mp3", mp3.left(600), true},
        {"a sound cut in its tag", "mm_0.mp3", id3.left(15), true},
        {"an empty sound", "mm_0.mp3", QByteArray(), true},
        {"a whole movie", "mm_0.flv", flv, false},
        {"a movie cut in a tag", "mm_0.flv", flv.left(flv.size() - 6), true},
        {"a whole Flash file", "mm_0.swf", QByteArray("FWS\x08\x0C\x00\x00\x00main", 12), false},
        {"a Flash file cut short", "mm_0.swf", QByteArray("FWS\x08\x10\x00\x00\x00main", 12), true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A folder for each case keeps the file of one case from standing in for the missing file
        // of another.
        const QString package = mScratch.filePath(u"pkg-"_s + QString::fromLatin1(c.name));
        QDir().mkpath(package + u"/multimedia"_s);
        // An absent value leaves the folder empty, whereas an empty byte array creates a file of
        // zero length. The two are separate kinds of damage.
        if (c.bytes)
            MakeFile(QFileInfo(package).fileName() + u"/multimedia/"_s + QString::fromLatin1(c.file), *c.bytes);
        const QString document = u"<MultiMediaTable mm_MaxWidth=\"-1\" mm_MaxHeight=\"-1\">\n<MultiMediaObject fileName=\""_s
                                 + QString::fromLatin1(c.file)
                                 + u"\" refCount=\"1\"/>\n</MultiMediaTable>\n"
                                   "<QAPair>\n<MMObjectIndex>0</MMObjectIndex>\n<Answer type=\"essay\"></Answer>\n</QAPair>\n"_s;
        Quiz quiz;
        MultiMediaLoadErrorSentry sentry(&quiz);
        quiz.HandleOpen(package, document);
        EXPECT_EQ(sentry.mErrorType == ErrorHandler::ErrorType::MediaIndexOutOfRange, c.told);
        // The question keeps its entry, told or not.
        EXPECT_EQ(quiz.GetQuestionAtIndex(0)->GetMMObjectIndex(), 0);
    }
}

// Pasted question text may carry a media path, which is accepted only when it leads to a working
// copy held by a quiz that is still open. Text from elsewhere therefore cannot pull in a file of
// the user's choosing by its path.
TEST_F(MediaTest, PastedMediaPathsMustBeWorkingCopiesOfAnOpenQuiz)
{
    Quiz origin;
    const QuestionPtr copied = origin.AddQuestion(nullptr, AnswerType::Essay);
    origin.AddMediaFileForQuestion(MakeFile(u"x.mp3"_s), copied.get());
    const QString workingCopy = origin.GetMediaFileForQuestion(copied.get());
    ASSERT_FALSE(workingCopy.isEmpty());

    struct Case { const char* name; QString path; bool accepted; };
    const Case cases[] = {
        {"working copy of an open quiz", workingCopy, true},
        {"user's own file", MakeFile(u"own.mp3"_s), false},
        {"relative path", u"x.mp3"_s, false},
        {"through a parent folder", QFileInfo(workingCopy).absolutePath() + u"/../"_s
                                        + QFileInfo(workingCopy).dir().dirName() + u"/"_s + Name(workingCopy),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Question pasted(u"<QAPair>\n<MMObjectPath>"_s + c.path + u"</MMObjectPath>\n</QAPair>"_s, mQuiz);
        EXPECT_EQ(pasted.GetMMObjectIndex() != -1, c.accepted);
    }
    // Once the quiz of origin is closed its working copies are no longer taken.
    origin.PrepareForDestruction();
    const Question late(u"<QAPair><MMObjectPath>"_s + workingCopy + u"</MMObjectPath></QAPair>"_s, mQuiz);
    EXPECT_EQ(late.GetMMObjectIndex(), -1);
}

// Cleaning up happens in an explicit step before the destructor. After it the quiz can still be
// asked about its media: the storage is null, the media path is empty and an error is reported
// instead of a crash.
TEST_F(MediaTest, QuizDestructionRemovesItsTemporaryFolder)
{
    QString folder;
    {
        Quiz quiz;
        ASSERT_TRUE(quiz.GetTempStorage());
        // Remembered outside the inner scope, because the folder is checked again after the quiz
        // itself is gone.
        folder = quiz.GetTempStorage()->GetFolder();
        quiz.AddMediaFileForQuestion(MakeFile(u"d.mp3"_s), quiz.AddQuestion(nullptr, AnswerType::Essay).get());
        EXPECT_TRUE(QFileInfo(folder).isDir());
        quiz.PrepareForDestruction();
        EXPECT_EQ(quiz.GetTempStorage(), nullptr);
        EXPECT_EQ(quiz.GetMediaFileForQuestion(quiz.GetQuestionAtIndex(0).get()), QString());
        EXPECT_TRUE(mApp->mErrorMessages.last().endsWith(u"MultiMediaContainer not properly initialized"_s));
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
}

} // namespace
