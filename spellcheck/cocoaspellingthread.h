#pragma once

#include "docwindow/spellingtextwatcher.h"
#include "spellcheck/panelcheck.h"
#include "spellcheck/spellingthread.h"

// The system check: words judged by the shared Enchant checker, each misspelled word shown
// selected in its field and in the spelling panel, whose action (or language change) resumes
// the check. It is attached to its window (the window's mCocoaSpellingThread) while the panel
// drives it, and the window keeps the checker's language between its checks.
class CocoaSpellingThread : public SpellingThread, public PanelCheck, public SpellingTextWatcher
{
    Q_OBJECT

public:
    // Sets up the panel the first time; without a dictionary mInitSuccessful is false and the
    // check registers nowhere. Otherwise it becomes the panel's check and its window's, puts
    // back the window's language when no check of the window was attached, and ends at once,
    // silently, a check of the same window that was waiting.
    explicit CocoaSpellingThread(MainWindow& window);
    ~CocoaSpellingThread() override;

    // PanelCheck
    void SetAction(int code) override { mAction = code; }
    void DictionaryChanged() override;
    void DisconnectFromMainWindow() override;
    void Resume() override { SpellingThread::Resume(); }
    bool IsRunning() const override { return SpellingThread::IsRunning(); }

    // SpellingTextWatcher: a text of the window changed while the check waits.
    void TextChanged() override;

    // The panel goes to no check; the check keeps the checker's language and presents its word
    // again once it takes the panel back.
    void ResignAsPanelBoss();
    // Takes the panel back with the language kept, and presents the waiting word again.
    void ReCommandeerPanel();
    // Takes the panel and checks the waiting word again in the checker's language. The number
    // is not used.
    void PanelReloadDictionary(int number);

protected:
    CoreResult CheckSpellingCore(TextItem& item) override;
    void Event_Run() override;
    void WindowClosed() override;

private:
    enum class Step { Scan, Present, TextDone };

    // From the restart point: scans on from the position, and presents the next misspelled word.
    CoreResult ScanFrom(TextItem& item);
    CoreResult Present(TextItem& item);
    // What the user's decision on the waiting word leads to.
    Step AfterResume(TextItem& item);
    bool IsMisspelled(const QString& word) const;
    bool TextEnds() const;
    void Restart();
    // Shows the word's question again and tells whether its field still holds the word there.
    bool FieldHoldsWord(TextItem& item);

    bool mIsPanelBoss = false;
    QString mReloadDictionaryLanguage;
    bool mTextChanged = false;
    bool mDictionaryChanged = false;
    int mAction = 0;

    // The text being scanned, the 1-based position after the waiting word, the position it was
    // scanned from, and the word.
    QString mText;
    int mPosition = 1;
    int mStart = 1;
    QString mWord;
    bool mWaiting = false;
    // Replaced by a newer check of its window: ends without closing the panel.
    bool mReplaced = false;
};
