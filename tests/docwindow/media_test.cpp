// Media from the clipboard and from drops, the accepted media types, and the media viewer's
// refresh, through a real document window.
#include "tests/support/docwindowfixture.h"
#include "tests/support/testpdf.h"

#include "app/app.h"
#include "controls/copyprogresswindow.h"
#include "controls/multimediaviewerui.h"
#include "controls/progressdialog.h"
#include "docwindow/mainwindow.h"
#include "foundation/folderitemextensions.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "model/tempstorage.h"
#include "undo/action.h"
#include "undo/undostate.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

using namespace Qt::StringLiterals;
using Globals::AnswerType;
using Globals::MediaType;

namespace {

// A floating window, as the viewer is, that counts its refreshes.
class TestViewer : public QWidget, public MultimediaViewerUI
{
public:
    // The tool flag makes it a window of its own without a parent, so its visibility does not
    // depend on the document window.
    TestViewer() : QWidget(nullptr, Qt::Tool) {}
    void UpdateUI() override { ++mUpdates; }
    bool DeactivateHack() const override { return mDeactivateHack; }
    int mUpdates = 0;
    // Set by a test to make the viewer report that it hid itself, which decides whether a refresh
    // shows it again.
    bool mDeactivateHack = false;
};

// The tests use a different size for each source, 8 by 8 for the file and 40 by 30 for the picture
// data, so the size of an attached JPEG tells where it came from.
QImage Picture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so it is filled before use.
    picture.fill(Qt::darkCyan);
    return picture;
}

// What the clipboard or a drag can carry: local files, a picture, PDF data, text.
struct Content
{
    // The defaults let a case name only what it needs. Designated initialisers must follow the
    // order of declaration, so moving a member here breaks the tables below.
    QStringList files{};
    bool picture = false;
    bool pdf = false;
    QString text{};
};

class MediaTest : public DocWindowFixture
{
protected:
    // Keeps the base fixture's parts and replaces only the maker of the viewer, so that the tests
    // can reach the viewer the window uses.
    AppParts RunParts() override
    {
        AppParts parts = DocWindowFixture::RunParts();
        parts.makeMultimediaViewer = [this] {
            auto* viewer = new TestViewer;
            // Only remembered, not owned: the QPointer turns null when the viewer is deleted. If
            // several are made, the last one counts.
            mViewer = viewer;
            return viewer;
        };
        return parts;
    }

    void SetUp() override
    {
        // The base comes first, because a window can only be made once the application is running.
        DocWindowFixture::SetUp();
        mWindow = NewWindow();
        ASSERT_TRUE(mWindow);
        mQuiz = mWindow->GetQuiz();
        // The contents are plain text, so acceptance in these tests rests on the file's name. Only
        // photo.jpg is then overwritten with a real JPEG, because its size is read back later.
        for (const char* name : {"photo.jpg", "tune.mp3", "movie.flv", "game.swf", "notes.txt", "anim.gif",
                                 "logo.png", "scan.bmp"})
            mFiles[QString::fromLatin1(name)] = WriteFile(QString::fromLatin1(name), "not really media");
        ASSERT_TRUE(Picture(8, 8).save(mFiles[u"photo.jpg"_s], "JPEG"));
    }

    // A new data object: the caller owns it or hands it to the clipboard.
    QMimeData* Data(const Content& content)
    {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        // A name starting with "http" stays a web address. Another name is looked up in mFiles,
        // and an unknown one such as gone.jpg turns into a path in the temporary folder where no
        // file was written.
        for (const QString& file : content.files)
            urls.append(file.startsWith(u"http"_s) ? QUrl(file) : QUrl::fromLocalFile(mFiles.value(file, TempPath(file))));
        // Without files no URL list is set, so the data does not claim to carry any.
        if (!urls.isEmpty())
            data->setUrls(urls);
        if (content.picture)
            data->setImageData(Picture(40, 30));
        if (content.pdf)
            data->setData(u"application/pdf"_s, PdfOfPageSize(QSizeF(200, 100)));
        if (!content.text.isEmpty())
            data->setText(content.text);
        return data;
    }

    // The clipboard takes over the data object. For a drop the caller keeps it, so the drop tests
    // hold theirs in a unique_ptr.
    void PutOnClipboard(const Content& content) { QGuiApplication::clipboard()->setMimeData(Data(content)); }

