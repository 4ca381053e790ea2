/*
 * Connects one shared spelling window to whichever check is registered in mSpellingThread. A check
 * calls Update to show a word; a button push or language choice is then stored on the check before
 * ResumeSpellingThread runs it on, within the same call. Closing the window only detaches the
 * check from its document window. A panel is made only after Initialize has succeeded, and the
 * registration passes to none or to gEndedCheck as checks go away.
 */
#include "spellcheck/cocoaspellingpanel.h"

#include "controls/systembeep.h"
#include "platform/systemspellchecker.h"
#include "spellcheck/panelcheck.h"
#include "spellcheck/spellingpanel.h"

#include <QPointer>
#include <QWindow>
#include <QtDebug>

namespace CocoaSpellingPanel {

bool mInitSuccessful = false;
PanelCheck* mSpellingThread = nullptr;

namespace {

// What the panel drives once its check has ended and gone.
class EndedCheck : public PanelCheck
{
public:
    void SetAction(int) override {}
    void DictionaryChanged() override {}
    void DisconnectFromMainWindow() override {}
    void Resume() override {}
    // False sends ResumeSpellingThread to its beep and close, so a late button push is answered
    // without touching a deleted check.
    bool IsRunning() const override { return false; }
};

EndedCheck gEndedCheck;

// Top-level, made on first use; made again should something delete it.
QPointer<SpellingPanel> gPanel;

void ShowLanguagesOf(const SystemSpellChecker& checker)
{
    gPanel->ShowLanguages(checker.Languages(), checker.Language());
}

SpellingPanel& Panel()
{
    if (gPanel)
        return *gPanel;
    // gPanel must be set before ShowLanguagesOf, which dereferences it. The panel is also the
    // context of each connection, so they go when it is deleted and a new panel gets a single set
    // of its own.
    gPanel = new SpellingPanel;
    SystemSpellChecker& checker = SystemSpellChecker::Shared();
    ShowLanguagesOf(checker);
    QObject::connect(gPanel, &SpellingPanel::ActionPushed, gPanel, &SpellButtonPushed);
    QObject::connect(gPanel, &SpellingPanel::Closing, gPanel, &WillClose);
    QObject::connect(gPanel, &SpellingPanel::LanguageChosen, gPanel, [](const QString& language) {
        // The checker switches first, since the check's DictionaryChanged records the checker's
        // current language and the resumed scan uses it.
        SystemSpellChecker::Shared().SetLanguage(language);
        DictionaryChanged();
    });
    // A check that puts its window's language back shows it in the pop-up.
    QObject::connect(&checker, &SystemSpellChecker::LanguageChanged, gPanel,
                     [&checker] { ShowLanguagesOf(checker); });
    return *gPanel;
}

} // namespace

void Initialize()
{
    if (!SystemSpellChecker::Shared().HasDictionary()) {
        SystemBeep();
        return;
    }
    mInitSuccessful = true;
}

void Update(const QString& word, QWidget* documentWindow)
{
    if (!mInitSuccessful)
        return;
    SpellingPanel& panel = Panel();
    panel.ShowWord(word, SystemSpellChecker::Shared().Suggestions(word));
    // A click into the document window leaves the panel above it, as the Fonts window stays.
    if (documentWindow && documentWindow->windowHandle()) {
        panel.winId(); // the native window, made hidden if it is not there yet
        panel.windowHandle()->setTransientParent(documentWindow->windowHandle());
    }
    Show();
}

QString GetReplacementWord(const QString& word)
{
    if (!gPanel)
        return word;
    const QString field = gPanel->WordFieldText();
    // An edited field wins over a selected guess. For "teh", a field holding "the" gives "the"; an
    // untouched field with the guess "ten" selected gives "ten"; an emptied field gives the empty
    // string.
    if (field != word)
        return field;
    const QString guess = gPanel->SelectedGuess();
    return guess.isEmpty() ? word : guess;
}

void Show()
{
    if (!mInitSuccessful)
        return;
    Panel().show();
    Panel().raise();
}

void Close()
{
    if (mInitSuccessful && gPanel)
        gPanel->close();
}

bool Visible()
{
    return mInitSuccessful && gPanel && gPanel->isVisible();
}

void SpellButtonPushed(int code)
{
    if (!mSpellingThread)
        return;
    mSpellingThread->SetAction(code);
    ResumeSpellingThread();
}

void DictionaryChanged()
{
    if (!mSpellingThread)
        return;
    mSpellingThread->DictionaryChanged();
    ResumeSpellingThread();
}

void WillClose()
{
    if (mSpellingThread)
        mSpellingThread->DisconnectFromMainWindow();
}

// The pointer is not tested here, so a caller must make sure that a check is registered, as
// SpellButtonPushed and DictionaryChanged do.
void ResumeSpellingThread()
{
    if (mSpellingThread->IsRunning()) {
        mSpellingThread->Resume();
        return;
    }
    SystemBeep();
    qWarning("Thread didn't resume");
    Close();
}

void Unregister(const PanelCheck* check)
{
    // A check that has been replaced must not clear the registration of its successor.
    if (!check || check != mSpellingThread)
        return;
    mSpellingThread = nullptr;
    if (gPanel)
        gPanel->ShowWord(QString(), {});
}

void CheckGone(const PanelCheck* check)
{
    if (check && check == mSpellingThread)
        mSpellingThread = &gEndedCheck;
}

SpellingPanel* Window()
{
    return mInitSuccessful ? &Panel() : nullptr;
}

} // namespace CocoaSpellingPanel
