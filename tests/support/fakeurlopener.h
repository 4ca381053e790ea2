#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// While it lives, PATH is one folder holding a stand-in for xdg-open, a shell script ending in
// script (none when script is empty); the folder's "arguments" file gets the arguments the
// stand-in was given, one a line.
class FakeURLOpener
{
public:
    explicit FakeURLOpener(const QByteArray& script);
    ~FakeURLOpener();
    FakeURLOpener(const FakeURLOpener&) = delete;
    FakeURLOpener& operator=(const FakeURLOpener&) = delete;

    // What the stand-in has recorded so far.
    QString Arguments() const;
    // A file of the stand-in's folder, which its script names as "${0%/*}/name".
    QString FilePath(const QString& name) const;

private:
    QTemporaryDir mFolder;
    QByteArray mPath;
};