    // Asks for the question shown at the moment of the call, so the answer changes when an
    // attachment makes a question of its own.
    MediaType CurrentMediaType() { return mQuiz->GetMediaTypeForQuestion(mWindow->GetCurrentQuestion().get()); }
    QString CurrentMediaFile() { return mQuiz->GetMediaFileForQuestion(mWindow->GetCurrentQuestion().get()); }
    static QSize JpegSize(const QString& file)
    {
        QImageReader reader(file);
        // Anything not read as a JPEG gives an invalid size, so comparing sizes checks the format
        // as well.
        return reader.format() == "jpeg" ? reader.size() : QSize();
    }

    MainWindow* mWindow = nullptr;
    Quiz* mQuiz = nullptr;
    QPointer<TestViewer> mViewer;
    QHash<QString, QString> mFiles;
};

TEST_F(MediaTest, AcceptedTypesAsNamesAndExtensions)
{
    // What the application answers on this system: the older picture formats can be read, and
    // the platform's features stand in for the Mac's.
    ASSERT_TRUE(App().IsQuickTimeInstalled());
    ASSERT_TRUE(App().IsOSX());
    // Order counts, as the lists are compared as whole text. The names end with a semicolon, while
    // the extensions below do not.
    EXPECT_EQ(mWindow->GetSupportedMultiMediaFormatNames(),
              u"Image File JPEG;Sound File;Flash Movie File;Flash Interactive File;Image File GIF;Image File PNG;"
              u"Image File BMP;Image File PICT;Image File Targa;Image File Tiff;Image File PhotoShop;"
              u"Image File PDF;"_s);
    EXPECT_EQ(mWindow->GetAllMultiMediaFormatExtensions(),
              u".jpg;.jpeg;.gif;.png;.mp3;.flv;.swf;.bmp;.psd;.pict;.pic;.pct;.targa;.tga;.tif;.tiff;.pdf"_s);
}

