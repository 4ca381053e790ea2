/*
 * Stands in for the user at dialogs: each call is recorded, then answered from a queue the test
 * filled, or with a default once that queue is empty. It registers itself as the dialog service
 * while it lives. Open, save and folder dialogs share mPathAnswers, so paths must be queued in the
 * order the dialogs will appear.
 */
#include "scripteddialogservice.h"

ScriptedDialogService::ScriptedDialogService()
{
    SetDialogs(this);
}

ScriptedDialogService::~ScriptedDialogService()
{
    // Leaves no service registered, rather than restoring an earlier one.
    SetDialogs(nullptr);
}

DialogService::Button ScriptedDialogService::ShowMessage(const Message& message, QWidget*)
{
    mShownMessages.append(message);
    // Runs before the answer is taken, so the callback can still queue the button for this very
    // message.
    if (mWhileMessageShown)
        mWhileMessageShown(message);
    return mButtonAnswers.isEmpty() ? Button::Action : mButtonAnswers.dequeue();
}

void ScriptedDialogService::ShowNotice(const Message& message, QWidget* parent)
{
    mShownNotices.append(message);
    if (mShowNotice)
        mShowNotice(message, parent);
}

QString ScriptedDialogService::GetOpenFileName(const QString& title, const QString&,
                                               const QStringList& filters, QWidget* parent)
{
    mFileDialogTitles.append(title);
    mFileDialogFilters.append(filters);
    // A test's own open dialog takes over completely, and the queued paths stay for later calls.
    if (mOpenDialog)
        return mOpenDialog(parent);
    return mPathAnswers.isEmpty() ? QString() : mPathAnswers.dequeue();
}

QString ScriptedDialogService::GetSaveFileName(const QString& title, const QString& suggestedPath,
                                               const QStringList& filters, QWidget*,
                                               const QString& acceptCaption)
{
    mSaveAcceptCaptions.append(acceptCaption);
    mFileDialogTitles.append(title);
    mSaveSuggestions.append(suggestedPath);
    mFileDialogFilters.append(filters);
    // With "a" and "b" queued, an open dialog followed by a save gets "a" and then "b"; a third
    // dialog gets an empty path, as if cancelled.
    return mPathAnswers.isEmpty() ? QString() : mPathAnswers.dequeue();
}

QString ScriptedDialogService::GetExistingFolder(const QString& title, const QString&, QWidget*)
{
    mFileDialogTitles.append(title);
    return mPathAnswers.isEmpty() ? QString() : mPathAnswers.dequeue();
}

bool ScriptedDialogService::ShowPageSetupDialog(QPrinter& printer, QWidget*)
{
    ++mPageSetupDialogsShown;
    // The edit reaches the printer even when the queued answer is false.
    if (mPageSetupEdit)
        mPageSetupEdit(printer);
    return mPageSetupAnswers.isEmpty() ? true : mPageSetupAnswers.dequeue();
}

bool ScriptedDialogService::ShowPrintDialog(QPrinter&, QWidget*)
{
    ++mPrintDialogsShown;
    // Accepted unless the test queued a refusal.
    return mPrintAnswers.isEmpty() ? true : mPrintAnswers.dequeue();
}

QColor ScriptedDialogService::GetColor(const QColor& initial, const QString& title, QWidget*)
{
    mColorDialogStarts.append(initial);
    mColorDialogTitles.append(title);
    // The default is an invalid colour, which is also what QColorDialog::getColor returns on
    // cancel.
    return mColorAnswers.isEmpty() ? QColor() : mColorAnswers.dequeue();
}

namespace {

// Keeps just the main text of each message, in the order shown.
QStringList Texts(const QList<DialogService::Message>& messages)
{
    QStringList texts;
    for (const DialogService::Message& message : messages)
        texts.append(message.message);
    return texts;
}

} // namespace

QStringList ScriptedDialogService::MessagesShown() const
{
    return Texts(mShownMessages);
}

QStringList ScriptedDialogService::NoticesShown() const
{
    return Texts(mShownNotices);
}
