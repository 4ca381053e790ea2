// Document windows, the Window menu, the floating windows, closing and quitting.
#include "tests/support/applicationfixture.h"

#include "app/app.h"
#include "app/documentwindow.h"
#include "app/menuaccessors.h"
#include "app/menurouter.h"
#include "app/splash.h"
#include "docwindow/mainwindow.h"
#include "app/windowmenuitem.h"
#include "prefs/prefs.h"

#include "foundation/filefailure.h"
#include "foundation/qtdialogservice.h"
#include "foundation/tempfolders.h"
#include "spellcheck/cocoaspellingpanel.h"
#include "spellcheck/spellingpanel.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The tests compare the Window menu as strings of the form "key:title", such as "2:Untitled Quiz
// 2". A window without a key has nothing before the colon.
class WindowsTest : public ApplicationFixture
{
protected:
    // Closes the document window named so, answering no question.
    void CloseWindow(const QString& name)
    {
        // Stops at the first window of that name, which may be gone once its deletion has been
        // delivered.
        for (DocumentWindow* window : App().DocumentWindowsFrontToBack()) {
            if (window->GetCoreWindowName() == name) {
                window->GetWindow()->close();
                // Closing only posts the deletion; delivering it here lets the caller go on with
                // the window really gone.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return;
            }
        }
        // Reports a misspelt name as a failure but lets the test go on.
        ADD_FAILURE() << "no window " << name.toStdString();
    }
};

TEST_F(WindowsTest, StartUpOpensOneUntitledWindowOnKeyOne)
{
    OpenApp();
    // The first untitled window carries no number; counting in the title starts with 2.
    EXPECT_EQ(WindowMenuEntries(), QStringList({u"1:Untitled Quiz"_s}));
    App().HandleNew();
    EXPECT_EQ(WindowMenuEntries(), QStringList({u"1:Untitled Quiz"_s, u"2:Untitled Quiz 2"_s}));
}

TEST_F(WindowsTest, StartUpGoesOnInTheFallbackFolderHoweverLongItsMessageStaysUp)
{
    // Another user's link stands where this user's private temporary root would go.
    const QString parent = TempPath(u"tmp"_s);
    ASSERT_TRUE(QDir().mkpath(parent));
    // QFile::link takes the target first, so the second path, with a name such as veltrane-1000,
    // becomes the link.
    ASSERT_TRUE(QFile::link(TempPath(u"elsewhere"_s), parent + u"/veltrane-"_s + QString::number(::getuid())));
    // Has to be set before OpenApp(), since the message comes up while the application starts.
    Globals::SetTemporaryLocationsForTesting(parent, TempPath(u"fallback"_s));
    Globals::ResetFallbackMessageForTesting();
    // Restores the locations on every way out of the test, including an early return from a failed
    // ASSERT.
    struct Restore { ~Restore() { Globals::SetTemporaryLocationsForTesting(QString(), QString()); } } restore;

    // The teacher reads the message for longer than the splash stays up.
    bool splashClosedWhileShown = false;
    // Called while a message is up. Messages about anything else return at once, so only the
    // fallback message is held open.
    mDialogs.mWhileMessageShown = [&](const DialogService::Message& message) {
        if (!message.message.contains(u"fallback location"_s))
            return;
        const QPointer<class Splash> splash = Splash();
        // The wait runs the event loop, so the splash's timer can fire while the message is still
        // up. The bound of 5000 ms is well over the 1200 ms the splash stays.
        splashClosedWhileShown = QTest::qWaitFor([&] { return splash.isNull(); }, 5000);
    };
    OpenApp();

    EXPECT_TRUE(splashClosedWhileShown);
    // One message and one untitled window: start-up told the user once and went on to its normal
    // end.
    EXPECT_EQ(MessagesShown().size(), 1);
    EXPECT_EQ(WindowMenuEntries(), QStringList({u"1:Untitled Quiz"_s}));
    EXPECT_TRUE(Globals::TemporaryFolderHack().startsWith(TempPath(u"fallback/"_s)));
}