TEST_F(MediaTest, PasteIsOfferedByWhatTheClipboardHolds)
{
    ASSERT_TRUE(App().IsQuickTimeInstalled());
    struct Case { const char* name; Content content; bool available; };
    // A web address is no local file, so the picture beside it still counts. A local file that is
    // missing or of the wrong type rules the picture out.
    const Case kCases[] = {
        {"JPEG file", {.files = {u"photo.jpg"_s}}, true},
        {"sound file", {.files = {u"tune.mp3"_s}}, true},
        {"Flash movie", {.files = {u"movie.flv"_s}}, true},
        {"Flash interactive", {.files = {u"game.swf"_s}}, true},
        {"GIF file", {.files = {u"anim.gif"_s}}, true},
        {"PNG file", {.files = {u"logo.png"_s}}, true},
        {"BMP file", {.files = {u"scan.bmp"_s}}, true},
        // A file URL decides alone, even beside a picture.
        {"text file and picture", {.files = {u"notes.txt"_s}, .picture = true}, false},
        {"missing file and picture", {.files = {u"gone.jpg"_s}, .picture = true}, false},
        {"picture", {.picture = true}, true},
        {"PDF", {.pdf = true}, true},
        {"web address and picture", {.files = {u"http://example.org/photo.jpg"_s}, .picture = true}, true},
        {"text", {.text = u"words"_s}, false},
        {"nothing", {}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        PutOnClipboard(c.content);
        EXPECT_EQ(mWindow->PasteMultiMediaAvailable(), c.available);
    }
}

TEST_F(MediaTest, PastedPictureBecomesAJpegOfANewQuestionInOneUndoStep)
{
    ASSERT_EQ(mQuiz->GetQuestionCount(), 0);
    PutOnClipboard({.picture = true});
    ASSERT_TRUE(mWindow->PasteMultiMedia());

    // At the blank position the media makes a question of its own.
    ASSERT_EQ(mQuiz->GetQuestionCount(), 1);
    EXPECT_EQ(CurrentMediaType(), MediaType::JpegImage);
    const QString media = CurrentMediaFile();
    // The picture must be written into the quiz's own temporary storage. Both paths pass through
    // QFileInfo so that they are compared in the same form.
    EXPECT_EQ(QFileInfo(media).absolutePath(), QFileInfo(mQuiz->GetTempStorage()->GetFolder()).absoluteFilePath());
    EXPECT_TRUE(media.endsWith(u".jpg"_s));
    EXPECT_EQ(JpegSize(media), QSize(40, 30));
    EXPECT_EQ(mWindow->GetUndoState()->GetNextUndoText(), u"&Undo Add Question Multimedia"_s);
    EXPECT_TRUE(mWindow->GetDirtyFlag());
    // The viewer is made, shown and asked to show the new media.
    ASSERT_TRUE(mViewer);
    EXPECT_TRUE(mViewer->isVisible());
    // At least one, since the window may refresh the viewer more than once for a single paste.
    EXPECT_GE(mViewer->mUpdates, 1);

    ASSERT_TRUE(Choose("EditUndo"));
    // Question and media go together, and the empty undo list proves that they were one step.
    EXPECT_EQ(mQuiz->GetQuestionCount(), 0);
    EXPECT_TRUE(mWindow->GetUndoState()->UndoListEmpty());
}

TEST_F(MediaTest, PastedFileWinsOverThePictureBesideIt)
{
    AddQuestions(mWindow, {u"Listen."_s}, AnswerType::Essay);
    PutOnClipboard({.files = {u"tune.mp3"_s}, .picture = true});
    ASSERT_TRUE(mWindow->PasteMultiMedia());
    // A question is already there and current, so the media goes to it and none is added, unlike
    // at the blank position.
    EXPECT_EQ(mQuiz->GetQuestionCount(), 1);
    EXPECT_EQ(CurrentMediaType(), MediaType::Sound);
    QFile media(CurrentMediaFile());
    ASSERT_TRUE(media.open(QIODevice::ReadOnly));
    // A media file is copied byte for byte, not converted as a picture is.
    EXPECT_EQ(media.readAll(), QByteArray("not really media"));
}

TEST_F(MediaTest, TwoPastesInARowAreOneUndoStep)
{
    AddQuestions(mWindow, {u"Look."_s}, AnswerType::Essay);
    UndoState& undo = *mWindow->GetUndoState();
    // Actions are compared by address: a new one means a new undo step, the same one means that
    // the step was extended.
    const Action* before = undo.GetLastAction();
    PutOnClipboard({.picture = true});
    ASSERT_TRUE(mWindow->PasteMultiMedia());
    const Action* paste = undo.GetLastAction();
    EXPECT_NE(paste, before);
    PutOnClipboard({.files = {u"tune.mp3"_s}});
    ASSERT_TRUE(mWindow->PasteMultiMedia());
    EXPECT_EQ(CurrentMediaType(), MediaType::Sound);
    // The second paste joins the first one's action, so the single undo below goes back to no
    // media at all and not to the picture in between.
    EXPECT_EQ(undo.GetLastAction(), paste);
    ASSERT_TRUE(Choose("EditUndo"));
    EXPECT_EQ(CurrentMediaType(), MediaType::None);
    EXPECT_EQ(undo.GetLastAction(), before);
}

TEST_F(MediaTest, NothingUsableAttachesNothing)
{
    AddQuestions(mWindow, {u"Plain."_s}, AnswerType::Essay);
    const Action* before = mWindow->GetUndoState()->GetLastAction();
    PutOnClipboard({.text = u"words"_s});
    EXPECT_FALSE(mWindow->PasteMultiMedia());
    // A drop returns no result, so whether it was refused is judged by the media, the undo list
    // and the messages after the loop.
    for (const QStringList& files : {QStringList{u"gone.jpg"_s}, QStringList{u"notes.txt"_s}}) {
        std::unique_ptr<QMimeData> drop(Data({.files = files}));
        mWindow->PasteMultiMediaFromDrag(drop.get());
    }
    mWindow->PasteMultiMediaFromDrag(nullptr);
    EXPECT_EQ(CurrentMediaType(), MediaType::None);
    EXPECT_EQ(mWindow->GetUndoState()->GetLastAction(), before);
    // Unusable content is passed over silently; only a file of an accepted type that cannot be
    // added leads to a message.
    EXPECT_TRUE(MessagesShown().isEmpty());
}

// An empty file holds no picture, sound or movie: dropped or pasted, it attaches nothing, the
// question keeps the media it had, and the teacher is told why.
TEST_F(MediaTest, AnEmptyFileAttachesNothingAndIsTold)
{
    AddQuestions(mWindow, {u"Look."_s}, AnswerType::Essay);
    // Gives the question media first, so that a failed attachment which cleared or replaced it
    // would be noticed.
    PutOnClipboard({.files = {u"photo.jpg"_s}});
    ASSERT_TRUE(mWindow->PasteMultiMedia());
    const QString before = CurrentMediaFile();
    const Action* last = mWindow->GetUndoState()->GetLastAction();
    for (const QString& name : {u"empty.jpg"_s, u"empty.png"_s, u"empty.mp3"_s}) {
        SCOPED_TRACE(name.toStdString());
        // Registering the file lets Data find it by name.
        mFiles[name] = WriteFile(name, QByteArray());
        // Starts each round without messages: the drop and the paste give one each, and so exactly
        // two equal ones are expected.
        mDialogs.mShownMessages.clear();
        std::unique_ptr<QMimeData> drop(Data({.files = {name}}));
        mWindow->PasteMultiMediaFromDrag(drop.get());
        PutOnClipboard({.files = {name}});
        mWindow->PasteMultiMedia();
        EXPECT_EQ(CurrentMediaFile(), before);
        EXPECT_EQ(MessagesShown(),
                  QStringList(2, u"The multimedia file \""_s + name + u"\" could not be added to the quiz: it is empty."_s));
    }
    // The failed attempts must leave no undo step behind, not even an empty one.
    EXPECT_EQ(mWindow->GetUndoState()->GetLastAction(), last);
}

TEST_F(MediaTest, APictureThatCannotBeSavedAttachesNothingAndSaysWhy)
{
    // The storage's folder becomes a plain file, so no JPEG can be written into it.
    const QString folder = mQuiz->GetTempStorage()->GetFolder();
    // The folder has to go first, because a file cannot be created under the name of an existing
    // folder. The inner block closes the new file before the paste.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    {
        QFile plain(folder);
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    }
    PutOnClipboard({.picture = true});
    EXPECT_FALSE(mWindow->PasteMultiMedia());
    // PDF data is turned into a JPEG as well, so it runs into the same obstacle as the picture.
    std::unique_ptr<QMimeData> drop(Data({.pdf = true}));
    mWindow->PasteMultiMediaFromDrag(drop.get());
    // At the blank position a successful attachment would have made a question; the failure must
    // not leave an empty one behind.
    EXPECT_EQ(mQuiz->GetQuestionCount(), 0);
    EXPECT_TRUE(mWindow->GetUndoState()->UndoListEmpty());
    EXPECT_FALSE(mWindow->GetDirtyFlag());
    const QString cause = u"The picture could not be copied into the quiz: "_s;
    // One message from the paste and one from the drop. Only the opening is compared, since the
    // cause after it may differ between systems.
    ASSERT_EQ(MessagesShown().size(), 2);
    EXPECT_TRUE(MessagesShown()[0].startsWith(cause)) << MessagesShown()[0].toStdString();
    EXPECT_TRUE(MessagesShown()[1].startsWith(cause));
    // Gives the storage its folder back before the window and the fixture are taken down.
    ASSERT_TRUE(QFile::remove(folder));
    ASSERT_TRUE(QDir().mkpath(folder));
}

