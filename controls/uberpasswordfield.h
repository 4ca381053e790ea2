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
};
