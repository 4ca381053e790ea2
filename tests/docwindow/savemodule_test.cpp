/*
 * Saves a quiz with every kind of question as a document package (VeltraneDoc) or a web quiz
 * folder (VeltraneLiveDoc), and checks what lands on disk, what the user is told and what is left
 * behind. Written documents are compared with the text EnvelopeText gives for the same quiz, which
 * works because both seed the random source alike. Failures come from real obstacles on disk or
 * from a process-wide hook asked about file operations: it returns 0 to let a step go on, an error
 * number to fail it, or throws to stand for a killed process. The hook stays in force until the
 * test or the fixture's destructor clears it, so one that captures locals by reference must be
 * cleared before they go.
 */
#include "tests/docwindow/savefixture.h"

#include "docwindow/documentenvelope.h"
#include "docwindow/savemodule.h"

#include "app/resourcefiles.h"
#include "foundation/filefailure.h"
#include "foundation/fileflush.h"
#include "foundation/folderitemextensions.h"
#include "foundation/pagesetup.h"
#include "foundation/tempfolders.h"
#include "markup/tea.h"
#include "markup/teakey.h"
#include "markup/xmltoolbox.h"
#include "model/modelrandom.h"
#include "model/quiz.h"
#include "model/tempstorage.h"
#include "prefs/prefs.h"
#include "prefs/quizsettings.h"

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The one message of a failed save of the item.
QString FailureMessage(const QString& name, const QString& cause)
{
    // The cause comes without its full stop, which is added here: "Old.vtdp" and "the disk is
    // full" give: Couldn't save "Old.vtdp": the disk is full. A test that expects more text after
    // the cause cuts the stop off again.
    return u"Couldn't save \""_s + name + u"\": "_s + cause + u'.';
}

// Each test starts with the filled quiz, so a save carries one picture and one sound; a test that
// needs an empty quiz puts a new one in its place.
class SaveModuleTest : public DocWindowTest
{
protected:
    SaveModuleTest() { FillQuizOfEveryKind(*mSource.mQuiz); }

    bool Save(const QString& kind, const QString& destination)
    {
        // Writing draws on the random source for the cloze blanks. Without a fresh seed a second
        // save in the same test would shuffle them differently, and comparisons with EnvelopeText
        // would fail.
        ModelRandom::Seed(7);
        return SaveModule::HandleSave(mSource, kind, destination);
    }

    // An existing package whose content a failed save must leave as it was.
    QString MakeOldPackage()
    {
        // Calling this over an existing package rewrites these two files but removes no others.
        // After a save that succeeded, the folder has to be deleted first, or its mm_1.mp3 would
        // remain beside the old picture.
        const QString package = TestPath(u"Old.vtdp"_s);
        MakeFile(u"Old.vtdp/quiz.xml"_s, "old document");
        MakeFile(u"Old.vtdp/multimedia/mm_0.jpg"_s, "old picture");
        return package;
    }
    void ExpectOldPackage(const QString& package)
    {
        // The list is exact, so a file that a failed save added to the package shows up as well as
        // one it took away.
        EXPECT_EQ(Items(package), (QStringList{u"multimedia"_s, u"quiz.xml"_s}));
        EXPECT_EQ(ReadBytes(package + u"/quiz.xml"_s), "old document");
        EXPECT_EQ(ReadBytes(package + u"/multimedia/mm_0.jpg"_s), "old picture");
    }
    // A plain file, under which nothing can be made.
    QString PlainFile() { return MakeFile(u"plain"_s, "not a folder"); }
};

TEST_F(SaveModuleTest, PackageOfEveryKindIsWrittenAndReadsBack)
{
    mSource.mPrinterSetup = std::make_shared<QPrinter>(QPrinter::HighResolution);
    // PDF output lets the printer object work on a machine that has no printer installed.
    mSource.mPrinterSetup->setOutputFormat(QPrinter::PdfFormat);
    mSource.mPageSetup = std::make_shared<PageSetup>(mSource.mPrinterSetup->pageLayout());
    mSource.mPageSetup->SetTopMargin(36);
    const QString package = TestPath(u"Quiz.vtdp"_s);

    ASSERT_TRUE(Save(u"VeltraneDoc"_s, package));
    EXPECT_TRUE(mDialogs.MessagesShown().isEmpty()) << mDialogs.MessagesShown().join(u'|').toStdString();
    EXPECT_EQ(Items(package), (QStringList{u"multimedia"_s, u"quiz.xml"_s}));
    // Media files are numbered in the order of their questions and keep their extensions: the
    // picture of the first question becomes mm_0.jpg, the sound of the third mm_1.mp3.
    EXPECT_EQ(Items(package + u"/multimedia"_s), (QStringList{u"mm_0.jpg"_s, u"mm_1.mp3"_s}));
    EXPECT_EQ(ReadBytes(package + u"/multimedia/mm_1.mp3"_s), "ID3 sound");
    // This test sets no maximum width, so the picture must arrive as the very bytes that were
    // added, not encoded again.
    EXPECT_EQ(ReadBytes(package + u"/multimedia/mm_0.jpg"_s), ReadBytes(TestPath(u"photo.jpg"_s)));
    const QString written = QString::fromUtf8(ReadBytes(package + u"/quiz.xml"_s));
    // EnvelopeText seeds the random source itself, so the blanks come out in the order the save
    // gave them.
    EXPECT_EQ(written, EnvelopeText(mSource, u"VeltraneDoc"_s));
    EXPECT_TRUE(ScratchFoldersLeft().isEmpty()) << ScratchFoldersLeft().join(u' ').toStdString();

    // Opened again as the shell hands it over (the content of the root), it writes the same text.
    FakeSaveSource reopened;
    reopened.mQuiz = std::make_unique<Quiz>();
    const QString content = XMLToolbox::GetXMLTagRegion(written, u"VeltraneDoc"_s);
    // The page setup is read apart from the quiz, into the new source's own printer and page
    // setup. Without this step the text written below would lack that part and differ from the
    // first.
    ASSERT_TRUE(DocumentEnvelope::ReadPageSetup(content, reopened.mPrinterSetup, reopened.mPageSetup));
    reopened.mQuiz->HandleOpen(package, content);
    EXPECT_EQ(reopened.mQuiz->GetQuestionCount(), mSource.mQuiz->GetQuestionCount());
    // Comparing the two texts covers whatever the document holds, so a property lost in reading or
    // writing shows here without a check of its own.
    EXPECT_EQ(EnvelopeText(reopened, u"VeltraneDoc"_s), written);
}

