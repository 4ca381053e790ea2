#include "app/app.h"

#include "app/documentframe.h"
#include "app/documentwindow.h"
#include "app/mainmenubar.h"
#include "app/maskedimage.h"
#include "app/menurouter.h"
#include "app/recentitemmenu.h"
#include "app/resourcefiles.h"
#include "app/runtimeexception.h"
#include "app/splash.h"
#include "foundation/cutshortsaves.h"
#include "foundation/eventsuppressor.h"
#include "foundation/filetypes.h"
#include "foundation/floaterhider.h"
#include "foundation/qtdialogservice.h"
#include "foundation/systemcalls.h"
#include "foundation/tempfolders.h"
#include "foundation/versioncontent.h"
#include "markup/tea.h"
#include "model/appquizsettings.h"
#include "platform/revealinfinder.h"
#include "prefs/prefs.h"
#include "prefs/quizsettings.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

bool IsTrackedWindowType(const QWidget* widget)
{
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool || type == Qt::Sheet;
}

// A modeless window over another one (a notice over its document window) is never the window
// that commands go to, shown or clicked: they stay with the window it belongs to.
QWidget* WindowTakingCommands(QWidget* window)
{
    while (window->windowType() != Qt::Tool && !window->isModal() && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

} // namespace

App::App(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // Closing the last document or results window quits through QuitWhenNoWindowsLeft,
    // after the preferences are saved; floating windows never keep the application alive.
    setQuitOnLastWindowClosed(false);
    SetCoreApp(this);
    // Controls may be refreshed before the run opens (a window made early); they find the
    // suppressor already there.
    mOwnedEventSuppressor = std::make_unique<EventSuppressor>();
    mEventSuppressor = mOwnedEventSuppressor.get();
    mDialogService = std::make_unique<QtDialogService>();
    SetDialogs(mDialogService.get());
    // What a save cut short left is judged to hold a quiz by the reading the open does.
    VersionContent::SetQuizReading(&App::QuizOfPackage);
    mFloaterHider = std::make_unique<FloaterHider>();
}

App::~App()
{
    RecentItemMenu::ClearItems();
    DeleteMainMenuBar();
    AppQuizSettings::Register(nullptr);
    VersionContent::SetQuizReading({});
    SetDialogs(nullptr);
    SetCoreApp(nullptr);
}

class App& App()
{
    return *static_cast<class App*>(QCoreApplication::instance());
}

void App::Startup()
{
    InitFileTypes();
    MainMenuBar();
    ApplicationAddMenuHandlers();
}

void App::InitFileTypes()
{
    VeltraneTypes::Initialize();
    VeltraneLiveTypes::Initialize();
    MultimediaFileTypes::Initialize();
    QuickTimeImageFormats::Initialize();
    OSXImageFormats::Initialize();
}

void App::Event_Open()
{
    Globals::RemoveLeftoverTemporaryFolders();
    InitRevealFileTimer();
    mEncryptionKeyLength = 2;
    TEA::SetMaxDecipherKeyLengthAllowed(2);
    mIconMovieCamera = MaskedImage(MovieCameraImage(), MovieCameraMask());
    mIconMouse = MaskedImage(MouseImage(), MouseMask());
    RegisterPhoneticDictSource();
    LoadPreferences();
    Prefs::AddPrefListener(this);
    // Held by a guarded pointer: the splash closes itself on its timer, also while a message
    // that the first window brings up (such as the temporary folder's fallback) waits for the
    // teacher.
    const QPointer<class Splash> splash = Splash();
    splash->ShowSplash();
    HandleNew();
    // The splash stays in front of the first window until it closes itself.
    if (splash) {
        splash->raise();
        splash->activateWindow();
    }
    mAppInited = true;
    // What saves cut short by the last end of the program left, settled once the start is over.
    CutShortSaves::SettleInBackground(this);
}

void App::Event_OpenDocument(const QString& item)
{
    HandleOpen(item);
}

void App::Event_Activate()
{
    if (mAppInited && mMainWindows.isEmpty() && !mIsQuitting)
        HandleNew();
}

void App::Event_Close()
{
    Prefs::RemovePrefListener(this);
    SavePreferences();
    // The windows are closed: nothing uses the temporary folder any more.
    Globals::RemoveOwnTemporaryFolders();
    mIsQuitting = true;
}

bool App::QuitApplication()
{
    if (mIsQuitting)
        return true;
    mQuitting = true;
    for (QWidget* window : WindowsFrontToBack()) {
        if (!window->isVisible() && !dynamic_cast<DocumentWindow*>(window))
            continue;
        if (!HasDocumentFrame(window))
            continue;
        if (!window->close()) {
            mQuitting = false;
            return false;
        }
    }
    mQuitting = false;
    Event_Close();
    quit();
    return true;
}

void App::QuitWhenNoWindowsLeft()
{
    if (!mAppInited || mQuitting || mIsQuitting || HasDocumentOrResultsWindows())
        return;
    // Let the closing window finish its close first.
    QTimer::singleShot(0, this, [this] {
        if (mIsQuitting || HasDocumentOrResultsWindows())
            return;
        Event_Close();
        quit();
    });
}

void App::InitRevealFileTimer()
{
    if (mRevealFileTimer)
        return;
    mRevealFileTimer = new QTimer(this);
    mRevealFileTimer->setSingleShot(true);
    mRevealFileTimer->setInterval(100);
    connect(mRevealFileTimer, &QTimer::timeout, this, [this] {
        if (!mRevealFileItem.isEmpty())
            RevealInFinder({mRevealFileItem}, Globals::OpenURL);
    });
}

void App::RevealFileInFinder(const QString& path)
{
    InitRevealFileTimer();
    mRevealFileItem = path;
    mRevealFileTimer->start();
}

bool App::event(QEvent* event)
{
    if (event->type() == QEvent::ApplicationActivate)
        Event_Activate();
    return QApplication::event(event);
}

bool App::notify(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowActivate || type == QEvent::Show) {
        if (receiver->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(receiver);
            if (widget->isWindow() && IsTrackedWindowType(widget))
                NoteWindowInFront(WindowTakingCommands(widget));
        }
    } else if (type == QEvent::ShortcutOverride) {
        // A shortcut about to fire sees the same enabled items as an opened menu.
        MenuRouter::Instance().UpdateMenus();
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportException(std::current_exception());
    }
    return false;
}

void App::NoteWindowInFront(QWidget* window)
{
    mWindowOrder.removeIf([](const QPointer<QWidget>& entry) { return entry.isNull(); });
    for (qsizetype i = 0; i < mWindowOrder.size(); ++i) {
        if (mWindowOrder[i] == window) {
            if (i != 0)
                mWindowOrder.move(i, 0);
            return;
        }
    }
    mWindowOrder.prepend(window);
}

QList<QWidget*> App::WindowsFrontToBack() const
{
    QList<QWidget*> windows;
    windows.reserve(mWindowOrder.size());
    for (const QPointer<QWidget>& window : mWindowOrder) {
        if (window)
            windows.append(window);
    }
    return windows;
}

QWidget* App::GetFrontWindow() const
{
    for (const QPointer<QWidget>& window : mWindowOrder) {
        if (window && window->isVisible() && window->windowType() != Qt::Tool)
            return window;
    }
    return nullptr;
}

void App::BringToFront(QWidget* window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
    NoteWindowInFront(window);
}
