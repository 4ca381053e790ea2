#pragma once

#include <QLineEdit>

// The field into which a password is typed: it shows bullets, keeps exactly what was typed
// (case and all, no input mask) and tells whether it holds a given password. Every password
// field of the application is one of these.
class UberPasswordField : public QLineEdit
{
    Q_OBJECT

public:
    explicit UberPasswordField(QWidget* parent = nullptr);

    // True when the field holds exactly the text: the same characters, case counting.
    bool PasswordEqual(const QString& text) const;

    // Typing, pasting and dropping stop at this many characters. A longer password shown with
    // ShowPassword stays whole: editing may shorten it, never lengthen it.
    void SetTypingLimit(int limit);
    // Shows the password whole, whatever the typing limit.
    void ShowPassword(const QString& password);

private:
    // The room the user's editing has: the limit, or the longer password shown.
    void FitMaxLength();

    int mTypingLimit = 0;
};
