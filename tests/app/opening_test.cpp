// Opening documents and packages into windows.
#include "tests/support/applicationfixture.h"

#include "app/app.h"
#include "app/documentwindow.h"
#include "app/recentitemmenu.h"
#include "app/runtimeexception.h"
#include "docwindow/mainwindow.h"
#include "foundation/folderitemextensions.h"
#include "model/quiz.h"
#include "tests/foundation/lockrefusals.h"
#include "tests/support/releasedpipe.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

#include <optional>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";

QByteArray Document(const QByteArray& version, const QByteArray& quizName, const QByteArray& root = "VeltraneDoc")
{
    return kDeclaration + "<" + root + " version=\"" + version + "\" suggestedVTLVersion=\"10\">\n<QuizName>"
        + quizName + "</QuizName>\n<QAPair>\n<Question>Q</Question>\n<Answer type=\"short\">A</Answer>\n</QAPair>\n</"
        + root + ">\n";
}

// Records what opening handed to the window.
class RecordingWindow : public MainWindow
{
public:
    using MainWindow::MainWindow;
    bool HandleOpen(QString content, const QString& packageFolder) override
    {
        mContent = content;
        mPackageFolder = packageFolder;
        if (mThrow)
            throw NilObjectException(QStringLiteral("damaged"));
        return MainWindow::HandleOpen(content, packageFolder);
    }
    QString mContent;
    QString mPackageFolder;
    static inline bool mThrow = false;
};

class OpeningTest : public ApplicationFixture
{
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        RecordingWindow::mThrow = false;
        OpenApp();
    }

    // Windows that record what opening hands them, and a file browser that records where it
    // starts.
    AppParts RunParts() override
    {
        AppParts parts = ApplicationFixture::RunParts();
        parts.makeDocumentWindow = [document = DocumentParts()] { return new RecordingWindow(document); };
        // The browser is recorded and answers that nothing was chosen.
        parts.askUserForFolderItem = [this](const QString& start) {
            mBrowserStarts.append(start);
            return QString();
        };
        return parts;
    }

    RecordingWindow* Front() { return dynamic_cast<RecordingWindow*>(App().GetTopMainWindow()); }
    int WindowCount() { return int(App().DocumentWindowsFrontToBack().size()); }

    QStringList mBrowserStarts;
};

TEST_F(OpeningTest, DataFilesAreCheckedReadAndNamed)
{
    const QString newer = QStringLiteral(
        "This file was saved with a newer version of Veltrane (namely version %1).  Features unique to that newer "
        "version are not understood by this version and will be ignored.  If you re-save this file, using this "
        "version, those changes will be lost.");
    const QString unrecognized = QStringLiteral("Couldn't open file.  Unrecognized File Format");
    const QString salvage =
        QStringLiteral("This file has been corrupted.  Veltrane will attempt to salvage as much of the file as possible.");
    struct Case
    {
        const char* name;
        const char* file;
        QByteArray content;
        QStringList messages;
        bool opens;
        bool wholeText; // the window receives the whole file
        const char* title;
    };
    const Case kCases[] = {
        {"empty", "empty.vtd", "", {unrecognized}, false, false, nullptr},
        {"no root", "plain.xml", "<html>hello</html>", {unrecognized}, false, false, nullptr},
        {"longer root name", "longer.xml", "<VeltraneDocs version=\"1\">x</VeltraneDocs>", {unrecognized}, false, false, nullptr},
        {"no end tag", "cut.vtd", kDeclaration + "<VeltraneDoc version=\"2.5.14\">\n<QuizName>Cut</QuizName>\n",
         {salvage}, true, true, "cut (Veltrane 2.5.14)"},
        {"empty root", "hollow.vtd", "<VeltraneDoc version=\"2.5.14\"></VeltraneDoc>", {salvage}, true, true,
         "hollow (Veltrane 2.5.14)"},
        {"salvage and newer", "both.vtd", "<VeltraneDoc version=\"3\">", {salvage, newer.arg(u"3"_s)}, true, true,
         "both (Veltrane 2.5.14)"},
        {"same version", "same.vtd", Document("2.5.14", "Same"), {}, true, false, "same (Veltrane 2.5.14)"},
        {"older", "older.vtd", Document("2.5.9", "Older"), {}, true, false, "older (Veltrane 2.5.14)"},
        {"trailing zero", "zero.vtd", Document("2.5.14.0", "Zero"), {}, true, false, "zero (Veltrane 2.5.14)"},
        {"empty version", "blank.vtd", Document("", "Blank"), {}, true, false, "blank (Veltrane 2.5.14)"},
        {"patch newer", "patch.vtd", Document("2.5.15", "P"), {newer.arg(u"2.5.15"_s)}, true, false, "patch (Veltrane 2.5.14)"},
        {"minor newer", "minor.vtd", Document("2.10", "M"), {newer.arg(u"2.10"_s)}, true, false, "minor (Veltrane 2.5.14)"},
        {"live root", "live.xml", Document("2.5.14", "Live", "VeltraneLiveDoc"), {}, true, false, "Untitled Quiz 2"},
        {"zeros inside", "zeros.vtd", QByteArray(Document("2.5.14", "Zeros")).replace("<QAPair>", QByteArray(512, '\0')),
         {salvage}, true, true, "zeros (Veltrane 2.5.14)"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        AppTestAccess::EndRun();
        mDialogs.mShownMessages.clear();
        OpenApp();
        const QString path = WriteFile(QString::fromLatin1(c.file), c.content);
        App().HandleOpen(path);
        EXPECT_EQ(MessagesShown(), c.messages);
        EXPECT_EQ(WindowCount(), 1);
        RecordingWindow* window = Front();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->InUse(), c.opens);
        if (!c.opens) {
            EXPECT_TRUE(RecentItemMenu::ItemsToString().isEmpty());
            continue;
        }
        EXPECT_EQ(window->GetCoreWindowName(), QString::fromLatin1(c.title));
        // The whole text, without the NUL bytes that no document holds.
        if (c.wholeText)
            EXPECT_EQ(window->mContent, QString::fromUtf8(c.content).remove(QChar(0)));
        else
            EXPECT_FALSE(window->mContent.contains(QStringLiteral("VeltraneDoc")));
        EXPECT_EQ(RecentItemMenu::GetFolderItem(0), path);
    }
}

