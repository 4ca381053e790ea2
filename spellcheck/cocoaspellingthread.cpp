/*
 * Scans a text token by token and stops at each word the shared checker rejects, keeping the scan
 * state in members so that a later call can go on. CheckSpellingCore starts a text afresh or,
 * after a wait, lets AfterResume turn the stored flags and action into a step: scan the token
 * again, go on behind the word, or show it again. Present hands the word to the panel and answers
 * Wait. Positions are 1-based while QString indexes are 0-based, hence the ones added and
 * subtracted.
 */
#include "spellcheck/cocoaspellingthread.h"

#include "controls/systembeep.h"
#include "docwindow/mainwindow.h"
#include "foundation/globals.h"
#include "platform/systemspellchecker.h"
#include "spelling/dictionarycore.h"
#include "spellcheck/cocoaspellingpanel.h"
#include "spellcheck/textitem.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

bool SameWord(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

CocoaSpellingThread::CocoaSpellingThread(MainWindow& window)
    : SpellingThread(window)
{
    if (!CocoaSpellingPanel::mInitSuccessful)
        CocoaSpellingPanel::Initialize();
    if (!CocoaSpellingPanel::mInitSuccessful) {
        mInitSuccessful = false;
        return;
    }
    // Taken before the older check is ended below: its Event_Run then sees another check
    // registered and leaves the panel open.
    CocoaSpellingPanel::mSpellingThread = this;
    // With a check still attached the checker keeps its language, because the window's copy is
    // saved in DisconnectFromMainWindow and may be older.
    if (!window.mCocoaSpellingThread)
        SystemSpellChecker::Shared().SetLanguage(window.mSpellCheckerLanguage);
    // Must come before the window points at this check, or the older attached check could not be
    // found through the window.
    EndWaitingChecksOf(window);
    window.mCocoaSpellingThread = this;
}

CocoaSpellingThread::~CocoaSpellingThread()
{
    CocoaSpellingPanel::CheckGone(this);
    MainWindow* window = GetMainWindow();
    // A detached check has saved the language already; saving again could store one chosen since
    // for another window.
    if (window && window->mCocoaSpellingThread == this)
        DisconnectFromMainWindow();
}

void CocoaSpellingThread::EndWaitingChecksOf(MainWindow& window)
{
    auto* attached = dynamic_cast<CocoaSpellingThread*>(window.mCocoaSpellingThread);
    auto* driven = dynamic_cast<CocoaSpellingThread*>(CocoaSpellingPanel::mSpellingThread);
    // Both pointers may name the same check. The second pass then does nothing, since an ended
    // check no longer waits, and deleteLater keeps the object until control is back in the event
    // loop.
    for (CocoaSpellingThread* check : {attached, driven}) {
        if (check && check->GetMainWindow() == &window)
            check->GiveWay();
    }
}

void CocoaSpellingThread::GiveWay()
{
    if (!IsWaiting())
        return;
    // Set before resuming, since CheckSpellingCore reads it first and answers StopCheck. A waiting
    // check has counted at least one word, so Finish shows no message.
    mGaveWay = true;
    SpellingThread::Resume();
}

SpellingThread::CoreResult CocoaSpellingThread::CheckSpellingCore(TextItem& item)
{
    if (mGaveWay)
        return CoreResult::StopCheck;
    if (!mWaiting) {
        mText = item.GetText();
        mPosition = 1;
        Restart();
        return ScanFrom(item);
    }
    mWaiting = false;
    switch (AfterResume(item)) {
    case Step::Present:
        return Present(item);
    case Step::GoOn:
        return GoOn(item);
    case Step::Scan:
        break;
    }
    return ScanFrom(item);
}

void CocoaSpellingThread::Restart()
{
    mDictionaryChanged = false;
    mTextChanged = false;
}

SpellingThread::CoreResult CocoaSpellingThread::ScanFrom(TextItem& item)
{
    for (;;) {
        // Kept so that AfterResume can scan this token again after an edit or a language change.
        mStart = mPosition;
        const QString token = mWords.GetNextWord(mText, mPosition);
        if (token.isEmpty())
            return CoreResult::NextText;
        mTokenStart = mPosition - int(token.size());
        mWordEnd = mTokenStart;
        if (FindMisspelledWord())
            return Present(item);
        if (TextEnds())
            return CoreResult::NextText;
    }
}

SpellingThread::CoreResult CocoaSpellingThread::GoOn(TextItem& item)
{
    if (FindMisspelledWord())
        return Present(item);
    if (TextEnds())
        return CoreResult::NextText;
    return ScanFrom(item);
}

bool CocoaSpellingThread::FindMisspelledWord()
{
    // The token with the delimiter on either side: the scanner cuts words at digits, and a digit
    // there makes the token's letters part of a word holding digits, which the checker passes over.
    const int from = std::max(mTokenStart - 2, 0);
    // In "a teh cat" the token starts at 3 and the position after it is 6, so from is 1 and the
    // piece is " teh ". The search starts at index 3 - 1 - 1 = 1; a word found there with length 3
    // puts mWordEnd at 1 + 1 + 3 + 1 = 6.
    const QString token = mText.mid(from, mPosition - from);
    const SystemSpellChecker& checker = SystemSpellChecker::Shared();
    const std::optional<DictionaryCore::WordRange> found = DictionaryCore::FindNextMisspelling(
        token, mWordEnd - 1 - from, [&checker](QStringView word) { return checker.IsWordCorrect(word); });
    if (!found)
        return false;
    mWord = token.mid(found->start, found->length);
    mWordEnd = from + int(found->start + found->length) + 1;
    return true;
}

QString CocoaSpellingThread::Token() const
{
    return mText.mid(mTokenStart - 1, mPosition - mTokenStart);
}

SpellingThread::CoreResult CocoaSpellingThread::Present(TextItem& item)
{
    mIsPanelBoss = true;
    // A word shown again is counted again, which does no harm: Finish only asks whether the count
    // is below one.
    ++mMisspelledWordCount;
    item.ShowWordContext(mWord, mWordEnd);
    CocoaSpellingPanel::Update(mWord, GetMainWindow());
    mWaiting = true;
    return CoreResult::Wait;
}

CocoaSpellingThread::Step CocoaSpellingThread::AfterResume(TextItem& item)
{
    if (mTextChanged) {
        // Read before mText is replaced. Only when the new text yields the same word from mStart,
        // ending at the same position, does the user's action still apply.
        const QString token = Token();
        mText = item.GetText();
        int position = mStart;
        if (!SameWord(DictionaryCore::GetNextWord(mText, position), token) || position != mPosition) {
            mPosition = mStart;
            Restart();
            return Step::Scan;
        }
    }
    // Tested before the action, because a language change leaves mAction at the code of an earlier
    // button.
    if (mDictionaryChanged) {
        mPosition = mStart;
        Restart();
        return Step::Scan;
    }
    // The panel may have shown another check's word meanwhile, so its field is no decision on this
    // one.
    if (!mIsPanelBoss)
        return Step::Present;

    const QString replacement = CocoaSpellingPanel::GetReplacementWord(mWord);
    switch (mAction) {
    case 1:
        break;
    case 2:
        DictionaryCore::IgnoreWord(mWord);
        break;
    case 0: {
        const int grown = int(replacement.size() - mWord.size());
        // The window stayed editable: when the field no longer holds the word at its place,
        // the scan takes the text up again at the token's start.
        if (!SynchronizeSpellCheckText(item, mText, mWord, replacement, mWordEnd)) {
            mText = item.GetText();
            mPosition = mStart;
            Restart();
            return Step::Scan;
        }
        // The call above has moved mWordEnd, and the token's end must follow. Changing "teh" to
        // "them" in "a teh cat" takes both from 6 to 7.
        mPosition += grown;
        break;
    }
    case 3:
        DictionaryCore::LearnWord(replacement);
        // Learning a different spelling leaves the shown word undecided, so it is presented again.
        // A difference in letter case alone does not count.
        if (!SameWord(replacement, mWord))
            return Step::Present;
        break;
    case 4:
        if (!DictionaryCore::ForgetWord(replacement))
            SystemBeep();
        return Step::Present;
    default:
        Globals::Assert(false, u"Unknown command"_s);
        break;
    }
    return Step::GoOn;
}

bool CocoaSpellingThread::TextEnds() const
{
    // In a text of 3 characters the position after the last word is 4. An unmoved position counts
    // as the end too, which keeps ScanFrom from looping on one spot.
    return mPosition > mText.size() || mPosition == mStart;
}

void CocoaSpellingThread::Event_Run()
{
    // A newer check that took the panel over keeps it up.
    if (CocoaSpellingPanel::mSpellingThread == this && CocoaSpellingPanel::Visible())
        CocoaSpellingPanel::Close();
}

void CocoaSpellingThread::WindowClosed()
{
    // The window's widgets are gone: the panel lets go of the check and of its word.
    CocoaSpellingPanel::Unregister(this);
}

void CocoaSpellingThread::DictionaryChanged()
{
    mDictionaryChanged = true;
    mReloadDictionaryLanguage = SystemSpellChecker::Shared().Language();
}

void CocoaSpellingThread::TextChanged()
{
    // Only noted here; the texts are compared once, at the next resume, however many edits come
    // before it.
    mTextChanged = true;
    mReloadDictionaryLanguage = SystemSpellChecker::Shared().Language();
}

void CocoaSpellingThread::DisconnectFromMainWindow()
{
    MainWindow* window = GetMainWindow();
    if (!window)
        return;
    if (window->mCocoaSpellingThread == this)
        window->mCocoaSpellingThread = nullptr;
    // Saved even when another check is attached by now. The check's own state is untouched, so a
    // waiting check goes on waiting.
    window->mSpellCheckerLanguage = SystemSpellChecker::Shared().Language();
}

void CocoaSpellingThread::ResignAsPanelBoss()
{
    CocoaSpellingPanel::mSpellingThread = nullptr;
    mIsPanelBoss = false;
    mReloadDictionaryLanguage = SystemSpellChecker::Shared().Language();
}

void CocoaSpellingThread::ReCommandeerPanel()
{
    // False makes AfterResume present the word again instead of applying the last button's code.
    // The language is put back before Resume, because Update asks the checker for guesses.
    mIsPanelBoss = false;
    CocoaSpellingPanel::mSpellingThread = this;
    SystemSpellChecker::Shared().SetLanguage(mReloadDictionaryLanguage);
    Resume();
}

void CocoaSpellingThread::PanelReloadDictionary(int)
{
    CocoaSpellingPanel::mSpellingThread = this;
    DictionaryChanged();
    Resume();
}