TEST_F(SaveModuleTest, QuizWithoutMediaStillGetsAnEmptyMultimediaFolder)
{
    mSource.mQuiz = std::make_unique<Quiz>();
    // The kind also serves as the folder's name, which keeps the two saves apart.
    for (const QString& kind : {u"VeltraneDoc"_s, u"VeltraneLiveDoc"_s}) {
        SCOPED_TRACE(kind.toStdString());
        const QString folder = TestPath(kind);
        ASSERT_TRUE(Save(kind, folder));
        // Checked separately because Items gives an empty list for a missing folder as well as for
        // an empty one.
        EXPECT_TRUE(QFileInfo(folder + u"/multimedia"_s).isDir());
        EXPECT_TRUE(Items(folder + u"/multimedia"_s).isEmpty());
    }
}

TEST_F(SaveModuleTest, PackageIsReplacedWithoutAskingWebQuizFolderOnlyWhenTheUserAgrees)
{
    const QString package = MakeOldPackage();
    // A file no save would write. It must be gone afterwards, which shows that the folder is
    // replaced as a whole and not written over file by file.
    MakeFile(u"Old.vtdp/stale.txt"_s, "stale");
    ASSERT_TRUE(Save(u"VeltraneDoc"_s, package));
    EXPECT_TRUE(mDialogs.MessagesShown().isEmpty()) << mDialogs.MessagesShown().join(u'|').toStdString();
    EXPECT_EQ(Items(package), (QStringList{u"multimedia"_s, u"quiz.xml"_s}));
    EXPECT_NE(ReadBytes(package + u"/quiz.xml"_s), "old document");

    const QString web = TestPath(u"Web"_s);
    MakeFile(u"Web/old.html"_s, "old page");
    // The answer is queued before the save, since the scripted dialog service has to have it ready
    // when the question comes up.
    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Cancel);
    EXPECT_FALSE(Save(u"VeltraneLiveDoc"_s, web));
    // After Cancel the question is the one message shown: refusing is not a failure, so no
    // "Couldn't save" follows although Save returns false.
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_TRUE(mDialogs.mShownMessages[0].message.contains(u"already exists"_s));
    EXPECT_EQ(Items(web), QStringList{u"old.html"_s});

    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Action);
    EXPECT_TRUE(Save(u"VeltraneLiveDoc"_s, web));
    // With the user's consent the web quiz folder is replaced whole too, so the old page does not
    // survive beside the new one.
    EXPECT_FALSE(Items(web).contains(u"old.html"_s));
    EXPECT_TRUE(Items(web).contains(u"index.html"_s));
}

TEST_F(SaveModuleTest, WebQuizFolderHoldsEncipheredDataPageAndLocalisation)
{
    // Gives the settings a password, so that the checks below can tell whether it leaks into the
    // web quiz.
    mSource.mQuiz->mQuizSettings->Set(u"EmailPassword"_s, true, u"secret"_s);
    // A printer setup must not reach the web quiz data.
    mSource.mPrinterSetup = std::make_shared<QPrinter>(QPrinter::HighResolution);
    mSource.mPageSetup = std::make_shared<PageSetup>();
    const QString web = TestPath(u"Web"_s);
    ASSERT_TRUE(Save(u"VeltraneLiveDoc"_s, web));

    // This build has no player files: they are left out, and the user is told once per run.
    EXPECT_EQ(Items(web), (QStringList{u"index.html"_s, u"localization.xml"_s, u"multimedia"_s, u"quiz.txt"_s}));
    EXPECT_EQ(mDialogs.MessagesShown(), QStringList{SaveModule::NoPlayerMessage()});
    // A second web quiz in the same run, to another folder so that no replace question comes up.
    // The list of messages must stay as it was, with the notice in it once.
    ASSERT_TRUE(Save(u"VeltraneLiveDoc"_s, TestPath(u"Web2"_s)));
    EXPECT_EQ(mDialogs.MessagesShown(), QStringList{SaveModule::NoPlayerMessage()});

    EXPECT_EQ(Items(web + u"/multimedia"_s), (QStringList{u"mm_0.jpg"_s, u"mm_1.mp3"_s}));
    // The localisation is the resource template as it stands, with nothing filled in.
    EXPECT_EQ(ReadBytes(web + u"/localization.xml"_s), template_localizationXML());
    const QString page = QString::fromUtf8(ReadBytes(web + u"/index.html"_s));
    // The placeholders of the page template start with this prefix; one left over means that a
    // value was not filled in.
    EXPECT_FALSE(page.contains(u"VT_LIVE_"_s));
    // The quiz name holds an ampersand, quotes and angle brackets, all of which must be escaped,
    // while the umlaut stays as UTF-8 text.
    EXPECT_TRUE(page.contains(u"<title>Prüfung &amp; &quot;&lt;Test&gt;&quot;</title>"_s));
    EXPECT_TRUE(page.contains(u"data=\"vt_live.swf?version=2.5.14\""_s));
    EXPECT_TRUE(page.contains(u"Capital of Italy?"_s));
    EXPECT_FALSE(page.contains(u"safeToBreakPage"_s));

    const QByteArray data = ReadBytes(web + u"/quiz.txt"_s);
    // The whole file must be upper-case hexadecimal digits. The anchor \z, unlike $, does not
    // accept a line break at the end.
    EXPECT_TRUE(QRegularExpression(u"\\A[0-9A-F]+\\z"_s).match(QString::fromLatin1(data)).hasMatch());
    bool enciphered = false, markerFound = false, checksumRight = false;
    const QString plain = TEA::Decipher(QString::fromLatin1(data), TEAKey(1), enciphered, markerFound, checksumRight);
    // Decipher reports three findings besides the text: that the data was enciphered, that its
    // marker was found and that the checksum agrees. They are checked apart from the text compared
    // below.
    EXPECT_TRUE(enciphered && markerFound && checksumRight);
    EXPECT_TRUE(plain.startsWith(u"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                                 "<VeltraneLiveDoc version=\"2.5.14\" suggestedVTLVersion=\"10\">\n<QuizName>"_s));
    EXPECT_TRUE(plain.endsWith(u"</QAPair>\n</VeltraneLiveDoc>\n"_s));
    EXPECT_FALSE(plain.contains(u"PageSetupString"_s));
    // The web quiz carries the key of the results password, never the password itself.
    int position = 0;
    // The search starts at position, which is why it is set to 0 before this search and again
    // before the one in the expected text.
    const QString settings = XMLToolbox::GetXMLTagRegion(plain, u"QuizSettings"_s, position, true);
    EXPECT_TRUE(settings.contains(u"<Key>EmailKey</Key>\n<Value>"_s + TEAKey(u"secret"_s).GetKeyDigitsAsFlashString()
                                  + u"</Value>"_s));
    EXPECT_FALSE(settings.contains(u"secret"_s));
    // The entry under which the document keeps the password in enciphered form must be missing as
    // well, not just the plain word.
    EXPECT_FALSE(settings.contains(u"EncryptedEmailPassword"_s));
    // Everything else is the document text, byte for byte.
    QString expected = EnvelopeText(mSource, u"VeltraneLiveDoc"_s);
    position = 0;
    // The settings are the one region that may differ. Putting the written ones into the expected
    // text lets the rest be compared exactly, including the parts no check above mentions.
    expected.replace(XMLToolbox::GetXMLTagRegion(expected, u"QuizSettings"_s, position, true), settings);
    EXPECT_EQ(plain, expected);
}