TEST_F(WindowsTest, NewDocumentWindowsOpenStaggeredWhollyOnTheScreen)
{
    OpenApp();
    QWidget* first = App().GetTopMainWindow()->GetWindow();
    const QRect area = first->screen()->availableGeometry();
    // The whole frame has to fit, title bar included, not only the contents.
    EXPECT_TRUE(area.contains(first->frameGeometry()));
    QWidget* second = App().HandleNew()->GetWindow();
    // Each new window opens 22 pixels to the right of and 22 below the one before it.
    EXPECT_EQ(second->frameGeometry().topLeft(), first->frameGeometry().topLeft() + QPoint(22, 22));

    // After a window in the screen's bottom right corner the next one starts again at the top.
    second->move(area.right() + 1 - second->frameGeometry().width(),
                 area.bottom() + 1 - second->frameGeometry().height());
    // QRect's right() and bottom() name the last pixel inside, so the + 1 above puts the second
    // frame flush against both edges. Another step of 22 would leave the screen.
    QWidget* third = App().HandleNew()->GetWindow();
    EXPECT_TRUE(area.contains(third->frameGeometry()));
    EXPECT_EQ(third->frameGeometry().topLeft(), first->frameGeometry().topLeft());
}

TEST_F(WindowsTest, ADocumentNamedAtLaunchFillsTheFirstWindow)
{
    OpenApp();
    const QString file = WriteFile(QStringLiteral("Launch.vtd"),
                                   "<VeltraneDoc version=\"2.5.14\"><QuizName>L</QuizName></VeltraneDoc>");
    // The untitled window from the start takes the document, so no second window opens.
    App().Event_OpenDocument(file);
    // The entry follows the window's new name when the menu is next brought up to date.
    MenuRouter::Instance().UpdateMenus();
    EXPECT_EQ(WindowMenuEntries(), QStringList({u"1:Launch (Veltrane 2.5.14)"_s}));
}

TEST_F(WindowsTest, EachDecryptEmailOpensAResultsWindowOfItsOwn)
{
    OpenApp();
    EXPECT_TRUE(Choose("FileDecipherEmail"));
    EXPECT_TRUE(Choose("FileDecipherEmail"));
    // Results windows share one title without a number; only their keys differ.
    EXPECT_EQ(WindowMenuEntries(), QStringList({u"1:Untitled Quiz"_s, u"2:Decrypt Email"_s, u"3:Decrypt Email"_s}));
    App().GetTopDocumentWindow()->close();
    EXPECT_EQ(WindowMenuEntries(), QStringList({u"1:Untitled Quiz"_s, u"2:Decrypt Email"_s}));
}

TEST_F(WindowsTest, NamesAndKeysFreedByAClosedWindowAreTakenAgain)
{
    OpenApp();
    // With the window from the start this makes five.
    for (int i = 0; i < 4; ++i)
        App().HandleNew();
    CloseWindow(QStringLiteral("Untitled Quiz 3"));
    // The windows that remain keep their numbers and keys instead of moving up.
    EXPECT_EQ(WindowMenuEntries(), QStringList({u"1:Untitled Quiz"_s, u"2:Untitled Quiz 2"_s, u"4:Untitled Quiz 4"_s,
                                                u"5:Untitled Quiz 5"_s}));
    App().HandleNew();
    // The lowest free number and the lowest free key are both 3, and the new entry goes to its
    // place by key, at index 2.
    EXPECT_EQ(WindowMenuEntries()[2], QStringLiteral("3:Untitled Quiz 3"));
}

TEST_F(WindowsTest, ATenthWindowGetsNoKeyAndGoesLast)
{
    OpenApp();
    // With the window from the start this makes ten, one more than the keys 1 to 9.
    for (int i = 0; i < 9; ++i)
        App().HandleNew();
    QStringList entries = WindowMenuEntries();
    ASSERT_EQ(entries.size(), 10);
    EXPECT_EQ(entries.last(), QStringLiteral(":Untitled Quiz 10"));
    CloseWindow(QStringLiteral("Untitled Quiz 4"));
    App().HandleNew();
    entries = WindowMenuEntries();
    // The freed key 4 goes to the new window. The window without a key does not inherit it and
    // stays last.
    EXPECT_EQ(entries[3], QStringLiteral("4:Untitled Quiz 4"));
    EXPECT_EQ(entries.last(), QStringLiteral(":Untitled Quiz 10"));
}

