/*
 * Gives each test its own run of the one shared application object. SetUp prepares settings, parts
 * and URL catching but does not open the application; a test or a derived fixture calls OpenApp
 * for that. Menu helpers then drive the run through MenuRouter, while links end up in mOpenedUrls
 * and dialogs in mDialogs. TearDown lets AppTestAccess::EndRun close and delete the windows first,
 * while those catchers are still in place, and removes the catchers afterwards.
 */
#include "tests/support/appfixture.h"

#include "app/app.h"
#include "app/documentwindow.h"
#include "app/mainmenubar.h"
#include "app/menurouter.h"
#include "app/recentitemmenu.h"
#include "app/resourcefiles.h"
#include "app/windowmenuitem.h"
#include "app/windowparent.h"
#include "foundation/dialogservice.h"
#include "foundation/systemcalls.h"
#include "app/menuaccessors.h"
#include "model/appquizsettings.h"
#include "prefs/prefs.h"
#include "prefs/quizsettings.h"
#include "tests/support/floatingtestwindow.h"
#include "tests/support/testdocumentwindow.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QTest>

namespace {

class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // The list is borrowed from the fixture, so the catcher has to be gone before the fixture is.
    explicit UrlCatcher(QList<QUrl>* urls) : mUrls(urls) {}

public slots:
    void Open(const QUrl& url) { mUrls->append(url); }

private:
    QList<QUrl>* mUrls;
};

UrlCatcher* gCatcher = nullptr;

} // namespace

void AppFixture::SetUp()
{
    ASSERT_TRUE(mTemp.isValid());
    QDir(mTemp.path()).mkpath(QStringLiteral("config"));
    Prefs::ResetModule(TempPath(QStringLiteral("config")));
    // RunParts is virtual and SetUp runs after construction, so a derived fixture's parts are the
    // ones used here.
    App().SetParts(RunParts());
    SetResourcesFolderForTesting(QStringLiteral(VELTRANE_RESOURCES_PATH));
    gCatcher = new UrlCatcher(&mOpenedUrls);
    // Qt finds the handler by its name, "Open", through the meta-object, which is why UrlCatcher
    // needs Q_OBJECT and a slot.
    for (const char* scheme : {"mailto", "http", "https", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), gCatcher, "Open");
    Globals::SetURLOpenerForTesting([this](const QUrl& url) { mOpenedUrls.append(url); });
}