TEST_F(OpeningTest, PackagesAndFolders)
{
    const QString package = TempPath(QStringLiteral("Biology.vtdp"));
    WriteFile(QStringLiteral("Biology.vtdp/quiz.xml"), Document("2.5.14", "From xml"));
    WriteFile(QStringLiteral("Biology.vtdp/quiz.vtd"), Document("2.5.14", "From vtd"));
    App().HandleOpen(package);
    RecordingWindow* window = Front();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->mContent.contains(QStringLiteral("From vtd")));
    EXPECT_EQ(window->GetCoreWindowName(), QStringLiteral("Biology"));
    EXPECT_EQ(window->GetProjectFolder(), package);
    EXPECT_EQ(window->mPackageFolder, package);
    EXPECT_EQ(RecentItemMenu::GetFolderItem(0), package);

    // The package again, by another path or through its data file: its window comes forward.
    DocumentWindow* other = App().HandleNew();
    QFile::link(package, TempPath(QStringLiteral("Link.vtdp")));
    const QStringList agains = {package + QStringLiteral("/"), package + QStringLiteral("/quiz.xml"),
                                TempPath(QStringLiteral("./Biology.vtdp")), TempPath(QStringLiteral("Link.vtdp"))};
    for (const QString& again : agains) {
        SCOPED_TRACE(again.toStdString());
        App().BringToFront(other->GetWindow());
        App().HandleOpen(again);
        EXPECT_EQ(WindowCount(), 2);
        EXPECT_EQ(Front(), window);
        EXPECT_FALSE(other->InUse());
    }
    other->SetDirtyFlag();

    // A folder that is no package: the data file opens untitled and goes to the recent items.
    const QString plain = WriteFile(QStringLiteral("Plain/quiz.xml"), Document("2.5.14", "Plain"));
    App().HandleOpen(TempPath(QStringLiteral("Plain")));
    EXPECT_TRUE(Front()->mContent.contains(QStringLiteral("Plain")));
    EXPECT_TRUE(Front()->GetProjectFolder().isEmpty());
    EXPECT_TRUE(Front()->GetCoreWindowName().startsWith(QStringLiteral("Untitled Quiz")));
    EXPECT_EQ(RecentItemMenu::GetFolderItem(0), plain);

    // A package whose data file is a link leading round in a circle: that is the cause told.
    mDialogs.mShownMessages.clear();
    QDir().mkpath(TempPath(QStringLiteral("Looped.vtdp")));
    QFile::link(TempPath(QStringLiteral("Looped.vtdp/quiz.xml")), TempPath(QStringLiteral("Looped.vtdp/quiz.xml")));
    App().HandleOpen(TempPath(QStringLiteral("Looped.vtdp")));
    EXPECT_EQ(MessagesShown(), QStringList(u"Couldn't open file.  It could not be read: the file \""_s
                                           + TempPath(u"Looped.vtdp/quiz.xml"_s)
                                           + u"\" is a symbolic link that leads round in a circle."_s));

    // A package with neither data file.
    mDialogs.mShownMessages.clear();
    QDir().mkpath(TempPath(QStringLiteral("Empty.vtdp")));
    App().HandleOpen(TempPath(QStringLiteral("Empty.vtdp")));
    ASSERT_EQ(MessagesShown().size(), 1);
    EXPECT_EQ(MessagesShown()[0],
              QStringLiteral("Couldn't open the Veltrane project, as it's missing the package file quiz.vtd.\n\n"
                             "It may have been saved in a different version of Veltrane, or perhaps isn't a "
                             "Veltrane Project."));
}

