#pragma once

#include <QString>

struct ProjectWindowName
{
    QString projectFolder; // the package the window takes as its folder, or ""
    QString name;          // the window's name
};

// What a document window is called for the package and data file it was given (either
// may be ""): a package's base name, a single-file document's base name and the program
// version, or else a new untitled name.
ProjectWindowName NameForProject(const QString& packageFolder, const QString& dataFile);