TEST_F(WindowsTest, AResultsWindowTakesAKeyAndDocumentWindowsSkipIt)
{
    OpenApp();
    EXPECT_TRUE(Choose("FileDecipherEmail"));
    App().HandleNew();
    // The results window holds key 2, so the second document gets key 3, while its title counts
    // documents only and says 2.
    EXPECT_EQ(WindowMenuEntries(), QStringList({u"1:Untitled Quiz"_s, u"2:Decrypt Email"_s, u"3:Untitled Quiz 2"_s}));
    // The results window is listed in the menu but is not counted among the document windows.
    EXPECT_EQ(App().DocumentWindowsFrontToBack().size(), 2);
}

TEST_F(WindowsTest, EntriesBringTheirWindowForwardAndFollowItsTitle)
{
    OpenApp();
    // The splash is modal: keys reach the documents once it has gone.
    Splash()->close();
    DocumentWindow* first = App().GetTopMainWindow();
    DocumentWindow* second = App().HandleNew();
    EXPECT_EQ(App().GetTopMainWindow(), second);
    // Shortcuts are delivered to the active window, so the key must wait until this one is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(second->GetWindow()));
    // Ctrl+1 reaches the first window's entry from the second window.
    QTest::keyClick(second->GetWindow(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(App().GetTopMainWindow(), first);

    first->SetWindowName(QStringLiteral("Biology & Chemistry"));
    MenuRouter::Instance().UpdateMenus();
    const QStringList entries = WindowMenuEntries();
    // The ampersand is doubled because Qt would take a single one as a mnemonic mark.
    EXPECT_EQ(entries[0], QStringLiteral("1:Biology && Chemistry"));
    // The menu holds other actions as well, and the cast picks out the window entries. Just the
    // entry whose Tag() is the front window may be checked.
    for (QAction* action : WindowMenu()->actions()) {
        if (auto* entry = qobject_cast<WindowMenuItem*>(action)) {
            EXPECT_EQ(entry->isChecked(), entry->Tag() == first->GetWindow()) << entry->text().toStdString();
        }
    }

    // A floating window in front leaves the check on the document behind it.
    App().BringToFront(App().GetFontWindow(true));
    EXPECT_EQ(App().GetTopDocumentWindow(), first->GetWindow());
}

TEST_F(WindowsTest, FloatingWindowsArePlacedBesideTheFrontDocumentWhenFirstShown)
{
    // Without a document window the floating window keeps its own place.
    QWidget* fonts = App().GetFontWindow(false);
    // The window is made once and handed out again; the argument false leaves it hidden.
    EXPECT_EQ(fonts, App().GetFontWindow(false));
    EXPECT_FALSE(fonts->isVisible());
    // Deleting it directly, not closing it, is what makes the application forget it.
    delete fonts;
    EXPECT_FALSE(App().FontWindowExists());

    OpenApp();
    QWidget* document = App().GetTopMainWindow()->GetWindow();
    // Made hidden before the document window has its place, as when a document is named at start.
    fonts = App().GetFontWindow(false);
    QWidget* viewer = App().GetMultiMediaViewer(false);
    // Partly off the small test screen's left edge, so that there is room on its right.
    document->setGeometry(-300, 50, 640, 377);
    EXPECT_EQ(App().GetFontWindow(true), fonts);
    // The gap is 5 pixels: beside a document at x -300 that is 640 wide, the window goes to 345.
    EXPECT_EQ(fonts->x(), document->x() + document->width() + 5);
    EXPECT_EQ(fonts->y(), document->y());
    EXPECT_EQ(App().GetMultiMediaViewer(true), viewer);
    // The font window lines up with the document's top, the media viewer with its bottom.
    EXPECT_EQ(viewer->y() + viewer->height(), document->y() + document->height());
    EXPECT_EQ(viewer->x(), document->x() + document->width() + 5);

    // The close box only hides them; shown again, they stay where they were placed.
    const QPoint fontsPlaced = fonts->pos();
    const QPoint viewerPlaced = viewer->pos();
    // The document moves away first, so a window placed anew would show up at a different
    // position.
    document->move(300, 300);
    fonts->close();
    viewer->close();
    EXPECT_TRUE(App().FontWindowExists());
    EXPECT_TRUE(App().MultiMediaViewerExists());
    EXPECT_FALSE(fonts->isVisible());
    EXPECT_EQ(App().GetFontWindow(true)->pos(), fontsPlaced);
    EXPECT_EQ(App().GetMultiMediaViewer(true)->pos(), viewerPlaced);
    // The viewer is not the font window, so this call must leave the font window in place.
    App().RemoveFontWindow(viewer);
    EXPECT_TRUE(App().FontWindowExists());
}

TEST_F(WindowsTest, WindowsPlacedBesideOrOverADocumentAtTheScreensEdgeStayOnTheScreen)
{
    OpenApp();
    // DocumentWindow is not enough here: the test needs the widget's own geometry and the quiz
    // settings command, which MainWindow has.
    auto* document = dynamic_cast<MainWindow*>(App().GetTopMainWindow());
    ASSERT_TRUE(document);
    const QRect area = document->screen()->availableGeometry();
    // At the right edge: the floating windows keep their side's top or bottom and move in.
    document->move(area.right() + 1 - document->frameGeometry().width(), area.top() + 40);
    QWidget* fonts = App().GetFontWindow(true);
    QWidget* viewer = App().GetMultiMediaViewer(true);
    // Only the horizontal position gives way at the edge; the shared top and bottom lines are
    // kept.
    EXPECT_EQ(fonts->y(), document->y());
    EXPECT_EQ(viewer->geometry().bottom(), document->geometry().bottom());
    // Half off the bottom left corner: the quiz settings window is not centred over it.
    document->move(area.left() - document->width() / 2, area.bottom() - 100);
    document->HandleShowQuizSettings();
    // The command does not hand back the window it opens, so the window is looked up by the end of
    // its title among the visible ones.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto settings = std::find_if(windows.begin(), windows.end(), [](const QWidget* window) {
        return window->isVisible() && window->windowTitle().endsWith(u"Quiz Settings"_s);
    });
    // Must stop the test here, as the iterator is dereferenced just below.
    ASSERT_NE(settings, windows.end());
    for (QWidget* window : {fonts, viewer, *settings}) {
        EXPECT_TRUE(area.contains(window->frameGeometry())) << window->windowTitle().toStdString();
    }
}