TEST_F(SaveModuleTest, QuizDataFileIsNamedByThePreference)
{
    struct Case { const char* name; QString extension; QString file; };
    // The case without a preference has to come first: once a later case sets the extension, it
    // stays set for the rest of the test.
    const Case cases[] = {
        {"not set", QString(), u"quiz.txt"_s},
        {".xml", u".xml"_s, u"quiz.xml"_s},
        {".xbw", u".xbw"_s, u"quiz.xbw"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.extension.isEmpty())
            Prefs::Set(u"QuizDataFileExtension"_s, true, c.extension);
        // The case's name is also the folder's name, so no case meets a folder that an earlier one
        // wrote.
        const QString web = TestPath(QString::fromLatin1(c.name));
        ASSERT_TRUE(Save(u"VeltraneLiveDoc"_s, web));
        const QByteArray data = ReadBytes(web + u'/' + c.file);
        // An unreadable or missing file reads as empty, so a wrong file name stops the case here
        // and not at the less telling check of the first characters.
        ASSERT_FALSE(data.isEmpty());
        // Enciphered whatever the name says.
        EXPECT_TRUE(data.startsWith(TEA::GetDefaultSafeStartSequence().toLatin1())) << data.left(20).constData();
    }
}

TEST_F(SaveModuleTest, PlayerFilesAreCopiedByteForByteWhenPresent)
{
    // The length is given because the data contains a zero byte; without it the array would end
    // after "FWS". The 15 bytes take in the literal's own closing zero. The zero, the 0xff and the
    // CR LF would show any copy made as text.
    const QByteArray player("FWS\x00\xff\r\n\x01player", 15);
    const QByteArray skin("FWS\x00skin\xfe", 9);
    const QString resources = TestPath(u"Resources"_s);
    MakeFile(u"Resources/vt_live.swf"_s, player);
    MakeFile(u"Resources/vt_flv_skin.swf"_s, skin);
    // A template cut down to one address and one placeholder, so that the start of the finished
    // page can be compared literally.
    MakeFile(u"Resources/template_index.html"_s, "<object data=\"vt_live.swf\">VT_LIVE_NO_FLASH_PUZZLE</object>");
    MakeFile(u"Resources/template_localization.xml"_s, "<localization/>\r\n");
    // Replaces the resources the fixture set, for this test alone: the destructor resets the
    // folder.
    SetResourcesFolderForTesting(resources);

    const QString web = TestPath(u"Web"_s);
    ASSERT_TRUE(Save(u"VeltraneLiveDoc"_s, web));
    // With the player file present there is nothing to tell, so the notice about the missing
    // player must not appear.
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
    EXPECT_EQ(ReadBytes(web + u"/vt_live.swf"_s), player);
    EXPECT_EQ(ReadBytes(web + u"/vt_flv_skin.swf"_s), skin);
    EXPECT_EQ(ReadBytes(web + u"/localization.xml"_s), "<localization/>\r\n");
    // Two changes are checked at once: the player's address gains the version, and the placeholder
    // gives way to text that starts with a line break tag.
    EXPECT_TRUE(ReadBytes(web + u"/index.html"_s).startsWith("<object data=\"vt_live.swf?version=2.5.14\"><br />"));
}

TEST_F(SaveModuleTest, FirstFailingItemStopsTheFolderAndRecordsWhy)
{
    // Each item in turn is blocked by something already in its place that cannot be replaced.
    struct Case { const char* name; QString blocker; bool blockerIsFolder; QStringList written; };
    // The cases follow the order in which the items are written: media, quiz data, page,
    // localisation. The last column lists what the folder holds afterwards, blocker included. With
    // index.html blocked, multimedia and quiz.txt are there but no localization.xml, which shows
    // that the writer stopped at the first failure.
    const Case cases[] = {
        {"media", u"multimedia"_s, false, {u"multimedia"_s}},
        {"quiz data", u"quiz.txt"_s, true, {u"multimedia"_s, u"quiz.txt"_s}},
        {"page", u"index.html"_s, true, {u"index.html"_s, u"multimedia"_s, u"quiz.txt"_s}},
        {"localisation", u"localization.xml"_s, true,
         {u"index.html"_s, u"localization.xml"_s, u"multimedia"_s, u"quiz.txt"_s}},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The notice comes once per run and the messages pile up, so both are reset to give each
        // round the same start.
        SaveModule::ResetNoPlayerMessageForTesting();
        mDialogs.mShownMessages.clear();
        const QString folder = TestPath(u"Folder"_s + QString::number(++round));
        QDir().mkpath(folder);
        // A file cannot take the place of a folder, least of all one with something inside. For
        // the media it is the other way round: a plain file stands where the folder should be.
        if (c.blockerIsFolder)
            QDir().mkpath(folder + u'/' + c.blocker + u"/inside"_s);
        else
            MakeFile(QDir(mScratch.path()).relativeFilePath(folder + u'/' + c.blocker), "in the way");
        FileFailure failure;
        // SaveCore is called directly, below HandleSave, because the failure record it fills is
        // what is being checked.
        EXPECT_FALSE(SaveModule::SaveCore(mSource, folder, u"VeltraneLiveDoc"_s, failure));
        EXPECT_TRUE(failure.Failed());
        // The record names the folder being written, not the blocked item within it.
        EXPECT_EQ(failure.folder, folder);
        if (c.blockerIsFolder) {
            EXPECT_EQ(failure.error, EISDIR);
        }
        // The writer itself tells nothing of the failure: its caller gives the one message.
        for (const QString& message : mDialogs.MessagesShown())
            EXPECT_EQ(message, SaveModule::NoPlayerMessage());
        EXPECT_EQ(Items(folder), c.written);
    }
}

