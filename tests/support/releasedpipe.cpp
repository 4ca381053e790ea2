/*
 * Makes a named pipe and runs a thread that keeps releasing whoever reads it, until the destructor
 * stops the thread.
 */
#include "tests/support/releasedpipe.h"

#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ReleasedPipe::ReleasedPipe(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    mMade = ::mkfifo(native.constData(), 0600) == 0;
    if (!mMade)
        return;
    // The path is captured by value because the constructor's local is gone while the thread runs.
    mReleaser = std::thread([this, native] {
        while (!mDone) {
            // Opening the write end without waiting succeeds only while someone reads.
            if (const int fd = ::open(native.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0)
                ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
}

ReleasedPipe::~ReleasedPipe()
{
    // Set before joining, or the loop would never end. Without a pipe no thread was started, hence
    // the joinable check.
    mDone = true;
    if (mReleaser.joinable())
        mReleaser.join();
}
