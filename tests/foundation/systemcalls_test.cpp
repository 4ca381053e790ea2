/*
 * Checks Globals functions that deal with the desktop: confirmation boxes, the replace question,
 * painters registered as printers, PDF data turned into pictures, a pixel-exact rectangle and the
 * opening of addresses. Tests of dialogs create a ScriptedDialogService before the call, queue
 * answers where the result matters, then read back what was shown. The OpenURL tests add a
 * FakeURLOpener whose shell text decides how the opener ends. Since that verdict can arrive after
 * OpenURL has returned, they run the event loop with QTest::qWaitFor before looking at the
 * notices.
 */
#include "foundation/systemcalls.h"
#include "foundation/tempfolders.h"
#include "tests/support/fakeapp.h"
#include "tests/support/fakeurlopener.h"
#include "tests/support/heldpipe.h"
#include "tests/support/scripteddialogservice.h"
#include "tests/support/testpdf.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

TEST(ConfirmAction, EmptyCaptionsGiveOkAndCancelWithNoDefault)
{
    ScriptedDialogService dialogs;
    // Answers are used up in order, one per box: Action makes the first call return true, Cancel
    // makes the second return false.
    dialogs.mButtonAnswers.enqueue(DialogService::Button::Action);
    dialogs.mButtonAnswers.enqueue(DialogService::Button::Cancel);
    EXPECT_TRUE(Globals::ConfirmAction(u"Go?"_s, u"Really."_s, QString(), QString()));
    EXPECT_FALSE(Globals::ConfirmAction(u"Go?"_s, u"Really."_s, QString(), QString()));
    // ASSERT rather than EXPECT, because the lines below index the list and must not run when it
    // is too short.
    ASSERT_EQ(dialogs.mShownMessages.size(), 2);
    const DialogService::Message& shown = dialogs.mShownMessages[0];
    EXPECT_EQ(shown.actionCaption, u"OK"_s);
    EXPECT_EQ(shown.cancelCaption, u"Cancel"_s);
    EXPECT_TRUE(shown.noDefaultButton);
    EXPECT_EQ(shown.explanation, u"Really."_s);
}

TEST(WantToReplaceFolderItem, NamesTheKindTheItemAndItsFolder)
{
    ScriptedDialogService dialogs;
    QTemporaryDir dir;
    const QString results = dir.path() + u"/Quizzes/Results"_s;
    // This item exists as a folder and is called one. The file.txt asked about further down is
    // never created, so an item that is not there is called a file.
    ASSERT_TRUE(QDir().mkpath(results));
    dialogs.mButtonAnswers.enqueue(DialogService::Button::Action);
    EXPECT_TRUE(Globals::WantToReplaceFolderItem(results));
    ASSERT_EQ(dialogs.mShownMessages.size(), 1);
    EXPECT_EQ(dialogs.mShownMessages[0].message, u"The folder Results already exists.\nDo you want to replace it?"_s);
    // Only the last name of the parent folder appears, "Quizzes", not its whole path.
    EXPECT_EQ(dialogs.mShownMessages[0].explanation,
              u"A folder with the same name already exists in \"Quizzes\".  "
              u"Replacing it will overwrite its current contents."_s);
    EXPECT_EQ(dialogs.mShownMessages[0].actionCaption, u"Replace"_s);

    dialogs.mButtonAnswers.enqueue(DialogService::Button::Cancel);
    EXPECT_FALSE(Globals::WantToReplaceFolderItem(dir.path() + u"/Quizzes/file.txt"_s));
    EXPECT_TRUE(dialogs.mShownMessages[1].message.startsWith(u"The file file.txt"_s));
}

TEST(WantToReplaceFolderItem, TheTopOfTheVolumeNamesTheFallbackFolderName)
{
    ScriptedDialogService dialogs;
    // No answer is queued and the result is ignored; only the wording matters. The root has no
    // parent whose name could be quoted, so the fallback text stands in for it.
    Globals::WantToReplaceFolderItem(u"/"_s);
    ASSERT_EQ(dialogs.mShownMessages.size(), 1);
    EXPECT_TRUE(dialogs.mShownMessages[0].explanation.contains(u"\"dieser Ordner\""_s));
}

