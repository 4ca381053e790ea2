#pragma once

#include "app/appparts.h"
#include "app/windowparent.h"
#include "foundation/appservices.h"
#include "foundation/versioncontent.h"
#include "prefs/preflistener.h"

#include <QApplication>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <functional>
#include <memory>

class DocumentWindow;
class EventSuppressor;
class FloaterHider;
class QtDialogService;
class QTimer;
class QuizSettings;
class RuntimeException;
class WindowMenuItem;
namespace Globals {
enum class AnswerType : qint32;
}

// The single application object: start-up and quitting, the list of document windows and
// the Window menu, the floating windows, opening documents, the application preferences and
// the default quiz settings, the internal-error box and the application-level menu commands.
// Reached everywhere through App(). Its operations are spread over app*.cpp by topic.
class App : public QApplication, public AppServices, public WindowParent, public PrefListener
{
    Q_OBJECT

public:
    App(int& argc, char** argv);
    ~App() override;

    // The windows of the subsystems above the shell, from the composition root; none until
    // they are handed over.
    void SetParts(AppParts parts) { mParts = std::move(parts); }
    const AppParts& Parts() const { return mParts; }

    // Start-up before the event loop: file types, the menu bar and the application's
    // menu handlers. Then Event_Open, then Event_OpenDocument for each file to open.
    void Startup();
    void Event_Open();
    void Event_OpenDocument(const QString& item);
    void Event_Activate();
    // Stops listening to the preferences, saves them and marks the application as quitting.
    void Event_Close();
    bool Event_UnhandledException(const RuntimeException& error);
    void Event_EnableMenuItems();
    // Names the Import submenu "Import New" while Shift or Option is held as the File menu opens.
    void Event_FileMenuOpening();

    // Quit: closes the document and results windows front to back, each asking its own
    // question; false when one refused. Then Close, and the event loop ends.
    bool QuitApplication();

    // Document windows and the Window menu.
    DocumentWindow* HandleNew();
    DocumentWindow* GetTopMainWindow() const;
    QWidget* GetTopDocumentWindow() const override;
    QString FindUniqueWindowName() const;
    void RemoveMainWindow(DocumentWindow* window);
    void RemoveWindowFromMenu(QWidget* window);
    void InsertNewMenuItem(WindowMenuItem* item);
    void ChildWindowClosing(QWidget* window) override;
    // The open document windows, front to back (hidden ones too).
    QList<DocumentWindow*> DocumentWindowsFrontToBack() const;

    // Top-level windows front to back, by activation; the window that menu commands reach.
    QList<QWidget*> WindowsFrontToBack() const;
    QWidget* GetFrontWindow() const;
    // Shows the window, raises and activates it, and puts it in front of the order.
    void BringToFront(QWidget* window);

    // The font window and the media viewer: made hidden on first request, placed beside the
    // front document window (tops level for the font window, bottoms for the viewer) when first
    // shown.
    QWidget* GetFontWindow(bool show);
    void RemoveFontWindow(QWidget* fontWindow);
    bool FontWindowExists() const;
    void ClosingFontWindow();
    QWidget* GetMultiMediaViewer(bool show);
    bool MultiMediaViewerExists() const;
    void ClosingMultiMediaViewer();

    // Opening documents. An empty item asks the user for one.
    void HandleOpen(const QString& item);
    DocumentWindow* GetMainWindowForDocument(bool& isNewWindow);
    bool IsQuickTimeInstalled();
    static QString xmlParam_version();
    // What opening the package folder makes of it: a quiz (also one it salvages), none, or unread.
    static VersionContent::Quiz QuizOfPackage(const QString& folder);
    static QString xmlParam_suggestedVTLVersion();

    // Application preferences and the application-default quiz settings.
    void SetQuizSetting(const QString& key, const QVariant& value);
    void ShowAppQuizSettings();
    void PrefsChanged() override;

    // Internal errors and platform facts.
    void ShowErrorMessageBox(const QString& message) override;
    bool IsOSX() override;
    QString GetPlatformAndVersionString() const;
    static QString GetPlatformString();
    // Shows the box for an exception that escaped an event handler.
    void ReportException(std::exception_ptr error);

    // Reveals the file in the file manager about 100 ms later; a second request in that
    // time replaces the first.
    void RevealFileInFinder(const QString& path) override;

    void HandleDelimitedImport(const QStringList& questions, const QStringList& answers,
                               Globals::AnswerType answerType, DocumentWindow* window, bool newDocument);

    // Menu commands bound to the application.
    bool _FileNew_Action();
    bool _FileOpen_Action();
    bool _HelpSupport_Action();
    bool _HelpAbout_Action();
    bool _EditPreferences_Action();
    bool _HelpVeltraneHelp_Action();
    bool _FileDecipherEmail_Action();
    bool _ImportiQuiz_Action();
    bool _ImportBlackboard_Action();
    bool _WindowMinimize_Action();
    bool _WindowZoom_Action();
    bool _HelpForum_Action();
    bool _ImportPairs_Action();
    bool _FileNewQuizBasedOn_Action();

    bool notify(QObject* receiver, QEvent* event) override;

    // The keys held now (Shift, Alt); tests may set mReadKeyboardModifiers in its place.
    Qt::KeyboardModifiers KeyboardModifiersNow() const;
    std::function<Qt::KeyboardModifiers()> mReadKeyboardModifiers;

    bool mShowFontNamesWYSIWYG = true;
    QImage mIconMovieCamera;
    QImage mIconMouse;
    // The application-default quiz settings, made while the preferences load.
    std::unique_ptr<QuizSettings> mQuizSettings;
    QPointer<QWidget> mQuizSettingsWindow;
    bool mIsQuitting = false;

protected:
    bool event(QEvent* event) override;

private:
    friend class AppTestAccess;

    void InitFileTypes();
    void ApplicationAddMenuHandlers();
    void InitRevealFileTimer();
    void LoadPreferences();
    void SavePreferences();
    QString FindUniqueWindowNameRecurse(const QString& candidate, int number) const;
    static QString GetCandidateWindowName(int number);
    void InsertNewMenuItemRecurse(WindowMenuItem* item, int key);
    bool IsProjectAlreadyOpen(const QString& item);
    void HandleOpenDataFile(const QString& projectFolder, const QString& dataFile);
    void NoteWindowInFront(QWidget* window);
    void QuitWhenNoWindowsLeft();
    bool HasDocumentOrResultsWindows() const;
    bool IsDocumentWindowShown() const;
    void ShowFloatingWindow(QWidget* floating, Qt::Edge levelEdge) const;
    void PlaceNewDocumentWindow(QWidget* window) const;

    AppParts mParts;
    QList<DocumentWindow*> mMainWindows;
    QPointer<QWidget> mFontWindow;
    bool mAppInited = false;
    QPointer<QWidget> mMultiMediaViewer;
    QTimer* mRevealFileTimer = nullptr;
    QString mRevealFileItem;
    std::unique_ptr<EventSuppressor> mOwnedEventSuppressor;
    std::unique_ptr<QtDialogService> mDialogService;
    std::unique_ptr<FloaterHider> mFloaterHider;
    QList<QPointer<QWidget>> mWindowOrder; // front first
    bool mQuitting = false;                  // QuitApplication is closing windows
};

// The application object; valid once it has been constructed.
class App& App();
