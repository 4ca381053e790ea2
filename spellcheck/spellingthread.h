#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class MainWindow;
class TextItem;

// One spelling check of one document window: it walks the texts of the window's quiz with a
// TextItem and hands each to CheckSpellingCore, which the engine's subclass provides. It runs
// on the GUI thread as a resumable state machine: Run and Resume go on to the next misspelled
// word that the subclass presents to the user (the check then waits) or to the end. At the end
// it shows "Veltrane was unable to find any misspelled words." when the check counted none,
// raises Event_Run for the subclass to close its user interface, emits Ended and deletes itself
// later.
//
// The check holds its window weakly and ends at once, silently, when the window goes: its
// widgets are not touched then (WindowClosed tells the subclass).
class SpellingThread : public QObject
{
    Q_OBJECT

public:
    ~SpellingThread() override;

    // Starts the check; from then on it deletes itself when it ends. Only once.
    void Run();
    // Goes on with a waiting check, which reads the user's decision first. Nothing happens
    // unless the check is waiting.
    void Resume();
    // True from Run until the check ends, while it waits too; false after the end.
    bool IsRunning() const { return mState == State::Running || mState == State::Waiting; }
    // True while the check waits for the user's decision on a word.
    bool IsWaiting() const { return mState == State::Waiting; }
    MainWindow* GetMainWindow() const;

    // Whether the engine could be set up; a subclass sets it false when it cannot, and the
    // Check Spelling command then runs another engine.
    bool mInitSuccessful = true;

signals:
    // The check has ended, however it ended (also when its window went).
    void Ended();

protected:
    explicit SpellingThread(MainWindow& window);

    // What CheckSpellingCore asks for.
    enum class CoreResult {
        NextText,  // the text is done: go on with the next one
        StopCheck, // end the whole check (the user cancelled)
        Wait,      // a word is presented: wait; Resume calls CheckSpellingCore again on this text
    };
    // Checks the text under the item, going on from where the subclass left it when it had
    // asked to wait. The base answers StopCheck.
    virtual CoreResult CheckSpellingCore(TextItem& item);
    // After the walk, once the closing message is dismissed: the subclass closes its user
    // interface.
    virtual void Event_Run() {}
    // The window has gone while the check ran; the check has ended. The subclass lets go of
    // what it registered, without touching the window's widgets.
    virtual void WindowClosed() {}

    // Applies one replacement: the item replaces the word in the text's field (one undoable
    // edit), and the working text and the end position follow, so that the scan goes on just
    // after the new word. The text and the position change also when the item finds no field.
    // A field that no longer holds the word at its place (the window was edited meanwhile) is
    // left alone: nothing changes and the answer is false, so that the subclass reads the text
    // again.
    bool SynchronizeSpellCheckText(TextItem& item, QString& text, const QString& oldWord, const QString& newWord,
                                   int& endPosition);

    // Misspelled words presented in this check; the subclass adds one for each.
    int mMisspelledWordCount = 0;
    QPointer<MainWindow> mMainWindow;

private:
    enum class State { NotStarted, Running, Waiting, Ended };

    // The walk from where it stands, until the subclass waits or the walk is over.
    void CheckSpelling();
    void Finish();
    void Abandon();

    State mState = State::NotStarted;
    std::unique_ptr<TextItem> mItem;
};
