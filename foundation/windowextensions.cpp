#include "foundation/windowextensions.h"

#include "foundation/appservices.h"
#include "foundation/filetype.h"
#include "platform/fsspec.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

QMargins FrameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

} // namespace

namespace WindowExtensions {

void SetProxyIcon(QWidget* window, const QString& folder, const FileType& fileType)
{
    Q_UNUSED(fileType);
    if (!window || !CoreApp().IsOSX())
        return;
    if (folder.isEmpty()) {
        window->setWindowFilePath(QString());
        return;
    }
    const FSSpec spec(folder);
    window->setWindowFilePath(spec.Path());
    UpdateDirtyWindowUI(window, false);
}

void UpdateDirtyWindowUI(QWidget* window, bool dirty)
{
    if (window && CoreApp().IsOSX())
        window->setWindowModified(dirty);
}

void MoveOntoScreen(QWidget* window, QPoint position, const QWidget* beside)
{
    // Until the window system has shown a window it knows no frame for it.
    const bool framed = window->frameGeometry() != window->geometry();
    const QMargins margins = FrameMargins(framed || !beside ? window : beside);
    QRect frame(position, window->size().grownBy(margins));
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = beside ? beside->screen() : window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    frame.moveRight(std::min(frame.right(), area.right()));
    frame.moveBottom(std::min(frame.bottom(), area.bottom()));
    frame.moveLeft(std::max(frame.left(), area.left()));
    frame.moveTop(std::max(frame.top(), area.top()));
    if (!framed && !beside) {
        // The window system puts the frame there as it first shows the window.
        window->move(frame.topLeft());
        return;
    }
    // Placed by its content: a window not shown yet takes a frame position for its content's.
    window->setGeometry(QRect(frame.topLeft() + QPoint(margins.left(), margins.top()), window->size()));
}

void ShowToWorkIn(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace WindowExtensions
