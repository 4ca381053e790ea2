/*
 * Makes a named pipe and releases its reader by briefly opening the write end.
 */
#include "tests/support/heldpipe.h"

#include <QFile>
#include <QtCore/qtestsupport_core.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

HeldPipe::HeldPipe(const QString& path)
    : mPath(QFile::encodeName(path))
{
    mMade = ::mkfifo(mPath.constData(), 0600) == 0;
}

// Retries for up to a second, as the reader may not have opened the pipe yet. Ends at once if the
// pipe was never made or was already let go.
HeldPipe::~HeldPipe()
{
    QTest::qWaitFor([this] { return !mMade || LetGo(); }, 1000);
}

bool HeldPipe::LetGo()
{
    const int fd = ::open(mPath.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    mMade = false;
    return true;
}