TEST(WantToReplaceFolderItem, NoItemIsAnInternalErrorAndNoQuestion)
{
    ScopedFakeApp app;
    ScriptedDialogService dialogs;
    // A null path must end as a refusal: false is returned and the error is logged, without asking
    // the user about an item that has no name.
    EXPECT_FALSE(Globals::WantToReplaceFolderItem(QString()));
    ASSERT_EQ(app->mErrorMessages.size(), 1);
    EXPECT_TRUE(app->mErrorMessages[0].endsWith(u"FolderItem Nil in WantToReplaceFolderItem"_s));
    EXPECT_TRUE(dialogs.mShownMessages.isEmpty());
}

TEST(PrinterGraphics, RegistrationsAreCountedPerRegistration)
{
    QImage page(4, 4, QImage::Format_RGB32);
    QPainter graphics(&page);
    EXPECT_FALSE(Globals::IsPrinterGraphics(&graphics));
    Globals::RegisterPrinterGraphics(&graphics);
    Globals::RegisterPrinterGraphics(&graphics);
    // Two registrations less one leave a count of one, so the painter still counts as a printer;
    // the next removal brings it to zero.
    Globals::UnRegisterPrinterGraphics(&graphics);
    EXPECT_TRUE(Globals::IsPrinterGraphics(&graphics));
    Globals::UnRegisterPrinterGraphics(&graphics);
    EXPECT_FALSE(Globals::IsPrinterGraphics(&graphics));
    // One removal too many, and a null painter in either call, must be tolerated. Registering null
    // must not make null count as a printer.
    Globals::UnRegisterPrinterGraphics(&graphics);
    Globals::UnRegisterPrinterGraphics(nullptr);
    Globals::RegisterPrinterGraphics(nullptr);
    EXPECT_FALSE(Globals::IsPrinterGraphics(nullptr));
}

TEST(PdfPictures, PdfDataBecomesAPictureOfItsPageSize)
{
    QTemporaryDir dir;
    // Puts the temporary files under this test's own folder, so that the listing below shows
    // nothing left by other tests or programs.
    Globals::SetTemporaryLocationsForTesting(dir.path(), dir.path() + u"/fallback"_s);
    QMimeData mime;
    mime.setData(u"application/pdf"_s, PdfOfPageSize(QSizeF(200, 100)));
    const QImage picture = Globals::GetPDFImageFromDragItem(&mime);
    // A page of 200 by 100 gives 200 by 100 pixels, so the picture is drawn at a scale of one.
    EXPECT_EQ(picture.size(), QSize(200, 100));
    // The temporary file is gone again; the folder holds only the record of its process.
    const QString root = Globals::TemporaryFolderHack();
    EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{u"holder"_s});
    // The locations are global and outlast this test, while dir is deleted at its end, so they
    // must not keep pointing there.
    Globals::SetTemporaryLocationsForTesting(QString(), QString());
}

TEST(PdfPictures, OtherDataGivesNothing)
{
    QMimeData text;
    text.setText(u"not a pdf"_s);
    EXPECT_TRUE(Globals::GetPDFImageFromDragItem(&text).isNull());
    EXPECT_TRUE(Globals::GetPDFImageFromDragItem(nullptr).isNull());
    EXPECT_TRUE(Globals::GetPDFImageFromMacData(QByteArray()).isNull());
    // This data starts like a PDF but cannot be loaded, so a check of the signature alone would
    // not be enough to return a null image.
    EXPECT_TRUE(Globals::GetPDFImageFromMacData("%PDF-1.4 broken").isNull());
}

