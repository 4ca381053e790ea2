#pragma once

#include "docwindow/spellingtextwatcher.h"
#include "spellcheck/panelcheck.h"
#include "spellcheck/spellingthread.h"
#include "spelling/wordwalk.h"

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
    // back the window's language when no check of the window was attached, and ends the
    // window's waiting system checks (EndWaitingChecksOf).
    explicit CocoaSpellingThread(MainWindow& window);
    ~CocoaSpellingThread() override;

    // One check acts on a window at a time: a new check of the window ends at once, silently,
    // the system checks of the window that wait, the one attached to it and the one the panel
    // drives. The panel closes when it drove one of them.
    static void EndWaitingChecksOf(MainWindow& window);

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
    enum class Step { Scan, GoOn, Present };

    // Scans the tokens from the position on (the scanner's words, which keep the quotes, dashes
    // and other marks around them), and presents the next misspelled word inside one.
    CoreResult ScanFrom(TextItem& item);
    // Goes on after the presented word: inside its token first, then with the next tokens.
    CoreResult GoOn(TextItem& item);
    CoreResult Present(TextItem& item);
    // What the user's decision on the waiting word leads to.
    Step AfterResume(TextItem& item);
    // Finds the next misspelled word of the token from mWordEnd on, and makes it the word.
    bool FindMisspelledWord();
    // The token as the working text holds it now.
    QString Token() const;
    bool TextEnds() const;
    void Restart();
    // Ends the check where it waits, without a word.
    void GiveWay();

    bool mIsPanelBoss = false;
    QString mReloadDictionaryLanguage;
    bool mTextChanged = false;
    bool mDictionaryChanged = false;
    int mAction = 0;

    // The text being scanned; the token under scan: the position it was scanned from, its first
    // character and the position after it (1-based); the misspelled word inside the token and
    // the position after it.
    QString mText;
    DictionaryCore::WordScanner mWords; // goes on through mText token by token
    int mStart = 1;
    int mTokenStart = 1;
    int mPosition = 1;
    QString mWord;
    int mWordEnd = 1;
    bool mWaiting = false;
    // A newer check took its window over: it ends at once.
    bool mGaveWay = false;
};