TEST_F(SaveModuleTest, AFailedSaveGivesOneMessageNamingTheCauseAndFolderAndKeepsTheOldPackage)
{
    const QString package = MakeOldPackage();
    const QString parent = mScratch.path();
    // The item is a full path or just a last name: "quiz.xml" matches any path that ends in
    // "/quiz.xml", wherever the save is writing at that moment.
    struct Case { const char* name; FolderItemExtensions::FileOperation operation; QString item; int error;
                  QString cause; };
    // The folder named depends on where the permission is lacking. A package that is itself
    // read-only is named; when the finished copy cannot be swapped in, the folder that holds the
    // package is named, since that is where the swap takes place.
    const Case cases[] = {
        {"read-only package", FolderItemExtensions::FileOperation::CheckWritable, package, EACCES,
         u"there is no permission to write in the folder \""_s + package + u'"'},
        {"folder without write permission", FolderItemExtensions::FileOperation::CheckWritable, parent, EACCES,
         u"there is no permission to write in the folder \""_s + parent + u'"'},
        {"full disk", FolderItemExtensions::FileOperation::Write, u"quiz.xml"_s, ENOSPC, u"the disk is full"_s},
        {"copy not put in place", FolderItemExtensions::FileOperation::Exchange, package, EACCES,
         u"there is no permission to write in the folder \""_s + parent + u'"'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mDialogs.mShownMessages.clear();
        FolderItemExtensions::SetFileOperationHookForTesting(
            [&c](FolderItemExtensions::FileOperation operation, const QString& item) {
                // The error is given just for the case's own operation on its own item; other
                // steps get 0 and run for real, so the save gets as far as it would on such a
                // disk.
                return operation == c.operation && (item == c.item || item.endsWith(u'/' + c.item)) ? c.error : 0;
            });
        EXPECT_FALSE(Save(u"VeltraneDoc"_s, package));
        FolderItemExtensions::SetFileOperationHookForTesting({});
        ASSERT_EQ(mDialogs.MessagesShown().size(), 1) << mDialogs.MessagesShown().join(u'|').toStdString();
        // The closing stop is cut off before comparing because the message may go on after the
        // cause, for example with the folder's name.
        EXPECT_TRUE(mDialogs.MessagesShown().constFirst().startsWith(FailureMessage(u"Old.vtdp"_s, c.cause).chopped(1)))
            << mDialogs.MessagesShown().constFirst().toStdString();
        ExpectOldPackage(package);
        // The copy prepared beside the package must be cleaned up on failure, or each failed save
        // would leave another hidden folder.
        EXPECT_EQ(Items(parent).filter(u".vtcopy"_s), QStringList());
    }
}

// The last step onto the name (the swap, or a rename) done by a network disk whose reply was lost:
// what stands at the name decides, and a save or Make Quiz that landed is told as done.
TEST_F(SaveModuleTest, ASaveWhoseLastStepLostItsReplyIsDoneWithoutAWord)
{
    using Op = FolderItemExtensions::FileOperation;
    struct Case
    {
        const char* name;
        QString kind;
        QString at;
        // Whether an old package stands at the destination beforehand, so that the save has to
        // replace it.
        bool over;
        // Whether the disk can exchange two folders in one step. If not, the hook answers the
        // exchange with EINVAL and the save has to fall back on renaming.
        bool swaps;
        Op op;
        QString written; // a file the destination holds once written
    };
    const Case kCases[] = {
        {"Save", u"VeltraneDoc"_s, u"Old.vtdp"_s, true, true, Op::Exchange, u"quiz.xml"_s},
        {"Save where the disk cannot swap", u"VeltraneDoc"_s, u"Old.vtdp"_s, true, false, Op::Rename, u"quiz.xml"_s},
        {"Save As to a new name", u"VeltraneDoc"_s, u"New.vtdp"_s, false, true, Op::Rename, u"quiz.xml"_s},
        {"Make Quiz", u"VeltraneLiveDoc"_s, u"Web"_s, false, true, Op::Rename, u"index.html"_s},
    };
    // The notice that this build has no web quiz player comes with the first web quiz of a run.
    ASSERT_TRUE(Save(u"VeltraneLiveDoc"_s, TestPath(u"First web quiz"_s)));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // ENOENT and EIO stand for two sorts of answer: one claims the item is not there, the
        // other says nothing about the outcome. Neither may be believed over what stands at the
        // name.
        for (const int error : {ENOENT, EIO}) {
            SCOPED_TRACE(error);
            if (c.over)
                MakeOldPackage();
            const QString destination = TestPath(c.at);
            int lost = 0;
            FolderItemExtensions::SetFileOperationHookForTesting([&](Op operation, const QString& item) {
                if (operation == Op::Exchange && !c.swaps)
                    return EINVAL;
                // Only the case's last step onto the destination itself is touched; renames of
                // other items in the same save go through with their true result.
                if (operation != c.op || item != destination)
                    return 0;
                ++lost;
                // Tells the file layer to carry the step out and still report this error, unlike a
                // bare error number, which stops the step from being done.
                return FolderItemExtensions::LostReply(error);
            });
            mDialogs.mShownMessages.clear();
            EXPECT_TRUE(Save(c.kind, destination));
            FolderItemExtensions::SetFileOperationHookForTesting({});
            // Makes sure the case really hit its last step, once. Without this count a save that
            // took another route would pass without testing anything.
            EXPECT_EQ(lost, 1);
            EXPECT_TRUE(mDialogs.MessagesShown().isEmpty()) << mDialogs.MessagesShown().join(u'|').toStdString();
            EXPECT_TRUE(Items(destination).contains(c.written));
            // This tells old from new for a package. A web quiz has no quiz.xml under the default
            // extension, so there the check for index.html above is the one that counts.
            EXPECT_NE(ReadBytes(destination + u"/quiz.xml"_s), "old document");
            EXPECT_EQ(Items(mScratch.path()).filter(QRegularExpression(u"^\\.vt"_s)), QStringList());
            // Clears the destination for the next error, so that the cases with a new name again
            // find nothing there.
            QDir(destination).removeRecursively();
        }
    }
}

