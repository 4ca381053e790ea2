#pragma once

#include <QString>

#include <atomic>
#include <thread>

// A named pipe, for tests that the program never waits on one. While the object lives, a reader
// that does wait on it is let go at once (a writer opens the pipe and closes it, so the reader
// sees an empty file), so that such a fault fails its test instead of hanging it.
class ReleasedPipe
{
public:
    explicit ReleasedPipe(const QString& path);
    ~ReleasedPipe();
    ReleasedPipe(const ReleasedPipe&) = delete;
    ReleasedPipe& operator=(const ReleasedPipe&) = delete;

    bool Made() const { return mMade; }

private:
    bool mMade = false;
    std::atomic<bool> mDone{false};
    std::thread mReleaser;
};
