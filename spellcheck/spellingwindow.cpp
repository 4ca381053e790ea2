/*
 * Shows one misspelled word at a time in a window-modal dialog and passes the user's decision to
 * the check in mSpellingThread. WordIncorrect fills the field and the list; a selected suggestion
 * is copied into the field, so GetReplacementWord has one place to read. The buttons, a
 * double-click and a rejected dialog all arrive at SpellButton_Action, which stores the action,
 * resumes the check and closes the window when no check is running afterwards.
 */
#include "spellcheck/spellingwindow.h"

#include "docwindow/mainwindow.h"
#include "editors/misspellinghighlighter.h"
#include "spellcheck/builtinspellingthread.h"
#include "spellcheck/wordfield.h"
#include "spelling/dictionaryspellphon.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

SpellingWindow::SpellingWindow(MainWindow& window)
    : UberWindow(&window)
    , mMainWindow(&window)
{
    setWindowTitle(QStringLiteral("Check Spelling"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(64, 64);
    resize(465, 216);
    CreateControls();
}

void SpellingWindow::CreateControls()
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Word:"), this), 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    mMisspelledWordField = new WordField(this);
    // The editors' as-you-type marks, from the system's spelling service.
    new MisspellingHighlighter(mMisspelledWordField->document());
    grid->addWidget(mMisspelledWordField, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Suggestions:"), this), 1, 0, Qt::AlignRight | Qt::AlignTop);
    mSuggestionsList = new QListWidget(this);
    mSuggestionsList->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->addWidget(mSuggestionsList, 1, 1);
    mWordCorrectLabel = new QLabel(QStringLiteral("Word Spelled Correctly"), this);
    QFont small = mWordCorrectLabel->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    mWordCorrectLabel->setFont(small);
    mWordCorrectLabel->hide();
    grid->addWidget(mWordCorrectLabel, 2, 1);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);

    // One column at the right edge, from the top: Replace, Check, Learn, Ignore, Skip, Cancel.
    auto* buttons = new QVBoxLayout;
    const std::array<std::pair<Action, QString>, 6> captions = {{
        {Replace, QStringLiteral("Replace")},
        {Check, QStringLiteral("Check")},
        {Learn, QStringLiteral("Learn")},
        {Ignore, QStringLiteral("Ignore")},
        {Skip, QStringLiteral("Skip")},
        {Cancel, QStringLiteral("Cancel")},
    }};
    for (const auto& entry : captions) {
        const Action action = entry.first;
        auto* button = new QPushButton(entry.second, this);
        // Return is Replace whichever button was pushed last.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, action] { SpellButton_Action(action); });
        // Stored under the action's own value, so the order of the captions decides only the place
        // in the column.
        mSpellButtons.at(action) = button;
        buttons->addWidget(button);
    }
    buttons->addStretch();
    mSpellButtons.at(Replace)->setDefault(true);
    grid->addLayout(buttons, 0, 2, 3, 1);

    connect(mSuggestionsList, &QListWidget::itemSelectionChanged, this, [this] { SuggestionsList_Change(); });
    // The first click has selected the suggestion and so copied it into the field, where Replace
    // finds it.
    connect(mSuggestionsList, &QListWidget::itemDoubleClicked, this, [this] { mSpellButtons.at(Replace)->click(); });
}

void SpellingWindow::WordIncorrect(const QString& word)
{
    mMisspelledWordField->setPlainText(word);
    mMisspelledWordField->selectAll();
    // Reads the shared list in DictionarySpellPhon, so the suggestions for this word must be there
    // before the call.
    LoadSuggestionsList();
    mWordCorrectLabel->hide();
    // Only a hidden window is shown and activated; for later words it stays where the user put it.
    if (!isVisible()) {
        show();
        raise();
        activateWindow();
    }
    // Takes the keyboard back from the button just pushed, so the selected word can be typed over
    // at once.
    mMisspelledWordField->setFocus(Qt::OtherFocusReason);
}

void SpellingWindow::WordCorrect()
{
    mSuggestionsList->clear();
    mWordCorrectLabel->show();
}

void SpellingWindow::LoadSuggestionsList()
{
    // Filling the list selects nothing, so the word field keeps the word.
    const QSignalBlocker blocker(mSuggestionsList);
    mSuggestionsList->clear();
    for (const SpellingSuggestion& suggestion : DictionarySpellPhon::mSuggestions)
        mSuggestionsList->addItem(suggestion.word);
}

QString SpellingWindow::GetReplacementWord() const
{
    return mMisspelledWordField->toPlainText();
}

MainWindow* SpellingWindow::GetMainWindow() const
{
    return mMainWindow;
}

void SpellingWindow::CloseWindow()
{
    // Calls done directly, because the overridden reject runs Cancel, which can lead back here and
    // would recurse.
    QDialog::done(QDialog::Rejected);
}

void SpellingWindow::reject()
{
    // Escape in a QDialog arrives here, so it takes the same way as the Cancel button.
    SpellButton_Action(Cancel);
}

void SpellingWindow::SuggestionsList_Change()
{
    const QList<QListWidgetItem*> selected = mSuggestionsList->selectedItems();
    // An emptied selection leaves the field alone, so text the user typed stays.
    if (!selected.isEmpty())
        mMisspelledWordField->setPlainText(selected.first()->text());
}

void SpellingWindow::SpellButton_Action(Action action)
{
    // Stored first, so that it is in place while the resumed check runs.
    mAction = action;
    if (!mSpellingThread) {
        CloseWindow();
        return;
    }
    mSpellingThread->Resume();
    // Resume can end the check, hence the second test of the pointer. A check that is still
    // running keeps the window open for its next word.
    if (!mSpellingThread || !mSpellingThread->IsRunning())
        CloseWindow();
}
