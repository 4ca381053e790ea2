#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The floating "Spelling" window of the system check: the misspelled word in an editable
// field, the checker's guesses, the checker's language and the five action buttons. It only
// reports what the user does; CocoaSpellingPanel decides what follows.
class SpellingPanel : public QWidget
{
    Q_OBJECT

public:
    explicit SpellingPanel(QWidget* parent = nullptr);

    // Shows the word in the field and its guesses, none selected.
    void ShowWord(const QString& word, const QStringList& guesses);
    QString WordFieldText() const;
    // The selected guess, "" when none is.
    QString SelectedGuess() const;
    // Lists the languages and selects the current one, without reporting a choice.
    void ShowLanguages(const QStringList& languages, const QString& current);

    QLineEdit* WordField() const { return mWordField; }
    QListWidget* Guesses() const { return mGuesses; }
    QComboBox* LanguagePopup() const { return mLanguage; }
    // The button of an action code (0 Change, 1 Find Next, 2 Ignore, 3 Learn, 4 Forget).
    QPushButton* Button(int code) const;

signals:
    void ActionPushed(int code);
    void LanguageChosen(const QString& language);
    // The window is closing, by its close box or by close().
    void Closing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* mWordField;
    QListWidget* mGuesses;
    QComboBox* mLanguage;
    QList<QPushButton*> mButtons;
};