// Run by the test below in a copy of this program with the lost replies of killpoints.cpp preloaded.
TEST_F(SaveModuleTest, DISABLED_LostReplyChild)
{
    using LoseReplyAt = void (*)(int, int);
    using CallsCounted = int (*)();
    // The two functions live in the preloaded library and are looked up by name at run time, so
    // this program links without it. When the test is started by hand the lookup gives null and
    // the test is skipped.
    const auto loseReplyAt = reinterpret_cast<LoseReplyAt>(::dlsym(RTLD_DEFAULT, "VtLoseReplyAt"));
    const auto callsCounted = reinterpret_cast<CallsCounted>(::dlsym(RTLD_DEFAULT, "VtCallsCounted"));
    if (!loseReplyAt || !callsCounted)
        GTEST_SKIP();
    // Every call in the test's folder counts: the package's folder, the scratch and the preferences.
    qputenv("VT_KILL_DIR", QFile::encodeName(mScratch.path()));
    // The notice that this build has no web quiz player comes with the first web quiz of a run.
    ASSERT_TRUE(Save(u"VeltraneLiveDoc"_s, TestPath(u"First web quiz"_s)));
    const QString prefs = Prefs::GetPrefsFile(true);
    struct Path
    {
        // One way of writing: setUp prepares the destination before each round, write does the
        // work and says whether it succeeded, and at is the path checked afterwards.
        const char* name;
        QString at;
        QString written; // a file the destination holds once written ("" for the file itself)
        std::function<void()> setUp;
        std::function<bool()> write;
    };
    const QByteArray text = "the teacher's words";
    // Makes the write step for a package. With saved, it passes on the state of the destination,
    // as a Save over the document's own package does; without it, null is passed, as for Save As.
    // The state is taken when the step runs, so it describes the package that setUp has just made.
    // The name and the flag are captured by value because the step outlives this call.
    const auto package = [this](const QString& name, bool saved) {
        return [this, name, saved] {
            FolderItemExtensions::ExpectedDestination expected;
            expected.state = FolderState::Of(TestPath(name));
            ModelRandom::Seed(7);
            return SaveModule::HandleSave(mSource, u"VeltraneDoc"_s, TestPath(name), saved ? &expected : nullptr, {});
        };
    };
    const auto webQuiz = [this](const QString& name) {
        return [this, name] { return Save(u"VeltraneLiveDoc"_s, TestPath(name)); };
    };
    const auto nothing = [] {};
    const Path kPaths[] = {
        {"Save", TestPath(u"Old.vtdp"_s), u"quiz.xml"_s, [this] { MakeOldPackage(); }, package(u"Old.vtdp"_s, true)},
        {"Save As over a package", TestPath(u"Old.vtdp"_s), u"quiz.xml"_s, [this] { MakeOldPackage(); },
         package(u"Old.vtdp"_s, false)},
        {"Save As to a new name", TestPath(u"New.vtdp"_s), u"quiz.xml"_s, nothing, package(u"New.vtdp"_s, false)},
        {"Make Quiz over a web quiz", TestPath(u"Web"_s), u"index.html"_s,
         [this] {
             // An existing web quiz brings up the replace question, so each round needs the old
             // page and a fresh answer.
             MakeFile(u"Web/index.html"_s, "old page");
             mDialogs.mButtonAnswers.enqueue(DialogService::Button::Action);
         },
         webQuiz(u"Web"_s)},
        {"Make Quiz to a new name", TestPath(u"New web"_s), u"index.html"_s, nothing, webQuiz(u"New web"_s)},
        {"a file written whole (an export, a results text)", TestPath(u"results.txt"_s), QString(),
         [this] { MakeFile(u"results.txt"_s, "old results"); },
         [&] {
             // QSaveFile writes to a temporary file and puts it at the name on commit, so this
             // path too ends in a step whose reply can be lost. Success also requires that nothing
             // was left unflushed.
             QSaveFile out(TestPath(u"results.txt"_s));
             if (FileFlush::Open(out) != 0 || out.write(text) != text.size())
                 return false;
             int unflushed = 0;
             return FileFlush::Commit(out, &unflushed) == 0 && unflushed == 0;
         }},
        {"the preferences", prefs, QString(), nothing, [] {
             // The result says nothing here; the file itself is compared with Prefs::GetXML
             // further down.
             Prefs::SavePreferences();
             return true;
         }},
    };
    for (const Path& path : kPaths) {
        SCOPED_TRACE(path.name);
        for (const int error : {EIO, ENOENT, EEXIST}) {
            SCOPED_TRACE(error);
            if (HasFailure())
                return;
            // Round n loses the reply to the nth counted call. The loop ends when a write made
            // fewer calls than n, since then no reply was lost and all its steps have had their
            // turn. With 12 calls, rounds 1 to 12 each lose one, and round 13 runs undisturbed and
            // ends the loop. The limit of 500 keeps a faulty count from running on.
            for (int call = 1; call < 500; ++call) {
                SCOPED_TRACE(call);
                path.setUp();
                // Read after setUp and before the write, so that the check below can tell new
                // content from old. For a new name it is empty.
                const QByteArray before = ReadBytes(path.written.isEmpty() ? path.at : path.at + u'/' + path.written);
                mDialogs.mShownMessages.clear();
                // Switched on after the set-up and off right after the write, so that neither the
                // preparation nor the checks use up counted calls.
                loseReplyAt(call, error);
                const bool written = path.write();
                // Read before the reset that follows, while the number still belongs to this
                // write.
                const int calls = callsCounted();
                loseReplyAt(0, 0);
                EXPECT_TRUE(written);
                QStringList told = mDialogs.MessagesShown();
                // The replace question is expected when a web quiz is written over another; any
                // other message means that the lost reply was taken for a failure.
                told.removeIf([](const QString& message) { return message.contains(u"already exists"_s); });
                EXPECT_TRUE(told.isEmpty()) << told.join(u'|').toStdString();
                if (path.written.isEmpty()) {
                    // The two paths that write a single file are compared whole: the preferences
                    // with their current XML, the other with the text it was given.
                    EXPECT_EQ(ReadBytes(path.at), path.at == prefs ? Prefs::GetXML().toUtf8() : text);
                } else {
                    EXPECT_NE(ReadBytes(path.at + u'/' + path.written), before);
                    EXPECT_TRUE(Items(path.at).contains(u"multimedia"_s));
                    // The quiz has one picture and one sound, so two files show that no media file
                    // was dropped or left twice.
                    EXPECT_EQ(Items(path.at + u"/multimedia"_s).size(), 2);
                }
                const QString folder = QFileInfo(path.at).absolutePath();
                EXPECT_EQ(Items(folder).filter(QRegularExpression(u"^\\.vt"_s)), QStringList());
                // The scratch folder has to go as well, even when the lost reply was to the very
                // call that deleted something in it.
                EXPECT_EQ(ScratchFoldersLeft(), QStringList());
                if (!path.written.isEmpty())
                    QDir(path.at).removeRecursively();
                // The first case that fails tells enough; a save left that way may hold the folder.
                if (HasFailure() || calls < call)
                    break;
            }
        }
    }
}

