/*
 * Drives the walk over a window's texts through four states, without a thread of its own. Run
 * makes the TextItem, and CheckSpelling loops until the subclass waits or the walk is over; Resume
 * enters the same loop again on the same text. Finish and Abandon are the two ways out, and each
 * sets the Ended state before it emits the signal, so whichever comes second does nothing.
 */
#include "spellcheck/spellingthread.h"

#include "docwindow/mainwindow.h"
#include "foundation/msgbox.h"
#include "spellcheck/textitem.h"

SpellingThread::SpellingThread(MainWindow& window)
    : mMainWindow(&window)
{
    connect(&window, &QObject::destroyed, this, &SpellingThread::Abandon);
}

SpellingThread::~SpellingThread() = default;

MainWindow* SpellingThread::GetMainWindow() const
{
    return mMainWindow;
}

void SpellingThread::Run()
{
    if (mState != State::NotStarted)
        return;
    mState = State::Running;
    mMisspelledWordCount = 0;
    if (!mMainWindow) {
        // The state is Running already, so Abandon also schedules the deletion.
        Abandon();
        return;
    }
    mItem = std::make_unique<TextItem>(*mMainWindow);
    CheckSpelling();
}

void SpellingThread::Resume()
{
    if (mState != State::Waiting)
        return;
    mState = State::Running;
    CheckSpelling();
}

SpellingThread::CoreResult SpellingThread::CheckSpellingCore(TextItem&)
{
    return CoreResult::StopCheck;
}

void SpellingThread::CheckSpelling()
{
    // A modal box of the subclass runs a nested event loop, in which the window can go and
    // this check with it.
    const QPointer<SpellingThread> self(this);
    while (!mItem->IsPointingEOF()) {
        const CoreResult result = CheckSpellingCore(*mItem);
        // The pointer is tested first, since mState cannot be read once the check is deleted.
        if (!self || mState == State::Ended)
            return;
        if (result == CoreResult::Wait) {
            mState = State::Waiting;
            return;
        }
        if (result == CoreResult::StopCheck)
            break;
        mItem->PointNext();
    }
    Finish();
}

void SpellingThread::Finish()
{
    const QPointer<SpellingThread> self(this);
    mItem.reset();
    if (mMisspelledWordCount < 1)
        MsgBox(QStringLiteral("Veltrane was unable to find any misspelled words."));
    // If the window went while the message was up, Abandon has already ended the check and emitted
    // Ended.
    if (!self || mState == State::Ended)
        return;
    mState = State::Ended;
    Event_Run();
    emit Ended();
    deleteLater();
}

void SpellingThread::Abandon()
{
    if (mState == State::Ended)
        return;
    const bool started = mState != State::NotStarted;
    mState = State::Ended;
    mItem.reset();
    WindowClosed();
    emit Ended();
    // Before Run the maker still owns the check.
    if (started)
        deleteLater();
}

bool SpellingThread::SynchronizeSpellCheckText(TextItem& item, QString& text, const QString& oldWord,
                                               const QString& newWord, int& endPosition)
{
    if (!item.FieldHoldsWord(oldWord, endPosition))
        return false;
    // A replacement that is the word itself changes nothing, and the window stays unchanged.
    if (newWord == oldWord)
        return true;
    item.ReplaceWordInText(oldWord, newWord, endPosition);
    const int oldLength = int(oldWord.size());
    // Replacing "teh" by "them" in "a teh cat" with the end at 6 gives start 6 - 3 - 1 = 2. The
    // text becomes "a " + "them" + " cat", and the end moves to 6 - (3 - 4) = 7.
    const int start = endPosition - oldLength - 1;
    text = text.left(start) + newWord + text.mid(endPosition - 1);
    endPosition -= oldLength - int(newWord.size());
    return true;
}
