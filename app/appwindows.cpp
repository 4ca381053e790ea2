// Document windows, the Window menu and the two floating windows.
#include "app/app.h"

#include "app/documentframe.h"
#include "app/documentwindow.h"
#include "app/menuaccessors.h"
#include "app/windowmenuitem.h"
#include "foundation/windowextensions.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>

namespace {

// A title bar's height: each new document window leaves the title of the one before in sight.
constexpr int kStagger = 22;

} // namespace

DocumentWindow* App::HandleNew()
{
    DocumentWindow* window = mParts.makeDocumentWindow();
    window->SetProjectFolder(QString(), QString(), FolderState());
    PlaceNewDocumentWindow(window->GetWindow());
    mMainWindows.append(window);
    InsertNewMenuItem(new WindowMenuItem(window->GetWindow()));
    BringToFront(window->GetWindow());
    return window;
}

void App::PlaceNewDocumentWindow(QWidget* window) const
{
    // Window managers may put a new window partly off the screen; it goes where the teacher sees
    // all of it instead: below and right of the front document window, or back at the top left
    // of the screen's available area for the first window and when the next step leaves it.
    const QWidget* front = GetTopDocumentWindow();
    const QScreen* screen = front ? front->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QPoint step(kStagger, kStagger);
    QPoint position = area.topLeft() + step;
    if (front) {
        const QRect frame = front->frameGeometry();
        // The new window's frame as large around it as the front one's.
        const QRect next(frame.topLeft() + step, window->size() + (frame.size() - front->size()));
        if (area.contains(next))
            position = next.topLeft();
    }
    WindowExtensions::MoveOntoScreen(window, position, front);
}

QString App::GetCandidateWindowName(int number)
{
    const QString base = QStringLiteral("Untitled Quiz");
    return number <= 1 ? base : base + QLatin1Char(' ') + QString::number(number);
}

QString App::FindUniqueWindowName() const
{
    return FindUniqueWindowNameRecurse(GetCandidateWindowName(1), 1);
}

QString App::FindUniqueWindowNameRecurse(const QString& candidate, int number) const
{
    for (DocumentWindow* window : mMainWindows) {
        if (window->GetCoreWindowName() == candidate)
            return FindUniqueWindowNameRecurse(GetCandidateWindowName(number + 1), number + 1);
    }
    return candidate;
}

void App::InsertNewMenuItem(WindowMenuItem* item)
{
    InsertNewMenuItemRecurse(item, 1);
}

void App::InsertNewMenuItemRecurse(WindowMenuItem* item, int key)
{
    QMenu* menu = WindowMenu();
    // The loop stands for the recursion on the next key: a key is free when no entry holds it.
    for (; key < 10; ++key) {
        const QString keyText = QString::number(key);
        int otherItems = 0;
        bool taken = false;
        for (QAction* action : menu->actions()) {
            auto* entry = qobject_cast<WindowMenuItem*>(action);
            if (!entry) {
                ++otherItems;
                continue;
            }
            if (entry->CommandKey() == keyText) {
                taken = true;
                break;
            }
        }
        if (taken)
            continue;
        item->SetCommandKey(keyText);
        const QList<QAction*> actions = menu->actions();
        const int index = (key - 1) + otherItems;
        if (index < actions.size())
            menu->insertAction(actions[index], item);
        else
            menu->addAction(item);
        return;
    }
    menu->addAction(item);
}

void App::RemoveWindowFromMenu(QWidget* window)
{
    for (QAction* action : WindowMenu()->actions()) {
        auto* entry = qobject_cast<WindowMenuItem*>(action);
        if (entry && entry->Tag() && entry->Tag() == window) {
            WindowMenu()->removeAction(entry);
            entry->deleteLater();
            break;
        }
    }
    QuitWhenNoWindowsLeft();
}

void App::RemoveMainWindow(DocumentWindow* window)
{
    RemoveWindowFromMenu(window->GetWindow());
    mMainWindows.removeOne(window);
    if (mMainWindows.isEmpty())
        mParts.closeSpellingPanel();
}

bool App::HasDocumentOrResultsWindows() const
{
    for (QAction* action : WindowMenu()->actions()) {
        auto* entry = qobject_cast<WindowMenuItem*>(action);
        if (entry && entry->Tag())
            return true;
    }
    return false;
}

QList<DocumentWindow*> App::DocumentWindowsFrontToBack() const
{
    QList<DocumentWindow*> windows;
    for (QWidget* widget : WindowsFrontToBack()) {
        auto* window = dynamic_cast<DocumentWindow*>(widget);
        if (window && mMainWindows.contains(window))
            windows.append(window);
    }
    for (DocumentWindow* window : mMainWindows) {
        if (!windows.contains(window))
            windows.append(window);
    }
    return windows;
}

DocumentWindow* App::GetTopMainWindow() const
{
    const QList<DocumentWindow*> windows = DocumentWindowsFrontToBack();
    return windows.isEmpty() ? nullptr : windows.first();
}

QWidget* App::GetTopDocumentWindow() const
{
    for (QWidget* window : WindowsFrontToBack()) {
        if (window->isVisible() && HasDocumentFrame(window))
            return window;
    }
    return nullptr;
}

void App::ChildWindowClosing(QWidget*)
{
    mQuizSettingsWindow = nullptr;
}

bool App::_FileNew_Action()
{
    HandleNew();
    return true;
}

bool App::_FileNewQuizBasedOn_Action()
{
    mParts.showExtractQuestionsWindow();
    return true;
}

bool App::_WindowMinimize_Action()
{
    if (QWidget* window = GetTopDocumentWindow())
        window->showMinimized();
    return true;
}

bool App::_WindowZoom_Action()
{
    if (QWidget* window = GetTopDocumentWindow())
        window->showMaximized();
    return true;
}

void App::ShowFloatingWindow(QWidget* floating, Qt::Edge levelEdge) const
{
    // A floating window is made hidden, often before the window manager has placed the
    // document window beside which it goes; so it is placed when it is first shown, beside the
    // front document window as that then stands. Once placed (Qt::WA_Moved) it stays put.
    DocumentWindow* top = GetTopMainWindow();
    if (top && !floating->testAttribute(Qt::WA_Moved)) {
        const QWidget* window = top->GetWindow();
        const int y = levelEdge == Qt::TopEdge ? window->y() : window->y() + window->height() - floating->height();
        WindowExtensions::MoveOntoScreen(floating, {window->x() + window->width() + 5, y}, window);
    }
    floating->show();
}

QWidget* App::GetFontWindow(bool show)
{
    if (!mFontWindow)
        mFontWindow = mParts.makeFontWindow();
    if (show)
        ShowFloatingWindow(mFontWindow, Qt::TopEdge);
    return mFontWindow;
}

void App::RemoveFontWindow(QWidget* fontWindow)
{
    if (mFontWindow == fontWindow)
        mFontWindow = nullptr;
}

bool App::FontWindowExists() const
{
    return !mFontWindow.isNull();
}

void App::ClosingFontWindow()
{
    mFontWindow = nullptr;
}

QWidget* App::GetMultiMediaViewer(bool show)
{
    if (!mMultiMediaViewer)
        mMultiMediaViewer = mParts.makeMultimediaViewer();
    if (show)
        ShowFloatingWindow(mMultiMediaViewer, Qt::BottomEdge);
    return mMultiMediaViewer;
}

bool App::MultiMediaViewerExists() const
{
    return !mMultiMediaViewer.isNull();
}

void App::ClosingMultiMediaViewer()
{
    mMultiMediaViewer = nullptr;
}