TEST(DrawRectHack, CoversExactlyTheGivenPixels)
{
    QImage canvas(10, 10, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The inner block destroys the painter, which ends painting on the canvas before its
        // pixels are read.
        QPainter painter(&canvas);
        painter.setPen(Qt::black);
        // From x 2 with width 4 and y 2 with height 3, the rectangle covers columns 2 to 5 and
        // rows 2 to 4. QPainter::drawRect with a one-pixel pen would reach column 6 and row 5,
        // which must stay white here.
        Globals::DrawRectHack(painter, 2, 2, 4, 3);
    }
    EXPECT_EQ(canvas.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_EQ(canvas.pixelColor(5, 4), QColor(Qt::black));
    EXPECT_EQ(canvas.pixelColor(6, 4), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(5, 5), QColor(Qt::white));
}

// Told by a notice, which leaves the keys where the user is typing: the verdict may come long
// after the request.
TEST(OpenURL, AnAddressNoProgramOpenedIsToldAndNamed)
{
    // An empty opener stands for a desktop without xdg-open; otherwise it is the shell text the
    // fake runs. The explanation has to end with named, the plain path or address without
    // percent-encoding.
    struct Case { const char* name; QByteArray opener; QUrl url; QString message; QString named; };
    const QString page = u"/tmp/Veltrane Preview/it's \"mine\"/index.html"_s;
    const QString help = u"https://veltrane.example/help"_s;
    // A real folder, because its address has no trailing slash and so nothing in the text tells it
    // from a page. The X characters are replaced by random ones, hence made.path() in the expected
    // text.
    const QTemporaryDir made(QDir::tempPath() + u"/Web Quiz XXXXXX"_s);
    ASSERT_TRUE(made.isValid());
    const Case cases[] = {
        {"no xdg-open", QByteArray(), QUrl::fromLocalFile(page), u"The page could not be opened."_s, page},
        {"xdg-open fails", "exit 4", QUrl(help), u"The page could not be opened."_s, help},
        {"xdg-open dies", "kill -9 $$", QUrl::fromLocalFile(page), u"The page could not be opened."_s, page},
        {"no file manager", "exit 2", QUrl::fromLocalFile(made.path()), u"The folder could not be opened."_s,
         made.path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the count of exactly one notice is not disturbed by the case
        // before.
        ScriptedDialogService dialogs;
        FakeURLOpener opener(c.opener);
        Globals::OpenURL(c.url);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.mShownNotices.isEmpty(); }, 10000));
        ASSERT_EQ(dialogs.mShownNotices.size(), 1);
        EXPECT_EQ(dialogs.mShownNotices[0].message, c.message);
        EXPECT_TRUE(dialogs.mShownNotices[0].explanation.endsWith(u": "_s + c.named));
        EXPECT_TRUE(dialogs.mShownMessages.isEmpty());
    }
}

// A mail no program started is told as the teacher would write it: not the percent-encoding that
// keeps each value of the link in its field, which the link handed over keeps.
TEST(OpenURL, AMailNoProgramStartedIsToldAsTheTeacherWouldWriteIt)
{
    struct Case { const char* name; QString url; QString told; };
    // In the last case the body holds %26, %23, %25, %0A and %3D, told as &, #, %, a line break
    // and =. The link has to be split into fields before it is decoded: decoded first,
    // "%26body%3Dy" would become a second body field instead of text.
    const Case cases[] = {
        {"address only", u"mailto:help@veltrane.example"_s, u"To: help@veltrane.example"_s},
        {"support request",
         u"mailto:help@veltrane.example?subject=I%20need%20help%20with%20Veltrane%20%28Linux%20v2.5.14%29"_s,
         u"To: help@veltrane.example\nSubject: I need help with Veltrane (Linux v2.5.14)"_s},
        {"error report",
         u"mailto:help@veltrane.example?subject=Error%20In%20Veltrane&body=Failed%20%26%20broken%20%233%20at%20100%25"
         "%0Asubject%3Dx%26body%3Dy"_s,
         u"To: help@veltrane.example\nSubject: Error In Veltrane\n\nFailed & broken #3 at 100%\nsubject=x&body=y"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogService dialogs;
        FakeURLOpener opener("exit 3");
        Globals::OpenURL(QUrl(c.url, QUrl::StrictMode));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.mShownNotices.isEmpty(); }, 10000));
        ASSERT_EQ(dialogs.mShownNotices.size(), 1);
        EXPECT_EQ(dialogs.mShownNotices[0].message, u"The e-mail could not be started."_s);
        const QString told = u"No program of this desktop started it. You can write it by hand:\n"_s + c.told;
        EXPECT_EQ(dialogs.mShownNotices[0].explanation.toStdString(), told.toStdString());
        // The opener still receives the link in its encoded form, as a single argument followed by
        // a line break.
        EXPECT_EQ(opener.Arguments(), c.url + u'\n');
    }
}

