#pragma once

#include "spellcheck/spellingthread.h"
#include "spelling/wordwalk.h"

#include <QPointer>
#include <QString>

class SpellingWindow;

// The check with the built-in phonetic dictionary: each word of two or more characters that the
// dictionary does not accept is shown in the document window and in the check's SpellingWindow,
// and the check waits for one of the window's buttons (SpellingWindow::Action). Learned and
// ignored words are kept for the rest of the run, by every check.
class BuiltInSpellingThread : public SpellingThread
{
    Q_OBJECT

public:
    // Makes the check's spelling window over the document window, hidden until a word is found.
    explicit BuiltInSpellingThread(MainWindow& window);
    ~BuiltInSpellingThread() override;

    SpellingWindow* GetSpellingWindow() const;

protected:
    CoreResult CheckSpellingCore(TextItem& item) override;
    // Lets go of the spelling window and closes it.
    void Event_Run() override;

private:
    // Scans the working text from the scan position on.
    CoreResult ScanOn(TextItem& item);
    // Acts on the button the user pressed for the waiting word.
    CoreResult ActOnDecision(TextItem& item);

    QPointer<SpellingWindow> mSpellingWindow;
    bool mWaiting = false;
    QString mText;     // the working text of the item's text
    int mPosition = 1; // the scan position in it, 1-based
    int mWordStart = 1;
    DictionaryCore::WordScanner mWords; // goes on through mText word by word
    QString mWord;     // the misspelled word waiting for a decision, as found in the text
};
