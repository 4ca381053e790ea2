#include "spellcheck/builtinspellingthread.h"

#include "docwindow/mainwindow.h"
#include "spellcheck/spellingwindow.h"
#include "spellcheck/textitem.h"
#include "spelling/dictionarycore.h"
#include "spelling/dictionaryspellphon.h"

namespace {

// Words of one character ("I", "a", a lone letter) are never checked; a character outside the
// Basic Multilingual Plane is one character in two units.
bool IsOneCharacter(const QString& word)
{
    return word.size() == 1 || (word.size() == 2 && word.at(0).isHighSurrogate());
}

} // namespace

BuiltInSpellingThread::BuiltInSpellingThread(MainWindow& window)
    : SpellingThread(window)
    , mSpellingWindow(new SpellingWindow(window))
{
    mSpellingWindow->mSpellingThread = this;
}

BuiltInSpellingThread::~BuiltInSpellingThread()
{
    // A check dropped before it ran still takes its hidden window with it.
    if (mSpellingWindow) {
        mSpellingWindow->mSpellingThread = nullptr;
        mSpellingWindow->deleteLater();
    }
}

SpellingWindow* BuiltInSpellingThread::GetSpellingWindow() const
{
    return mSpellingWindow;
}

SpellingThread::CoreResult BuiltInSpellingThread::CheckSpellingCore(TextItem& item)
{
    if (mWaiting) {
        mWaiting = false;
        return ActOnDecision(item);
    }
    mText = item.GetText();
    mPosition = 1;
    return ScanOn(item);
}

SpellingThread::CoreResult BuiltInSpellingThread::ScanOn(TextItem& item)
{
    for (;;) {
        mWordStart = mPosition;
        const QString word = mWords.GetNextWord(mText, mPosition);
        if (word.isEmpty())
            return CoreResult::NextText;
        if (!IsOneCharacter(word) && DictionarySpellPhon::SuggestSpelling(word)) {
            ++mMisspelledWordCount;
            mWord = word;
            item.ShowWordContext(word, mPosition);
            if (mSpellingWindow)
                mSpellingWindow->WordIncorrect(word);
            mWaiting = true;
            return CoreResult::Wait;
        }
        if (mPosition > mText.size() || mPosition == mWordStart)
            return CoreResult::NextText;
    }
}

SpellingThread::CoreResult BuiltInSpellingThread::ActOnDecision(TextItem& item)
{
    // Without its window (gone with the document window) the check can only stop.
    if (!mSpellingWindow)
        return CoreResult::StopCheck;
    const QString replacement = mSpellingWindow->GetReplacementWord();
    switch (mSpellingWindow->mAction) {
    case SpellingWindow::Cancel:
        return CoreResult::StopCheck;
    case SpellingWindow::Ignore:
        DictionaryCore::IgnoreWord(mWord);
        break;
    case SpellingWindow::Learn:
        DictionaryCore::LearnWord(mWord);
        break;
    case SpellingWindow::Check:
        if (DictionarySpellPhon::SuggestSpelling(replacement))
            mSpellingWindow->WordIncorrect(replacement);
        else
            mSpellingWindow->WordCorrect();
        mWaiting = true;
        return CoreResult::Wait;
    case SpellingWindow::Replace:
        if (!SynchronizeSpellCheckText(item, mText, mWord, replacement, mPosition)) {
            // The text changed under the check: take it up again at the word's start.
            mText = item.GetText();
            mPosition = mWordStart;
            return ScanOn(item);
        }
        break;
    default: // Skip, and any other code
        break;
    }
    if (mPosition > mText.size() || mPosition == mWordStart)
        return CoreResult::NextText;
    return ScanOn(item);
}

void BuiltInSpellingThread::Event_Run()
{
    if (!mSpellingWindow)
        return;
    mSpellingWindow->mSpellingThread = nullptr;
    mSpellingWindow->CloseWindow();
    mSpellingWindow->deleteLater();
    mSpellingWindow = nullptr;
}
