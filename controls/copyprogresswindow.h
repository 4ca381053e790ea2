#pragma once

#include "foundation/copyprogress.h"

#include <QElapsedTimer>

#include <chrono>

// Shows the progress window for the file copies made on the GUI thread while it lives, once
// they have run for longer than a moment, and hides it at the end; quick copies show nothing.
class CopyProgressWindow final : public CopyProgress
{
public:
    static constexpr std::chrono::milliseconds kMoment{500};

    explicit CopyProgressWindow(std::chrono::milliseconds moment = kMoment);
    ~CopyProgressWindow() override;

protected:
    void Progressed(qint64 done, qint64 total) override;

private:
    QElapsedTimer mClock;
    std::chrono::milliseconds mMoment;
    bool mShown = false;
};
