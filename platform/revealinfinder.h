#pragma once

#include <QVariantList>

#include <functional>

class QUrl;

// Shows a file or folder in the desktop's file manager: the freedesktop FileManager1 ShowItems
// call, or, where no file manager answers it, openFolder given the folder to open instead: the
// item itself when it is a folder, else the folder holding it. The caller's opener tells the
// user when that fails too. The first parameter is the item's path; with none, nothing happens.
void RevealInFinder(const QVariantList& parameters, const std::function<void(const QUrl& folder)>& openFolder);