// A copy that runs longer than a moment shows the progress window until it ends; a quicker one
// shows nothing. The moment is set far beyond the copy or to nothing, so that no clock decides.
TEST_F(MediaTest, AttachingShowsTheProgressOfACopyThatTakesMoreThanAMoment)
{
    AddQuestions(mWindow, {u"Listen."_s}, AnswerType::Essay);
    // The slash at the end limits the match to items inside the storage folder.
    const QString storage = mQuiz->GetTempStorage()->GetFolder() + u'/';
    const auto progressShown = [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // The class keyword finds the type even where another name in scope hides it.
            if (qobject_cast<class ProgressDialog*>(widget) && widget->isVisible())
                return true;
        }
        return false;
    };
    using std::chrono::milliseconds;
    struct Case { const char* name; milliseconds moment; bool shown; };
    // An hour is never reached by this copy and zero is always passed, so the two cases do not
    // depend on the speed of the machine.
    const Case kCases[] = {{"quick", std::chrono::hours(1), false}, {"slow", milliseconds(0), true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name) + u".mp3"_s;
        mFiles[name] = WriteFile(name, QByteArray(3 << 20, 'm'));
        QList<bool> shownWhileCopying;
        // The hook looks at the screen during writes into the storage, the only time the progress
        // window can be caught. Returning 0 lets the operation go on, as the full size of the copy
        // shows at the end.
        FolderItemExtensions::SetFileOperationHookForTesting(
            [&](FolderItemExtensions::FileOperation operation, const QString& item) {
                if (operation == FolderItemExtensions::FileOperation::Write && item.startsWith(storage))
                    shownWhileCopying.append(progressShown());
                return 0;
            });
        CopyProgressWindow::SetMomentForTesting(c.moment);
        std::unique_ptr<QMimeData> drop(Data({.files = {name}}));
        mWindow->PasteMultiMediaFromDrag(drop.get());
        // Both settings outlive the test and are put back here. The hook also refers to local
        // variables of this round, so it must be gone before they are.
        CopyProgressWindow::SetMomentForTesting(CopyProgressWindow::kMoment);
        FolderItemExtensions::SetFileOperationHookForTesting({});
        // Without this check the quick case would pass even if the hook never saw the copy.
        EXPECT_FALSE(shownWhileCopying.isEmpty());
        // One write that sees the window is enough for the slow case, while the quick one must not
        // see it at all.
        EXPECT_EQ(shownWhileCopying.contains(true), c.shown);
        EXPECT_FALSE(progressShown());
        EXPECT_EQ(QFileInfo(CurrentMediaFile()).size(), 3 << 20);
    }
    EXPECT_TRUE(MessagesShown().isEmpty());
}

