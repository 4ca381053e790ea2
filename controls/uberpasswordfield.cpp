#include "controls/uberpasswordfield.h"

UberPasswordField::UberPasswordField(QWidget* parent)
    : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
}

bool UberPasswordField::PasswordEqual(const QString& text) const
{
    return this->text() == text;
}
