/*
 * Builds the window from plain Qt widgets and turns their events into three signals: a button's
 * code, a chosen language and the closing. The content comes in through ShowWord and
 * ShowLanguages, and the readers look at the widgets themselves, so no second copy of the word is
 * kept.
 */
#include "spellcheck/spellingpanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

SpellingPanel::SpellingPanel(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      mWordField(new QLineEdit(this)),
      mGuesses(new QListWidget(this)),
      mLanguage(new QComboBox(this))
{
    setWindowTitle(u"Spelling"_s);
    auto* buttons = new QVBoxLayout;
    // In code order: the panel reports the index of the button pushed.
    for (const QString& caption : {u"Change"_s, u"Find Next"_s, u"Ignore"_s, u"Learn"_s, u"Forget"_s}) {
        auto* button = new QPushButton(caption, this);
        button->setAutoDefault(false);
        // The list's size before the append is the new button's index, so Change gets 0 and Forget
        // gets 4.
        const int code = int(mButtons.size());
        connect(button, &QPushButton::clicked, this, [this, code] { emit ActionPushed(code); });
        buttons->addWidget(button);
        mButtons.append(button);
    }
    buttons->addStretch();

    auto* layout = new QGridLayout(this);
    layout->addWidget(mWordField, 0, 0);
    layout->addWidget(mGuesses, 1, 0);
    layout->addWidget(mLanguage, 2, 0);
    layout->addLayout(buttons, 0, 1, 3, 1);

    connect(mLanguage, &QComboBox::currentTextChanged, this, &SpellingPanel::LanguageChosen);
}

void SpellingPanel::ShowWord(const QString& word, const QStringList& guesses)
{
    mWordField->setText(word);
    mGuesses->clear();
    mGuesses->addItems(guesses);
}

QString SpellingPanel::WordFieldText() const
{
    return mWordField->text();
}

QString SpellingPanel::SelectedGuess() const
{
    const QList<QListWidgetItem*> selected = mGuesses->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void SpellingPanel::ShowLanguages(const QStringList& languages, const QString& current)
{
    // Refilling the box changes its current text; unblocked, that would go out as LanguageChosen
    // and resume the check.
    const QSignalBlocker quiet(mLanguage);
    mLanguage->clear();
    mLanguage->addItems(languages);
    // A box that is not editable can select only an entry it holds, so a current language missing
    // from the list is added.
    if (!languages.contains(current))
        mLanguage->addItem(current);
    mLanguage->setCurrentText(current);
}

QPushButton* SpellingPanel::Button(int code) const
{
    // A code outside the list gives null.
    return mButtons.value(code);
}

void SpellingPanel::closeEvent(QCloseEvent* event)
{
    emit Closing();
    QWidget::closeEvent(event);
}