TEST_F(WindowsTest, TheSaveQuestionHidesTheFloatingWindowsUntilItIsAnswered)
{
    OpenApp();
    // The splash is a modal dialog too: the floating windows would wait for it as well.
    Splash()->close();
    DocumentWindow* document = App().GetTopMainWindow();
    // One floating window is shown and one is made but left hidden, so the test can tell restoring
    // from showing everything.
    QWidget* fonts = App().GetFontWindow(true);
    QWidget* viewer = App().GetMultiMediaViewer(false);
    CocoaSpellingPanel::Initialize();
    CocoaSpellingPanel::Show();
    ASSERT_TRUE(CocoaSpellingPanel::Visible());
    // Without unsaved changes, closing would ask nothing.
    document->SetDirtyFlag();

    bool hiddenWhileAsked = false;
    QTimer answerer;
    // close() does not return while the question is up, so the answer has to come from a timer
    // that runs inside the box's event loop. It looks every 10 ms until a message box is the
    // active modal window.
    answerer.callOnTimeout([&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Stopped before the answer, so no further tick acts on a box that is already closing.
            answerer.stop();
            hiddenWhileAsked = !fonts->isVisible() && !CocoaSpellingPanel::Visible();
            // Rejecting the box counts as Cancel, which is why close() returns false below.
            box->reject();
        }
    });
    answerer.start(10);
    // The scripted dialogs open no real box, so the Qt service stands in for the length of this
    // one question.
    QtDialogService boxes;
    SetDialogs(&boxes);
    const bool closed = document->GetWindow()->close();
    // Put back before any check, because boxes is a local object and must not stay in use after
    // the test.
    SetDialogs(&mDialogs);

    EXPECT_FALSE(closed);
    EXPECT_TRUE(hiddenWhileAsked);
    EXPECT_TRUE(fonts->isVisible());
    EXPECT_TRUE(CocoaSpellingPanel::Visible());
    EXPECT_FALSE(viewer->isVisible()) << "a floating window hidden before stays hidden";
    CocoaSpellingPanel::Close();
}

