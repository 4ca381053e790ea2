/*
 * Replaces PATH with a temporary folder that may hold a scripted xdg-open, and puts the old PATH
 * back at the end.
 */
#include "tests/support/fakeurlopener.h"

#include <QFile>

#include <gtest/gtest.h>

FakeURLOpener::FakeURLOpener(const QByteArray& script) : mPath(qgetenv("PATH"))
{
    if (!script.isEmpty()) {
        QFile opener(mFolder.filePath(QStringLiteral("xdg-open")));
        // Only the shell's own commands run: nothing else is on PATH.
        const QByteArray text = "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"${0%/*}/arguments\"\n" + script + "\n";
        EXPECT_TRUE(opener.open(QIODevice::WriteOnly) && opener.write(text) == text.size());
        opener.close();
        EXPECT_TRUE(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    qputenv("PATH", QFile::encodeName(mFolder.path()));
}

FakeURLOpener::~FakeURLOpener()
{
    qputenv("PATH", mPath);
}

QString FakeURLOpener::FilePath(const QString& name) const
{
    return mFolder.filePath(name);
}

// Empty when nothing has been recorded yet.
QString FakeURLOpener::Arguments() const
{
    QFile recorded(FilePath(QStringLiteral("arguments")));
    return recorded.open(QIODevice::ReadOnly) ? QString::fromUtf8(recorded.readAll()) : QString();
}