// Every write path, each call of it that moves, makes or deletes an item in turn (also Qt's own,
// and the scratch's) done but answered with an error, as a network disk whose reply was lost:
// what stands on disk decides. Each is told as done with nothing shown, what it wrote is whole at
// its name, and nothing is left beside it; also where the disk has no unnamed temporary files, as
// network disks have none.
TEST_F(SaveModuleTest, EveryStepOfEveryWritePathAnsweredWithALostReplyIsDone)
{
    for (const bool unnamedFiles : {true, false}) {
        SCOPED_TRACE(unnamedFiles ? "a local disk" : "a disk without unnamed files");
        // A library can only be preloaded when a program starts, so the steps are tested in a
        // second run of this same test program.
        QProcess copy;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"LD_PRELOAD"_s, QStringLiteral(VT_KILLPOINTS));
        if (!unnamedFiles)
            env.insert(u"VT_NO_UNNAMED"_s, u"1"_s);
        copy.setProcessEnvironment(env);
        copy.setProcessChannelMode(QProcess::MergedChannels);
        // The child is disabled so that a normal run passes over it; this needs the flag for
        // disabled tests as well as the filter that picks it alone.
        copy.start(QCoreApplication::applicationFilePath(),
                   {u"--gtest_also_run_disabled_tests"_s, u"--gtest_filter=SaveModuleTest.DISABLED_LostReplyChild"_s});
        // Up to ten minutes, since the child saves once for every call, error and path.
        ASSERT_TRUE(copy.waitForFinished(600000));
        const QByteArray output = copy.readAll();
        // The text of the result is checked, not just that the process ended: a child skipped
        // because the library did not load reports no passed test, and so fails here.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.left(30000).toStdString();
    }
}

TEST_F(SaveModuleTest, AFullDiskWhileCopyingBesideThePackageNamesThePackagesFolder)
{
    const QString package = MakeOldPackage();
    const QString parent = mScratch.path();
    const QString copies = parent + u"/.vthold-"_s;
    // The scratch folder lies on another disk, so it is copied beside the package (in the folder
    // that holds the replace); a picture does not fit.
    FolderItemExtensions::SetFileOperationHookForTesting(
        [&](FolderItemExtensions::FileOperation operation, const QString& item) {
            // EXDEV is what a rename across file systems gives, so the save has to copy the
            // scratch folder instead of moving it.
            if (operation == FolderItemExtensions::FileOperation::Rename && item.startsWith(copies))
                return EXDEV;
            // Limited to files below multimedia, so the disk fills up part way through the copy,
            // with some of the package perhaps already written.
            if (operation == FolderItemExtensions::FileOperation::Write && item.startsWith(copies)
                && item.contains(u"/multimedia/"_s))
                return ENOSPC;
            return 0;
        });
    EXPECT_FALSE(Save(u"VeltraneDoc"_s, package));
    FolderItemExtensions::SetFileOperationHookForTesting({});
    // The folder is named because more than one disk is involved: the full one is where the
    // package lies, not the one with the scratch folder.
    EXPECT_EQ(mDialogs.MessagesShown(),
              QStringList{FailureMessage(u"Old.vtdp"_s, u"the disk is full (the folder \""_s + parent + u"\")"_s)});
    ExpectOldPackage(package);
    // Both kinds of hidden folder are looked for, the one that holds the replacement and the copy,
    // as either would take up room on a disk that is already full.
    EXPECT_EQ(Items(parent).filter(u".vthold"_s) + Items(parent).filter(u".vtcopy"_s), QStringList());
}

TEST_F(SaveModuleTest, AWorkingCopyMissingOrCutShortFailsTheSaveAndKeepsThePackage)
{
    struct Case { const char* name; bool removed; QString cause; };
    // Only the start of the cause is compared. A missing file is named directly, while a shortened
    // one counts as a disk that could not be read or written.
    const Case kCases[] = {{"removed", true, u"the file \""_s},
                           {"cut short", false, u"the disk could not be read or written (the file \""_s}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        mDialogs.mShownMessages.clear();
        const QString package = MakeOldPackage();
        // The working copy of the picture has gone, or lost its end: the media cannot be written whole.
        const QString copy = mSource.mQuiz->GetMediaFileForQuestion(mSource.mQuiz->GetQuestionAtIndex(0).get());
        const QByteArray whole = ReadBytes(copy);
        // One byte is left, so the file still exists and opens; only its length shows that
        // something is missing. No save of this quiz has succeeded yet, so there is no package
        // from which the picture could be taken again.
        ASSERT_TRUE(c.removed ? QFile::remove(copy) : QFile(copy).resize(1));
        EXPECT_FALSE(Save(u"VeltraneDoc"_s, package));
        ASSERT_EQ(mDialogs.MessagesShown().size(), 1);
        EXPECT_TRUE(mDialogs.MessagesShown().constFirst().startsWith(u"Couldn't save \"Old.vtdp\": "_s + c.cause))
            << mDialogs.MessagesShown().constFirst().toStdString();
        ExpectOldPackage(package);
        QFile restored(copy);
        // Puts the bytes back, making the file anew if it was removed, so that the next case
        // starts from a whole working copy.
        ASSERT_TRUE(restored.open(QIODevice::WriteOnly) && restored.write(whole) == whole.size());
    }
}