// A document window whose save is scripted.
class SavingWindow : public MainWindow
{
public:
    using MainWindow::MainWindow;
    // Writes nothing: it records the folder it was given and returns the scripted result.
    bool HandleSave(const QString& folder) override
    {
        mSavedInto.append(folder);
        return mSaves;
    }
    // Static, because the application makes the windows through a factory and the test has to
    // script and read them without holding the one that is asked.
    static inline bool mSaves = true;
    static inline QStringList mSavedInto;
};

TEST_F(WindowsTest, ClosingAChangedWindowAsksAndActsOnTheAnswer)
{
    AppParts parts = RunParts();
    // The document parts are copied into the lambda once, and each call makes a new window from
    // that copy.
    parts.makeDocumentWindow = [document = DocumentParts()] { return new SavingWindow(document); };
    SavingWindow::mSavedInto.clear();
    OpenApp(parts);
    App().HandleNew(); // keeps the application running when one window goes
    struct Case { DialogService::Button answer; bool saves; bool closes; int saveCalls; };
    // Cancel keeps the window and saves nothing. Action saves, and closes only if the save
    // succeeded. Alternate closes without saving.
    const Case kCases[] = {
        {DialogService::Button::Cancel, true, false, 0},
        {DialogService::Button::Action, false, false, 1},
        {DialogService::Button::Action, true, true, 1},
        {DialogService::Button::Alternate, true, true, 0},
    };
    for (const Case& c : kCases) {
        DocumentWindow* window = App().HandleNew();
        // Becomes null when the window is deleted, which shows afterwards whether window may still
        // be used.
        QPointer<QMainWindow> widget = window->GetWindow();
        window->SetDirtyFlag();
        SavingWindow::mSaves = c.saves;
        // Cleared for every case, so its size is the number of saves of this case alone.
        SavingWindow::mSavedInto.clear();
        mDialogs.mButtonAnswers.enqueue(c.answer);
        // The list of messages grows over all cases, so each one compares with its own starting
        // count.
        const qsizetype asked = mDialogs.mShownMessages.size();
        EXPECT_EQ(widget->close(), c.closes);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(mDialogs.mShownMessages.size(), asked + 1);
        const DialogService::Message& question = mDialogs.mShownMessages.last();
        EXPECT_EQ(question.message, QStringLiteral("Do you want to save changes to the document before closing?"));
        EXPECT_EQ(question.explanation, QStringLiteral("If you don't save, your changes will be lost."));
        EXPECT_EQ(question.alternateCaption, QStringLiteral("&Don't Save"));
        EXPECT_EQ(SavingWindow::mSavedInto.size(), c.saveCalls);
        // The widget is gone exactly when the close went through.
        EXPECT_EQ(widget.isNull(), c.closes);
        if (widget) {
            // After a cancel or a failed save the document still counts as changed, so the next
            // close asks again.
            EXPECT_TRUE(window->GetDirtyFlag());
        }
    }
    // A clean window closes without a question.
    const qsizetype asked = mDialogs.mShownMessages.size();
    App().HandleNew()->GetWindow()->close();
    EXPECT_EQ(mDialogs.mShownMessages.size(), asked);
}

