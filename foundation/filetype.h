#pragma once

#include <QString>
#include <QStringList>

// A named kind of file: display name, ";"-separated extensions (with or without the
// leading "."), Mac type code ("fold" for any folder) and Mac creator code. Linux files
// carry no type codes; the type test reads "fold" as a folder and "TEXT" as a plain file.
struct FileType
{
    QString Name;
    QString Extensions;
    QString MacType;
    QString MacCreator;

    // The name; registers the type so that file dialogs can filter by it.
    QString ToString() const;

    // Qt name filters ("Name (*.a *.b)") for a ";"-separated list of registered type
    // names, such as the All() lists; unknown names are left out.
    static QStringList NameFilters(const QString& typeNames);
    // The "*.ext" patterns of those types, in order, for matching file names.
    static QStringList Patterns(const QString& typeNames);
};