TEST_F(OpeningTest, AnUntouchedWindowIsReusedWhereverItStands)
{
    DocumentWindow* untouched = App().GetTopMainWindow();
    App().HandleNew()->SetDirtyFlag();
    App().HandleOpen(WriteFile(QStringLiteral("a.vtd"), Document("2.5.14", "A")));
    EXPECT_EQ(WindowCount(), 2);
    EXPECT_EQ(untouched->GetCoreWindowName(), QStringLiteral("a (Veltrane 2.5.14)"));
    App().HandleOpen(WriteFile(QStringLiteral("b.vtd"), Document("2.5.14", "B")));
    EXPECT_EQ(WindowCount(), 3);
    // The untitled name is free again.
    EXPECT_EQ(App().HandleNew()->GetCoreWindowName(), QStringLiteral("Untitled Quiz"));
}

TEST_F(OpeningTest, FailuresLeaveNoWindowClaimingTheFile)
{
    App().GetTopMainWindow()->SetDirtyFlag();
    App().HandleOpen(TempPath(QStringLiteral("missing.vtd")));
    EXPECT_EQ(MessagesShown(), QStringList(u"Couldn't open file.  It could not be read: the file \""_s
                                           + TempPath(u"missing.vtd"_s) + u"\" does not exist."_s));

    RecordingWindow::mThrow = true;
    const QString path = WriteFile(QStringLiteral("bad.vtd"), Document("2.5.14", "Bad"));
    App().HandleOpen(path);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WindowCount(), 1);
    ASSERT_EQ(MessagesShown().size(), 2);
    EXPECT_TRUE(MessagesShown()[1].contains(QStringLiteral("APP-UHE-NIL")));
    EXPECT_TRUE(RecentItemMenu::ItemsToString().isEmpty());
}