TEST_F(WindowsTest, QuitClosesFrontToBackAndStopsAtCancel)
{
    // A process that died an hour ago and more left its temporary folder; the start removes it.
    const QString temporary = Globals::TemporaryFolderHack();
    // Placed beside this process's own temporary folder, where the start looks for folders of
    // earlier runs.
    const QString leftover = QFileInfo(temporary).absolutePath() + QStringLiteral("/run-left-by-a-dead-process");
    ASSERT_TRUE(QDir().mkpath(leftover + QStringLiteral("/VeltraneTemp1")));
    // 7200 seconds are two hours, past the one hour after which a leftover is removed.
    const struct timespec longAgo = {::time(nullptr) - 7200, 0};
    const struct timespec times[2] = {longAgo, longAgo};
    // Has to come after mkpath(), since making a subfolder would set the folder's modification
    // time back to now.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(leftover).constData(), times, 0), 0);
    OpenApp();
    EXPECT_FALSE(QFileInfo::exists(leftover));
    FileFailure failure;
    // Gives the quit at the end of the test something to remove from the temporary folder.
    ASSERT_FALSE(Globals::MakeTempSubFolder(failure).isEmpty());
    DocumentWindow* back = App().GetTopMainWindow();
    DocumentWindow* front = App().HandleNew();
    back->SetDirtyFlag();
    front->SetDirtyFlag();
    // The front window is asked first and closes without saving; the cancel then goes to the
    // window behind it.
    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Alternate);
    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Cancel);
    EXPECT_FALSE(App().QuitApplication());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Windows closed before the cancel stay closed; only the one that was cancelled remains.
    EXPECT_EQ(App().DocumentWindowsFrontToBack(), QList<DocumentWindow*>({back}));
    // A cancelled quit must clear the flag again, so the application carries on as before.
    EXPECT_FALSE(App().mIsQuitting);

    // The remaining window still has its changes, so the second quit asks once more.
    mDialogs.mButtonAnswers.enqueue(DialogService::Button::Alternate);
    EXPECT_TRUE(Choose("FileQuit"));
    EXPECT_TRUE(App().mIsQuitting);
    // Quitting has stored the list of recent files in the preferences.
    EXPECT_TRUE(Prefs::HasKey(QStringLiteral("RecentItems")));
    // A normal quit leaves no temporary folder behind.
    EXPECT_FALSE(QFileInfo::exists(temporary));
}

TEST_F(WindowsTest, ClosingTheLastWindowQuitsAndClosesTheSpellingPanel)
{
    int panelCloses = 0;
    AppParts parts = RunParts();
    // The counter stands in for the real panel, which this test never opens.
    parts.closeSpellingPanel = [&panelCloses] { ++panelCloses; };
    OpenApp(parts);
    App().GetTopMainWindow()->GetWindow()->close();
    // The panel is closed by the time close() returns, while quitting may need the event loop,
    // hence the wait below.
    EXPECT_EQ(panelCloses, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return App().mIsQuitting; }, 2000));
}

TEST_F(WindowsTest, MinimizeAndZoomActOnTheFrontDocument)
{
    OpenApp();
    QWidget* window = App().GetTopDocumentWindow();
    // Zoom comes first, while the window is still on the screen; minimizing takes it away.
    EXPECT_TRUE(Choose("WindowZoom"));
    EXPECT_TRUE(window->isMaximized());
    EXPECT_TRUE(Choose("WindowMinimize"));
    EXPECT_TRUE(window->isMinimized());
}

TEST_F(WindowsTest, CloseInAFloatingWindowClosesThatWindowOnly)
{
    OpenApp();
    Splash()->close();
    auto* document = dynamic_cast<MainWindow*>(App().GetTopMainWindow());
    ASSERT_TRUE(document);
    // Closing the document would ask about its changes first.
    document->SetDirtyFlag();
    document->HandleShowQuizSettings();
    // A QPointer, because a window may be deleted by its close rather than hidden.
    QPointer<QWidget> settings;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowTitle().endsWith(u"Quiz Settings"_s))
            settings = window;
    }
    ASSERT_TRUE(settings);
    CocoaSpellingPanel::Initialize();
    CocoaSpellingPanel::Show();
    // All four windows are open before the first is closed, so each case also runs with others
    // around it.
    const struct { const char* name; QPointer<QWidget> window; } kCases[] = {
        {"Quiz Settings", settings},
        {"Fonts", App().GetFontWindow(true)},
        {"media viewer", App().GetMultiMediaViewer(true)},
        {"spelling panel", CocoaSpellingPanel::Window()},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.window);
        App().BringToFront(c.window);
        // Ctrl+W acts on the active window, so the key must not be sent before this one is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.window));
        // A window without a focus widget gets the key itself.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : c.window.data(), Qt::Key_W, Qt::ControlModifier);
        // Deleted and hidden both count as closed.
        EXPECT_TRUE(!c.window || !c.window->isVisible());
        EXPECT_TRUE(document->isVisible());
    }
    EXPECT_EQ(App().DocumentWindowsFrontToBack().size(), 1);
    // The changed document would have asked before closing, so no message means the command never
    // reached it.
    EXPECT_TRUE(MessagesShown().isEmpty());
}

} // namespace