// A picture or sound whose working copy cannot be read fails every folder that carries it, naming
// it as the teacher added it, never by its working copy; that includes a web quiz whose page could
// not read the picture's size, even when the file reads again by the time it is copied.
TEST_F(SaveModuleTest, MediaThatCannotBeReadFailsTheSaveNamingIt)
{
    using Op = FolderItemExtensions::FileOperation;
    const auto workingCopy = [this](int question) {
        return mSource.mQuiz->GetMediaFileForQuestion(mSource.mQuiz->GetQuestionAtIndex(question).get());
    };
    struct Media { QString workingCopy; QString shownAs; };
    // Questions 0 and 2 carry the media. The second field is the name under which the file was
    // added, which is the one the message must use.
    const Media picture{workingCopy(0), u"the picture \"photo.jpg\""_s};
    const Media sound{workingCopy(2), u"the sound \"clip.mp3\""_s};
    // With untilThePage the file is unreadable only while the page is being made and reads
    // normally afterwards; otherwise it stays unreadable for the whole save.
    struct Case { const char* name; QString kind; QString destination; Media unreadable; bool untilThePage; };
    // First, while the picture's size has never been read.
    const Case kCases[] = {
        {"web quiz, picture unread only while the page is made", u"VeltraneLiveDoc"_s, u"Web Quiz"_s, picture, true},
        {"web quiz, picture", u"VeltraneLiveDoc"_s, u"Web Quiz"_s, picture, false},
        {"web quiz, sound", u"VeltraneLiveDoc"_s, u"Web Quiz"_s, sound, false},
        {"package, picture", u"VeltraneDoc"_s, u"Quiz.vtdp"_s, picture, false},
        {"package, sound", u"VeltraneDoc"_s, u"Quiz.vtdp"_s, sound, false},
    };
    // A picture made smaller is copied after the page, so that the copy reads what the page could not.
    mSource.mQuiz->mQuizSettings->Set(u"MM_MaxWidth"_s, true, 20);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        mDialogs.mShownMessages.clear();
        std::atomic<bool> pageMade = false;
        FolderItemExtensions::SetFileOperationHookForTesting([&](Op operation, const QString& item) {
            // The localisation is written straight after the page, so the first step on it marks
            // the page as done.
            if (item.endsWith(u"/localization.xml"_s))
                pageMade = true;
            const bool unreadable = operation == Op::Read && item == c.unreadable.workingCopy;
            // For the first case this gives EIO while the page is made and 0 once localization.xml
            // has been reached. The later copy of the picture then succeeds, and the save must
            // still fail for the size the page could not read.
            return unreadable && !(c.untilThePage && pageMade) ? EIO : 0;
        });
        const QString destination = TestPath(c.destination);
        EXPECT_FALSE(Save(c.kind, destination));
        FolderItemExtensions::SetFileOperationHookForTesting({});
        QStringList messages = mDialogs.MessagesShown();
        // A web quiz may bring the notice about the missing player, which has nothing to do with
        // the failure.
        messages.removeAll(SaveModule::NoPlayerMessage());
        EXPECT_EQ(messages, QStringList{FailureMessage(c.destination, u"the disk could not be read or written ("_s
                                                                          + c.unreadable.shownAs + u')')});
        // Nothing may appear at the destination, not even a folder holding the items that were
        // written before the failure.
        EXPECT_FALSE(QFileInfo::exists(destination));
    }
    EXPECT_TRUE(Save(u"VeltraneLiveDoc"_s, TestPath(u"Web Quiz"_s)));
    // With the hook gone the same save succeeds, and the size on the page is the reduced one: 40
    // by 30 held to a width of 20 gives 20 by 15.
    EXPECT_TRUE(ReadBytes(TestPath(u"Web Quiz/index.html"_s)).contains("width='20' height='15'"));
}

TEST_F(SaveModuleTest, AfterASaveAWorkingCopyCutShortIsTakenFromThePackageItWrote)
{
    const QString package = TestPath(u"Quiz.vtdp"_s);
    ASSERT_TRUE(Save(u"VeltraneDoc"_s, package));
    const QByteArray picture = ReadBytes(package + u"/multimedia/mm_0.jpg"_s);
    ASSERT_FALSE(picture.isEmpty());
    // Emptied only after a save has succeeded, so the package now holds a whole copy of the
    // picture for the next save to use.
    QFile(mSource.mQuiz->GetMediaFileForQuestion(mSource.mQuiz->GetQuestionAtIndex(0).get())).resize(0);
    EXPECT_TRUE(Save(u"VeltraneDoc"_s, package));
    // The package is both the source of the picture and the folder being replaced, so the bytes
    // must be fetched before the old one goes.
    EXPECT_EQ(ReadBytes(package + u"/multimedia/mm_0.jpg"_s), picture);
    EXPECT_TRUE(mDialogs.MessagesShown().isEmpty());
}

TEST_F(SaveModuleTest, DestinationUnderAPlainFileFailsWithOneMessage)
{
    const QString destination = PlainFile() + u"/Quiz.vtdp"_s;
    EXPECT_FALSE(Save(u"VeltraneDoc"_s, destination));
    // The message names the plain file as the part of the path at fault, not the destination below
    // it.
    EXPECT_EQ(mDialogs.MessagesShown(), QStringList{FailureMessage(u"Quiz.vtdp"_s, u"a part of the path is not a folder (the folder \""_s
                                                                              + TestPath(u"plain"_s) + u"\")"_s)});
    EXPECT_EQ(ReadBytes(TestPath(u"plain"_s)), "not a folder");
    // After this failure one scratch folder remains, not counting the quiz's own.
    EXPECT_EQ(ScratchFoldersLeft().size(), 1);
}

// Stands for the process being killed: nothing after it runs.
struct Killed
{
};

