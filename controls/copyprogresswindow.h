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

    CopyProgressWindow();
    ~CopyProgressWindow() override;

    // How long the copies run before the window shows, kMoment unless set: a test makes a copy
    // count as quick or slow without waiting for it.
    static void SetMomentForTesting(std::chrono::milliseconds moment);

protected:
    void Progressed(qint64 done, qint64 total) override;

private:
    QElapsedTimer mClock;
    std::chrono::milliseconds mMoment;
    bool mShown = false;
};