void AppFixture::TearDown()
{
    AppTestAccess::EndRun();
    Globals::SetURLOpenerForTesting({});
    for (const char* scheme : {"mailto", "http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    // Deleted after the schemes are unset, so QDesktopServices never holds a handler that is gone.
    delete gCatcher;
    gCatcher = nullptr;
}

void AppFixture::OpenApp()
{
    App().Event_Open();
}

void AppFixture::OpenApp(AppParts parts)
{
    App().SetParts(std::move(parts));
    OpenApp();
}

AppParts AppFixture::RunParts()
{
    AppParts parts;
    parts.makeDocumentWindow = [] { return new TestDocumentWindow; };
    parts.makeFontWindow = [] {
        return new FloatingTestWindow(QStringLiteral("Fonts"), 200, 300, [] { App().ClosingFontWindow(); });
    };
    parts.makeMultimediaViewer = [] {
        return new FloatingTestWindow(QStringLiteral("Multimedia"), 200, 180, [] { App().ClosingMultiMediaViewer(); });
    };
    // The parent is told from the window's destruction, which WA_DeleteOnClose brings about after
    // a close. The pointer it gets then serves to identify the window, not to use it.
    parts.makeQuizSettingsWindow = [](QuizSettings&, WindowParent* parent) {
        auto* window = new QWidget(nullptr, Qt::Tool);
        window->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(window, &QObject::destroyed, [parent, window] {
            if (parent)
                parent->ChildWindowClosing(window);
        });
        return window;
    };
    // Goes through the registered dialog service, so the next entry of mDialogs' path answers
    // decides the folder, and an empty queue gives an empty path.
    parts.askUserForFolderItem = [](const QString& startFolder) {
        return Dialogs().GetExistingFolder(QStringLiteral("Open"), startFolder);
    };
    parts.closeSpellingPanel = [] {};
    return parts;
}

bool AppFixture::Choose(const char* itemName)
{
    return MenuRouter::Instance().Dispatch(QString::fromLatin1(itemName));
}

QAction* AppFixture::Item(const char* itemName)
{
    return MenuItemNamed(itemName);
}

// The results stand in the order of the names below. Each name must belong to an existing menu
// item, since Item's result is used directly.
QList<bool> AppFixture::EditCommandsEnabled()
{
    MenuRouter::Instance().UpdateMenus();
    QList<bool> enabled;
    for (const char* name : {"EditCut", "EditCopy", "EditPaste", "EditSelectAll"})
        enabled.append(Item(name)->isEnabled());
    return enabled;
}

// Builds the path without creating anything. An absolute argument comes back unchanged, as
// QDir::filePath does, and so would lie outside the temporary folder.
QString AppFixture::TempPath(const QString& relativePath) const
{
    return QDir(mTemp.path()).filePath(relativePath);
}

// Creates missing parent folders first, so "a/b.txt" also makes "a". A failed write marks the test
// as failed but does not stop it, and the path is returned even then.
QString AppFixture::WriteFile(const QString& relativePath, const QByteArray& content)
{
    const QString path = TempPath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

QStringList AppFixture::MessagesShown() const
{
    return mDialogs.MessagesShown();
}

// Gives key, colon and title in menu order: key "1" and text "Notes" become "1:Notes". Actions
// that are not WindowMenuItem are skipped.
QStringList AppFixture::WindowMenuEntries() const
{
    QStringList entries;
    for (QAction* action : WindowMenu()->actions()) {
        if (auto* entry = qobject_cast<WindowMenuItem*>(action))
            entries.append(entry->CommandKey() + QLatin1Char(':') + entry->text());
    }
    return entries;
}

void AppTestAccess::EndRun()
{
    // The function App() hides the class of the same name, hence the class keyword in the type.
    class App& app = App();
    // Close every window without questions, as a run that ends.
    app.mIsQuitting = true;
    for (DocumentWindow* window : app.mMainWindows)
        window->ClearDirtyFlag();
    // FloatingTestWindow merely hides on close unless mIsQuitting is set, so the flag has to be
    // raised before this loop.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
    // Closing with WA_DeleteOnClose only posts the deletion; it is carried out here without
    // waiting for an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A window with a parent goes with it, so only the others are deleted here.
    QWidgetList parentless;
    // Asks for the top-level widgets afresh, since some were just deleted. Menus are top-level
    // widgets too and are left alone; WindowMenu() is still needed below.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QMenu*>(window) && window->isWindow() && !window->parentWidget())
            parentless.append(window);
    }
    qDeleteAll(parentless);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // actions() returns a copy of the list, so removing entries does not disturb the loop.
    for (QAction* action : WindowMenu()->actions()) {
        if (qobject_cast<WindowMenuItem*>(action))
            WindowMenu()->removeAction(action);
    }
    app.mMainWindows.clear();
    app.mWindowOrder.clear();
    app.mAppInited = false;
    app.mIsQuitting = false;
    app.mQuitting = false;
    app.mReadKeyboardModifiers = nullptr;
    RecentItemMenu::ClearItems();
    Prefs::RemovePrefListener(&app);
    // New quizzes start from the model's own defaults until the next run loads its own.
    AppQuizSettings::Register(nullptr);
    // Dropped after the registration is cleared, so that nothing stays registered that points at
    // the settings freed here.
    app.mQuizSettings.reset();
    // Runs deletions posted by the steps above now, rather than during the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

#include "appfixture.moc"