TEST_F(SaveModuleTest, ASaveKilledBetweenAnyTwoStepsLeavesAWholePackageAndTheNextSaveRemovesItsLeftovers)
{
    const QString package = MakeOldPackage();
    const QString parent = mScratch.path();
    ModelRandom::Seed(7);
    const QByteArray newDocument = EnvelopeText(mSource, u"VeltraneDoc"_s).toUtf8();
    // Every step of the replacement beside the package, counted; the save is stopped before each
    // in turn until one save runs through.
    for (int stopAt = 1;; ++stopAt) {
        SCOPED_TRACE(stopAt);
        int steps = 0;
        FolderItemExtensions::SetFileOperationHookForTesting(
            [&](FolderItemExtensions::FileOperation, const QString& item) {
                // Steps are counted only on the package itself or on the copy beside it; work in
                // the scratch folder cannot harm the package. The count goes up only when the path
                // matches, as the second half is not evaluated otherwise.
                if ((item == package || item.startsWith(parent + u"/.vtcopy-"_s)) && ++steps == stopAt)
                    throw Killed();
                return 0;
            });
        bool killed = false;
        try {
            Save(u"VeltraneDoc"_s, package);
        } catch (const Killed&) {
            killed = true;
        }
        FolderItemExtensions::SetFileOperationHookForTesting({});
        const QByteArray document = ReadBytes(package + u"/quiz.xml"_s);
        // Either outcome is allowed, depending on whether the stop came before or after the swap,
        // but not a mixture: old text with the old picture alone, or new text with both new media
        // files.
        if (document == "old document") {
            ExpectOldPackage(package);
        } else {
            EXPECT_EQ(document, newDocument);
            EXPECT_EQ(Items(package + u"/multimedia"_s), (QStringList{u"mm_0.jpg"_s, u"mm_1.mp3"_s}));
        }
        if (!killed)
            break;
        // The next save of the package clears what the killed one left beside it.
        ASSERT_TRUE(Save(u"VeltraneDoc"_s, package));
        // The copy of the killed save must go, and so must the one this save made itself.
        EXPECT_EQ(Items(parent).filter(u".vtcopy"_s), QStringList());
        EXPECT_EQ(ReadBytes(package + u"/quiz.xml"_s), newDocument);
        // The saved package is deleted first, because writing the old files over it would leave
        // the new sound behind and make the exact listing in ExpectOldPackage fail.
        QDir(package).removeRecursively();
        MakeOldPackage();
    }
}

TEST_F(SaveModuleTest, WithoutASwapOnTheFileSystemThePackageIsStillReplacedWhole)
{
    const QString package = MakeOldPackage();
    // Another save's copy, left by a process that died, and a hidden item of someone else's.
    MakeFile(u".vtcopy-Old.vtdp-123/destination"_s, "Old.vtdp\n");
    // Together with the destination file naming Old.vtdp this looks like the copy of an earlier
    // save of this package, so the save may remove it.
    MakeFile(u".vtcopy-Old.vtdp-123/new/quiz.xml"_s, "left over");
    // The name starts with the same prefix but belongs to another package. A clean-up that went by
    // the prefix alone would delete it.
    MakeFile(u".vtcopy-Other.vtdp-7/quiz.xml"_s, "not ours");
    // EINVAL is the answer of a file system that cannot exchange two items. The save must then
    // replace the package by other steps, and without a message.
    FolderItemExtensions::SetFileOperationHookForTesting([](FolderItemExtensions::FileOperation operation, const QString&) {
        return operation == FolderItemExtensions::FileOperation::Exchange ? EINVAL : 0;
    });
    ASSERT_TRUE(Save(u"VeltraneDoc"_s, package));
    EXPECT_TRUE(mDialogs.MessagesShown().isEmpty()) << mDialogs.MessagesShown().join(u'|').toStdString();
    EXPECT_EQ(ReadBytes(package + u"/quiz.xml"_s), EnvelopeText(mSource, u"VeltraneDoc"_s).toUtf8());
    EXPECT_EQ(Items(mScratch.path()).filter(u".vtcopy"_s), QStringList{u".vtcopy-Other.vtdp-7"_s});
}

TEST_F(SaveModuleTest, ScratchFolderThatCannotBeDeletedIsToldButTheSaveStands)
{
    // The scratch folder cannot be moved beside the package (as from another file system), so
    // it is copied; then it cannot be deleted.
    const QString scratchRoot = Globals::TemporaryFolderHack() + u"/VeltraneTemp"_s;
    // Both errors are needed: were the scratch folder moved beside the package, nothing would be
    // left to delete. The prefix is captured by value because this hook stays set after the test
    // body has ended.
    FolderItemExtensions::SetFileOperationHookForTesting(
        [scratchRoot](FolderItemExtensions::FileOperation operation, const QString& item) {
            if (operation == FolderItemExtensions::FileOperation::Remove && item.startsWith(scratchRoot))
                return EACCES;
            if (operation == FolderItemExtensions::FileOperation::Rename && item.contains(u".vtcopy"_s))
                return EXDEV;
            return 0;
        });
    const QString package = TestPath(u"Quiz.vtdp"_s);
    // The package is complete by the time the deletion fails, so the save counts as done and the
    // user gets a notice, not a failure.
    EXPECT_TRUE(Save(u"VeltraneDoc"_s, package));
    EXPECT_EQ(mDialogs.MessagesShown(), QStringList{u"Save Error -- Couldn't Delete Scratch Folder (Err #102)"_s});
    EXPECT_EQ(Items(package), (QStringList{u"multimedia"_s, u"quiz.xml"_s}));
}

TEST_F(SaveModuleTest, NoScratchFolderNoSave)
{
    const QString plain = PlainFile();
    // The temporary folder and its fallback both lie below a plain file, so neither can be made.
    Globals::SetTemporaryLocationsForTesting(plain + u"/tmp"_s, plain + u"/fallback"_s);
    EXPECT_FALSE(Save(u"VeltraneDoc"_s, TestPath(u"Quiz.vtdp"_s)));
    const QStringList messages = mDialogs.MessagesShown();
    ASSERT_FALSE(messages.isEmpty());
    // Other messages may come first, so only the last is checked, and only its start, which names
    // the document.
    EXPECT_TRUE(messages.last().startsWith(u"Couldn't save \"Quiz.vtdp\": "_s)) << messages.last().toStdString();
    EXPECT_FALSE(QFileInfo::exists(TestPath(u"Quiz.vtdp"_s)));
}

TEST_F(SaveModuleTest, NoDestinationWritesNothingAndSaysNothing)
{
    // An empty destination ends the save at once: the result is false, but there is no message and
    // no scratch folder is left.
    EXPECT_FALSE(Save(u"VeltraneDoc"_s, QString()));
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
    EXPECT_TRUE(ScratchFoldersLeft().isEmpty());
}

} // namespace
