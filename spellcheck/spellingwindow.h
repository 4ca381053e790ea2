#pragma once

#include "controls/uberwindow.h"

#include <QPointer>
#include <QString>

#include <array>

class BuiltInSpellingThread;
class MainWindow;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The built-in check's window over its document window (window-modal, hidden until the first
// misspelled word): the word, which the user may edit, the dictionary's suggestions and six
// buttons, each of which stores its action code and resumes the check. Escape and the close box
// are Cancel; Return is Replace; a double-click on a suggestion replaces the word by it.
class SpellingWindow : public UberWindow
{
    Q_OBJECT

public:
    // The action codes, which are also the buttons' indexes.
    enum Action { Cancel = 0, Skip = 1, Ignore = 2, Learn = 3, Check = 4, Replace = 5 };

    explicit SpellingWindow(MainWindow& window);

    // Shows the word and the dictionary's suggestions for it and brings the window up.
    void WordIncorrect(const QString& word);
    // Empties the suggestions and says the word is spelled correctly.
    void WordCorrect();
    // The whole text of the word field: the replacement.
    QString GetReplacementWord() const;
    MainWindow* GetMainWindow() const;
    // Hides the window; the check's end calls it.
    void CloseWindow();

    QPlainTextEdit* MisspelledWordField() const { return mMisspelledWordField; }
    QListWidget* SuggestionsList() const { return mSuggestionsList; }
    QPushButton* SpellButton(Action action) const { return mSpellButtons.at(action); }
    QLabel* WordCorrectLabel() const { return mWordCorrectLabel; }

    // The code of the last button pressed; 0 until one is.
    int mAction = 0;
    // The check this window answers; the check clears it when it ends.
    QPointer<BuiltInSpellingThread> mSpellingThread;

public slots:
    // Escape and the close box.
    void reject() override;

private:
    void CreateControls();
    void LoadSuggestionsList();
    void SuggestionsList_Change();
    void SpellButton_Action(Action action);

    QPointer<MainWindow> mMainWindow;
    QPlainTextEdit* mMisspelledWordField = nullptr;
    QListWidget* mSuggestionsList = nullptr;
    std::array<QPushButton*, 6> mSpellButtons{};
    QLabel* mWordCorrectLabel = nullptr;
};
