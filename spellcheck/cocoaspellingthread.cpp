#include "spellcheck/cocoaspellingthread.h"

#include "controls/systembeep.h"
#include "docwindow/mainwindow.h"
#include "foundation/globals.h"
#include "model/quiz.h"
#include "platform/systemspellchecker.h"
#include "spelling/dictionarycore.h"
#include "spellcheck/cocoaspellingpanel.h"
#include "spellcheck/textitem.h"

#include <QLineEdit>
#include <QTextCursor>
#include <QTextEdit>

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
    CocoaSpellingPanel::mSpellingThread = this;
    if (!window.mCocoaSpellingThread) {
        SystemSpellChecker::Shared().SetLanguage(window.mSpellCheckerLanguage);
    } else if (auto* older = dynamic_cast<CocoaSpellingThread*>(window.mCocoaSpellingThread);
               older && older->IsWaiting()) {
        older->mReplaced = true;
        older->SpellingThread::Resume();
    }
    window.mCocoaSpellingThread = this;
}

CocoaSpellingThread::~CocoaSpellingThread()
{
    CocoaSpellingPanel::CheckGone(this);
    MainWindow* window = GetMainWindow();
    if (window && window->mCocoaSpellingThread == this)
        DisconnectFromMainWindow();
}

SpellingThread::CoreResult CocoaSpellingThread::CheckSpellingCore(TextItem& item)
{
    if (mReplaced)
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
    case Step::TextDone:
        return CoreResult::NextText;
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
        mStart = mPosition;
        mWord = DictionaryCore::GetNextWord(mText, mPosition);
        if (mWord.isEmpty())
            return CoreResult::NextText;
        if (IsMisspelled(mWord))
            return Present(item);
        if (TextEnds())
            return CoreResult::NextText;
    }
}

SpellingThread::CoreResult CocoaSpellingThread::Present(TextItem& item)
{
    mIsPanelBoss = true;
    ++mMisspelledWordCount;
    item.ShowWordContext(mWord, mPosition);
    CocoaSpellingPanel::Update(mWord);
    mWaiting = true;
    return CoreResult::Wait;
}

CocoaSpellingThread::Step CocoaSpellingThread::AfterResume(TextItem& item)
{
    if (mTextChanged) {
        const QString text = item.GetText();
        int position = mStart;
        const QString word = DictionaryCore::GetNextWord(text, position);
        mText = text;
        if (!SameWord(word, mWord) || position != mPosition) {
            mPosition = mStart;
            Restart();
            return Step::Scan;
        }
    }
    if (mDictionaryChanged) {
        mPosition = mStart;
        Restart();
        return Step::Scan;
    }
    if (!mIsPanelBoss)
        return Step::Present;

    const QString replacement = CocoaSpellingPanel::GetReplacementWord(mWord);
    switch (mAction) {
    case 1:
        break;
    case 2:
        DictionaryCore::mIgnoreWordList.append(mWord);
        break;
    case 0:
        // The window stayed editable: a replacement goes only where the field still holds the
        // word, else the scan takes the text up again at the word's start.
        if (!FieldHoldsWord(item)) {
            mText = item.GetText();
            mPosition = mStart;
            Restart();
            return Step::Scan;
        }
        SynchronizeSpellCheckText(item, mText, mWord, replacement, mPosition);
        break;
    case 3:
        DictionaryCore::mUserDictionary.append(replacement);
        if (!SameWord(replacement, mWord))
            return Step::Present;
        break;
    case 4: {
        QStringList& learned = DictionaryCore::mUserDictionary;
        const auto found = std::find_if(learned.begin(), learned.end(),
                                        [&](const QString& entry) { return SameWord(entry, replacement); });
        if (found == learned.end())
            SystemBeep();
        else
            learned.erase(found);
        return Step::Present;
    }
    default:
        Globals::Assert(false, u"Unknown command"_s);
        break;
    }
    return TextEnds() ? Step::TextDone : Step::Scan;
}

bool CocoaSpellingThread::FieldHoldsWord(TextItem& item)
{
    // Showing the question again refreshes its editor, which would close an open cell editor.
    MainWindow* window = GetMainWindow();
    if (window && window->GetQuiz()->GetCurrentIndex() != item.MajorIndex())
        item.ShowWordContext(mWord, mPosition);
    const int length = int(mWord.size());
    const int start = mPosition - length - 1;
    QWidget* field = item.GetAssociatedEditField();
    if (auto* edit = qobject_cast<QTextEdit*>(field)) {
        QTextCursor cursor(edit->document());
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        return cursor.selectedText() == mWord;
    }
    if (auto* cell = qobject_cast<QLineEdit*>(field))
        return cell->text().mid(start, length) == mWord;
    return true;
}

bool CocoaSpellingThread::IsMisspelled(const QString& word) const
{
    if (DictionaryCore::IsWordInUserWordList(word))
        return false;
    return !SystemSpellChecker::Shared().IsWordCorrect(word);
}

bool CocoaSpellingThread::TextEnds() const
{
    return mPosition > mText.size() || mPosition == mStart;
}

void CocoaSpellingThread::Event_Run()
{
    if (!mReplaced && CocoaSpellingPanel::Visible())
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
