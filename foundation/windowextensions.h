#pragma once

#include <QString>

class QWidget;
struct FileType;

// The document window's proxy icon and modified mark, on Qt's window file path and
// modified flag. Both do nothing where CoreApp().IsOSX() says the platform lacks them.
namespace WindowExtensions {

// With a folder: the window stands for it (its file path) and its modified mark is
// cleared; throws MacOSException when neither the folder nor its parent exists.
// Without one ("" for an untitled window): the window stands for no file; the mark stays.
void SetProxyIcon(QWidget* window, const QString& folder, const FileType& fileType);
// Sets the window's modified mark ("[*]" in its title).
void UpdateDirtyWindowUI(QWidget* window, bool dirty);

} // namespace WindowExtensions
