#pragma once

#include <QPoint>
#include <QString>

class QWidget;
struct FileType;

// The document window's proxy icon and modified mark, on Qt's window file path and
// modified flag (both do nothing where CoreApp().IsOSX() says the platform lacks them), and
// the placing of windows on the screen.
namespace WindowExtensions {

// With a folder: the window stands for it (its file path) and its modified mark is
// cleared; throws MacOSException when neither the folder nor its parent exists.
// Without one ("" for an untitled window): the window stands for no file; the mark stays.
void SetProxyIcon(QWidget* window, const QString& folder, const FileType& fileType);
// Sets the window's modified mark ("[*]" in its title).
void UpdateDirtyWindowUI(QWidget* window, bool dirty);
// Moves a window the application places itself so that its frame's top-left corner is at
// position, then as little as needed for the whole frame to lie on the available area of the
// screen there (the top-left stays on it when the window is larger). A window never shown has
// no frame yet: it is taken to get one like the shown window beside (when given).
void MoveOntoScreen(QWidget* window, QPoint position, const QWidget* beside = nullptr);
// Shows a window that a command opens for the user to work in, or brings it to the front, and
// makes it the active window, so that what the user types next goes into it.
void ShowToWorkIn(QWidget* window);

} // namespace WindowExtensions