// A package that is missing names the hidden folders beside it that saves of it cut short may
// have left its versions in: those whose record names it, and those whose record is missing or
// cut short (as builds that wrote none, or a save killed while writing it, left them) under a name
// its saves give, cut at 40 units. A folder that another package's record or name claims is not
// named, nor one that holds nothing but its record.
TEST_F(OpeningTest, AMissingPackageNamesTheHiddenFoldersThatMayHoldItsVersions)
{
    const QString start = u"Unit 3 Test - Photosynthesis and cellular respiration "_s;
    const QString a = start + u"A.vtdp"_s;
    const QString cut = start.left(40);
    // 39 units and an emoji: builds that wrote no record cut it in two.
    const QString e = QString(39, u'x') + u"\U0001F600 Quiz.vtdp"_s;
    const QByteArray recordA = QUrl::toPercentEncoding(a) + '\n';
    const QByteArray recordB = QUrl::toPercentEncoding(start + u"B.vtdp"_s) + '\n';
    const qsizetype shared = QUrl::toPercentEncoding(start).size();
    const QByteArray quiz = Document("2.5.14", "Kept");
    struct Shape
    {
        const char* what;
        QString folder;
        std::optional<QByteArray> record;
        QStringList items;
        QString namedFor; // "" when named for none
    };
    const QList<Shape> shapes = {
        {"no record, killed between the renames", u".vthold-"_s + cut + u"-11"_s, {},
         {u"tree/quiz.xml"_s, u"new/quiz.xml"_s}, a},
        {"record cut short in the shared start", u".vthold-"_s + cut + u"-12"_s, recordA.left(shared - 3),
         {u"tree/quiz.xml"_s}, a},
        {"record cut short past the shared start, naming B", u".vthold-"_s + cut + u"-13"_s,
         recordB.left(shared + 1), {u"tree/quiz.xml"_s}, {}},
        {"whole record naming B", u".vthold-"_s + cut + u"-14"_s, recordB, {u"tree/quiz.xml"_s}, {}},
        {"no record, a copy", u".vtcopy-"_s + cut + u"-15"_s, {}, {u"new/quiz.xml"_s}, a},
        {"no record, another package's name", u".vthold-Other.vtdp-16"_s, {}, {u"tree/quiz.xml"_s}, {}},
        {"only a record cut short", u".vthold-"_s + cut + u"-17"_s, recordA.left(5), {}, {}},
        {"whole record, kept", u".vthold-"_s + cut.left(30) + u"-18"_s, recordA,
         {u"kept"_s, u"tree/quiz.xml"_s}, a},
        {"not numbered", u".vthold-"_s + cut + u"-19x"_s, {}, {u"tree/quiz.xml"_s}, {}},
        {"no record, a character cut in two", u".vthold-"_s + e.left(40) + u"-20"_s, {}, {u"tree/quiz.xml"_s}, e},
        {"no record, cut between characters", u".vtcopy-"_s + e.left(39) + u"-21"_s, {}, {u"new/quiz.xml"_s}, e},
    };
    for (const Shape& shape : shapes) {
        ASSERT_TRUE(QDir().mkpath(TempPath(shape.folder))) << shape.what;
        if (shape.record)
            WriteFile(shape.folder + u"/destination"_s, *shape.record);
        for (const QString& item : shape.items)
            WriteFile(shape.folder + u'/' + item, quiz);
    }
    for (const QString& package : {a, e}) {
        SCOPED_TRACE(package.toStdString());
        QStringList named;
        for (const Shape& shape : shapes) {
            if (shape.namedFor == package)
                named.append(u'"' + QFile::decodeName(QFile::encodeName(TempPath(shape.folder))) + u'"');
        }
        named.sort();
        const QString last = named.takeLast();
        mDialogs.mShownMessages.clear();
        App().HandleOpen(TempPath(package));
        EXPECT_EQ(MessagesShown(),
                  QStringList(u"Couldn't open file.  It could not be read: the file \""_s + TempPath(package)
                              + u"\" does not exist.  A save that was cut short may have left versions of it in "
                                "the hidden folder"_s
                              + (named.isEmpty() ? u" "_s : u"s "_s + named.join(u", "_s) + u" and "_s) + last
                              + u'.'));
    }
    // Nothing was moved or deleted but the folder that held nothing but a record.
    for (const Shape& shape : shapes) {
        for (const QString& item : shape.items)
            EXPECT_TRUE(QFileInfo::exists(TempPath(shape.folder + u'/' + item))) << shape.what;
    }
}

