#include "controls/uberpasswordfield.h"

#include <algorithm>

UberPasswordField::UberPasswordField(QWidget* parent)
    : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    connect(this, &QLineEdit::textEdited, this, &UberPasswordField::FitMaxLength);
}

bool UberPasswordField::PasswordEqual(const QString& text) const
{
    return this->text() == text;
}

void UberPasswordField::SetTypingLimit(int limit)
{
    mTypingLimit = limit;
    FitMaxLength();
}

void UberPasswordField::ShowPassword(const QString& password)
{
    // QLineEdit cuts text set by the program to its maximum length too.
    if (mTypingLimit > 0)
        setMaxLength(std::max(int(password.size()), maxLength()));
    setText(password);
    FitMaxLength();
}

void UberPasswordField::FitMaxLength()
{
    if (mTypingLimit <= 0)
        return;
    // The maximum length holds for every way of putting text in, and QLineEdit cuts a paste
    // to fit it.
    const int room = std::max(mTypingLimit, int(text().size()));
    if (room == maxLength())
        return;
    // Setting the maximum sets the text again, which moves the caret to its end.
    const int caret = cursorPosition();
    setMaxLength(room);
    setCursorPosition(caret);
}