TEST_F(MediaTest, DropAttachesItsFileOrItsPdfOrItsPicture)
{
    struct Case { const char* name; Content content; MediaType type; QSize jpegSize; };
    // Sizes tell the sources apart: the PDF page gives 200 by 100, the picture 40 by 30, the file
    // 8 by 8. The last case differs from pasting, where a text file rules out the picture beside
    // it; in a drop the picture is still used.
    const Case kCases[] = {
        {"file before PDF and picture", {.files = {u"tune.mp3"_s}, .picture = true, .pdf = true}, MediaType::Sound, QSize()},
        {"PDF before picture", {.picture = true, .pdf = true}, MediaType::JpegImage, QSize(200, 100)},
        {"picture", {.picture = true}, MediaType::JpegImage, QSize(40, 30)},
        {"first media file after a text file", {.files = {u"notes.txt"_s, u"photo.jpg"_s, u"tune.mp3"_s}},
         MediaType::JpegImage, QSize(8, 8)},
        {"picture beside a text file", {.files = {u"notes.txt"_s}, .picture = true}, MediaType::JpegImage,
         QSize(40, 30)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The position one past the last question is the blank one, so each drop makes a question
        // of its own and does not replace the media of the case before.
        mQuiz->MoveToQuestionAbsolute(mQuiz->GetQuestionCount());
        const int count = mQuiz->GetQuestionCount();
        std::unique_ptr<QMimeData> drop(Data(c.content));
        mWindow->PasteMultiMediaFromDrag(drop.get());
        ASSERT_EQ(mQuiz->GetQuestionCount(), count + 1);
        EXPECT_EQ(CurrentMediaType(), c.type);
        // An invalid size marks the sound case, which has no picture to measure.
        if (c.jpegSize.isValid()) {
            EXPECT_EQ(JpegSize(CurrentMediaFile()), c.jpegSize);
        }
        EXPECT_EQ(mWindow->GetUndoState()->GetNextUndoText(), u"&Undo Add Question Multimedia"_s);
        ASSERT_TRUE(mViewer);
        EXPECT_TRUE(mViewer->isVisible());
    }
}

TEST_F(MediaTest, RefreshKeepsTheViewerHiddenUnlessItHidItself)
{
    ASSERT_TRUE(mViewer); // made, hidden, by the window's first refresh
    EXPECT_FALSE(mViewer->isVisible());
    // Earlier refreshes have already been counted, so the test checks the difference and expects
    // exactly one more.
    const int updates = mViewer->mUpdates;
    mWindow->UpdateMultiMediaViewer();
    EXPECT_EQ(mViewer->mUpdates, updates + 1);
    EXPECT_FALSE(mViewer->isVisible());
    mViewer->mDeactivateHack = true;
    mWindow->UpdateMultiMediaViewer();
    // A viewer that hid itself is brought back by the next refresh, while one hidden for another
    // reason stays hidden.
    EXPECT_TRUE(mViewer->isVisible());
}

} // namespace