// A copy that a save cut short left, not recorded whole, holds a quiz exactly where opening it
// would read one (also one it salvages): that copy is kept beside the package as the work of the
// save, told as incomplete where the open salvages it; one the open reads nothing from goes,
// silently.
TEST_F(OpeningTest, ACopyCutShortIsKeptExactlyWhereTheOpenReadsAQuizFromIt)
{
    const QByteArray document = Document("2.5.14", "Kept");
    const qsizetype rootEnd = document.indexOf("</VeltraneDoc>");
    const QByteArray cutAfterTag = document.left(document.indexOf("<QuizName>"));
    struct Case
    {
        const char* name;
        QByteArray quiz; // what its quiz.xml holds; none when empty
        std::function<void(const QString& copy)> more;
        bool kept;
        bool incomplete = false;
    };
    const auto nothingMore = [](const QString&) {};
    const Case kCases[] = {
        {"a folder named quiz.… sorting first", document,
         [](const QString& copy) { QDir().mkpath(copy + u"/quiz.backup"_s); }, true},
        {"a pipe named quiz.… sorting first", document,
         [](const QString& copy) { ::mkfifo(QFile::encodeName(copy + u"/quiz.a"_s).constData(), 0600); }, true},
        {"an invalid UTF-8 byte in its first 8 KB", QByteArray(document).replace("Kept", "K\xffpt"), nothingMore, true},
        {"an encoded lone surrogate in its first 8 KB", QByteArray(document).replace("Kept", "K\xed\xa0\x80pt"),
         nothingMore, true},
        {"a comment after its root", document + "<!-- saved -->\n", nothingMore, true},
        {"an end tag with a blank", QByteArray(document).replace("</VeltraneDoc>", "</VeltraneDoc >"), nothingMore,
         true},
        {"NUL bytes after its root", document + QByteArray(64, '\0'), nothingMore, true, true},
        {"NUL bytes inside, ending in its root's end", QByteArray(document).replace("<QAPair>", QByteArray(512, '\0')),
         nothingMore, true, true},
        {"cut short in its root, salvaged by the open", document.left(rootEnd - 20), nothingMore, true, true},
        {"cut short right after its root's start tag", cutAfterTag, nothingMore, true, true},
        {"cut short inside its root's start tag", cutAfterTag.left(kDeclaration.size() + 6), nothingMore, false},
        {"a root the open does not know", "<quiz>held</quiz>", nothingMore, false},
        {"an empty quiz.xml", {}, [](const QString& copy) { QFile(copy + u"/quiz.xml"_s).open(QIODevice::WriteOnly); },
         false},
        {"a folder in place of quiz.xml", {}, [](const QString& copy) { QDir().mkpath(copy + u"/quiz.xml"_s); }, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        WriteFile(u"q.vtdp/quiz.xml"_s, Document("2.5.14", "At its name"));
        WriteFile(u".vthold-q.vtdp-1/destination"_s, "q.vtdp\n");
        const QString copy = TempPath(u".vthold-q.vtdp-1/new"_s);
        ASSERT_TRUE(QDir().mkpath(copy));
        if (!c.quiz.isEmpty())
            WriteFile(u".vthold-q.vtdp-1/new/quiz.xml"_s, c.quiz);
        c.more(copy);
        mDialogs.mShownMessages.clear();

        FolderItemExtensions::SettleLeftoversBeside(TempPath(u"q.vtdp"_s));
        const QString beside = TempPath(u"q (cut-short save).vtdp"_s);
        EXPECT_FALSE(QFileInfo::exists(TempPath(u".vthold-q.vtdp-1"_s)));
        EXPECT_EQ(QFileInfo::exists(beside), c.kept);
        ASSERT_EQ(MessagesShown().size(), c.kept ? 1 : 0);
        if (c.kept) {
            EXPECT_EQ(MessagesShown()[0].contains(u"incomplete: it lacks \"quiz.xml\""_s), c.incomplete)
                << MessagesShown()[0].toStdString();
            QFile kept(beside + u"/quiz.xml"_s);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), c.quiz);
        }
        QDir(beside).removeRecursively();
    }
}

// A Save As to a free name whose copy holds every file at its full size, but whose quiz holds the
// zeros a file written and never flushed leaves, was not written whole: it never takes the free
// name as finished work, and is kept beside it, told as incomplete.
TEST_F(OpeningTest, ACopyWhoseQuizHoldsZerosNeverLandsAsFinishedWork)
{
    const QByteArray quiz = QByteArray(Document("2.5.14", "Zeros")).replace("<QAPair>", QByteArray(512, '\0'));
    WriteFile(u".vtcopy-new.vtdp-1/destination"_s, "new.vtdp\n");
    WriteFile(u".vtcopy-new.vtdp-1/new/quiz.xml"_s, quiz);
    WriteFile(u".vtcopy-new.vtdp-1/files"_s, QByteArray::number(quiz.size()) + " quiz.xml\nend\n");

    FolderItemExtensions::SettleLeftoversBeside(TempPath(u"new.vtdp"_s));
    EXPECT_FALSE(QFileInfo::exists(TempPath(u"new.vtdp"_s)));
    const QString beside = TempPath(u"new (cut-short save).vtdp"_s);
    EXPECT_TRUE(QFileInfo::exists(beside + u"/quiz.xml"_s));
    ASSERT_EQ(MessagesShown().size(), 1);
    EXPECT_TRUE(MessagesShown()[0].contains(u"incomplete: it lacks \"quiz.xml\""_s)) << MessagesShown()[0].toStdString();
}

