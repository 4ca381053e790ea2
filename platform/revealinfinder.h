#pragma once

#include <QVariantList>

// Shows a file in the desktop's file manager: the freedesktop FileManager1 ShowItems call,
// or, where no file manager answers it, the file's folder opened with the desktop's
// opener. The first parameter is the file's path; with none, nothing happens.
void RevealInFinder(const QVariantList& parameters);
