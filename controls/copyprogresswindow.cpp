/*
 * Turns byte counts into steps of a progress dialog, which the first report after the delay opens
 * and the destructor finishes.
 */
#include "controls/copyprogresswindow.h"

#include "controls/progressdialog.h"

using namespace Qt::StringLiterals;

namespace {
// The bar's scale: file sizes do not fit its int.
constexpr int kSteps = 1000;
std::chrono::milliseconds gMoment = CopyProgressWindow::kMoment;
} // namespace

CopyProgressWindow::CopyProgressWindow() : mMoment(gMoment)
{
    mClock.start();
}

void CopyProgressWindow::SetMomentForTesting(std::chrono::milliseconds moment)
{
    // Reaches only windows constructed later, since each copies the value.
    gMoment = moment;
}

CopyProgressWindow::~CopyProgressWindow()
{
    if (mShown)
        ProgressDialog().Finish();
}

void CopyProgressWindow::Progressed(qint64 done, qint64 total)
{
    if (!mShown) {
        if (mClock.elapsed() < mMoment.count())
            return;
        ProgressDialog().Init(u"Copying"_s);
        mShown = true;
    }
    // 3 of 4 bytes give 750 of 1000; a total of zero shows a full bar instead of dividing by it.
    ProgressDialog().SetValue(total > 0 ? int(done * kSteps / total) : kSteps, kSteps);
}