// A notice that answers the command before the user did anything else takes the keys, as the
// command's boxes did; one that comes after a key or a click leaves them where they are.
TEST(OpenURL, ANoticeTakesTheKeysOnlyWhenTheUserDidNothingSinceAsking)
{
    struct Case
    {
        const char* name;
        std::function<std::unique_ptr<QEvent>()> input; // null: nothing done
        bool takesKeys;
    };
    // Qt sends ShortcutOverride ahead of a shortcut, and a key the shortcut takes may never arrive
    // as KeyPress, so that event has to count as input too.
    const Case cases[] = {
        {"nothing done", nullptr, true},
        {"a letter typed",
         [] { return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, u"a"_s); }, false},
        {"a key a shortcut took",
         [] { return std::make_unique<QKeyEvent>(QEvent::ShortcutOverride, Qt::Key_S, Qt::ControlModifier); }, false},
        {"a click",
         [] {
             return std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton,
                                                  Qt::LeftButton, Qt::NoModifier);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogService dialogs;
        FakeURLOpener opener("read verdict < \"${0%/*}/verdict\"; exit 1");
        // The pipe has to exist before OpenURL starts the script, or the redirection would fail
        // and the script would not wait.
        HeldPipe verdict(opener.FilePath(u"verdict"_s));
        ASSERT_TRUE(verdict.Made());
        Globals::OpenURL(QUrl(u"https://veltrane.example/help"_s));
        // Recorded arguments prove that the opener is running, so the input below falls between
        // the request and its verdict.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !opener.Arguments().isEmpty(); }, 10000));
        if (c.input) {
            // A bare QObject handles no keys or clicks itself, so the input has to be noticed for
            // the application as a whole, whichever object receives it.
            QObject somewhere;
            const std::unique_ptr<QEvent> input = c.input();
            QCoreApplication::sendEvent(&somewhere, input.get());
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return verdict.LetGo(); }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.mShownNotices.isEmpty(); }, 10000));
        EXPECT_EQ(dialogs.mShownNotices[0].takesKeys, c.takesKeys);
    }
    // Where the desktop has no opener at all, the notice answers the command at once.
    ScriptedDialogService dialogs;
    // Braces are needed: with parentheses this line would declare a function named none.
    FakeURLOpener none{QByteArray()};
    Globals::OpenURL(QUrl(u"https://veltrane.example/help"_s));
    // There is no wait here on purpose: the notice must already be present when OpenURL returns.
    ASSERT_EQ(dialogs.mShownNotices.size(), 1);
    EXPECT_TRUE(dialogs.mShownNotices[0].takesKeys);
}

TEST(OpenURL, TheAddressIsOneArgumentAndAnOpenedOneIsNotTold)
{
    ScriptedDialogService dialogs;
    // Spaces, quotes, a semicolon and $HOME would be split or expanded if the path went through a
    // shell command line; it has to arrive unchanged.
    const QString page = u"/tmp/Veltrane Preview/it's; \"mine\" $HOME/index.html"_s;
    {
        FakeURLOpener opener("exit 0");
        Globals::LaunchHack(page);
        // Waits for the closing line break, since the record could otherwise be read half written.
        ASSERT_TRUE(QTest::qWaitFor([&] { return opener.Arguments().endsWith(u'\n'); }, 10000));
        EXPECT_EQ(opener.Arguments(), page + u'\n');
    }
    // A failure opened after it is the only one told.
    FakeURLOpener failing("exit 1");
    Globals::OpenURL(QUrl(u"https://veltrane.example/forum"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.mShownNotices.isEmpty(); }, 10000));
    // The dialogs object spans both openings, so a count of one also shows that the successful one
    // left no notice.
    ASSERT_EQ(dialogs.mShownNotices.size(), 1);
    EXPECT_TRUE(dialogs.mShownNotices[0].explanation.endsWith(u"forum"_s));
}