// Only a plain file that could be a document is read: a pipe or a device is refused at once,
// without waiting for a writer or reading without end, and a data file too large before any of it
// is read; each is told, and no window takes the item.
TEST_F(OpeningTest, ItemsThatAreNoPlainFileOrTooLargeAreRefusedBeforeTheyAreRead)
{
    const ReleasedPipe pipe(TempPath(u"fifo.vtd"_s));
    ASSERT_TRUE(pipe.Made());
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, TempPath(u"zero.vtd"_s)));
    // A data file of 2 GB that takes no room on the disk.
    QFile sparse(WriteFile(u"Sparse.vtdp/quiz.xml"_s, Document("2.5.14", "Sparse")));
    ASSERT_TRUE(sparse.resize(qint64(2) << 30));
    const auto notAFile = [this](const char* name) -> QString {
        return u"Couldn't open file.  \""_s + TempPath(QString::fromLatin1(name))
            + u"\" is not a file but a folder, a device, a pipe or a socket."_s;
    };
    struct Case { const char* name; QString item; QString message; };
    const Case kCases[] = {
        {"a pipe", TempPath(u"fifo.vtd"_s), notAFile("fifo.vtd")},
        {"a link to a device", TempPath(u"zero.vtd"_s), notAFile("zero.vtd")},
        {"a package whose data file is too large", TempPath(u"Sparse.vtdp"_s),
         u"Couldn't open file.  \""_s + TempPath(u"Sparse.vtdp/quiz.xml"_s)
             + u"\" is larger than 256 MB, too large to be a Veltrane document."_s},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        mDialogs.mShownMessages.clear();
        App().HandleOpen(c.item);
        EXPECT_EQ(MessagesShown(), QStringList{c.message});
        EXPECT_EQ(WindowCount(), 1);
        EXPECT_FALSE(Front()->InUse());
        EXPECT_TRUE(RecentItemMenu::ItemsToString().isEmpty());
    }
}

TEST_F(OpeningTest, TheOpenDialogOrTheBrowserChoosesTheItem)
{
    const QString path = WriteFile(QStringLiteral("c.vtd"), Document("2.5.14", "C"));
    mDialogs.mPathAnswers.enqueue(path);
    EXPECT_TRUE(Choose("FileOpen"));
    EXPECT_EQ(Front()->GetCoreWindowName(), QStringLiteral("c (Veltrane 2.5.14)"));

    // With Shift held the browser starts in the folder of the front window's package.
    WriteFile(QStringLiteral("Shelf/Geo.vtdp/quiz.xml"), Document("2.5.14", "Geo"));
    App().HandleOpen(TempPath(QStringLiteral("Shelf/Geo.vtdp")));
    App().mReadKeyboardModifiers = [] { return Qt::KeyboardModifiers(Qt::ShiftModifier); };
    const int before = WindowCount();
    App().HandleOpen(QString());
    EXPECT_EQ(mBrowserStarts, QStringList{TempPath(QStringLiteral("Shelf"))});
    EXPECT_EQ(WindowCount(), before);
}

} // namespace

// The start settles what a Save As that a copy of the program killed midway left, after the first
// window is up, in a folder that holds no other package: its work is beside the name the save was
// given, and the teacher is told where.
TEST_F(ApplicationFixture, TheStartTellsWhereASaveCutShortLeftItsWork)
{
    const QString notes = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/veltrane-saves"_s;
    const QByteArray quiz = Document("2.5.14", "Cut short");
    WriteFile(u".vtcopy-Biology.vtdp-3/destination"_s, "Biology.vtdp\n");
    WriteFile(u".vtcopy-Biology.vtdp-3/new/quiz.xml"_s, quiz);
    ASSERT_TRUE(QDir().mkpath(notes));
    QFile note(notes + u"/save-1"_s);
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("destination " + QFile::encodeName(TempPath(u"Biology.vtdp"_s)).toPercentEncoding() + '\n'
               + GoneHolderRecord());
    note.close();

    OpenApp();
    const QString beside = TempPath(u"Biology (cut-short save).vtdp"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return MessagesShown().join(u'\n').contains(beside); }, 10000));
    EXPECT_EQ(MessagesShown().size(), 1);
    QFile kept(beside + u"/quiz.xml"_s);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), quiz);
    EXPECT_FALSE(QFileInfo::exists(TempPath(u".vtcopy-Biology.vtdp-3"_s)));
    EXPECT_FALSE(QFileInfo::exists(note.fileName()));
}
