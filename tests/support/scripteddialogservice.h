#pragma once

#include "foundation/dialogservice.h"

#include <QList>
#include <QQueue>

#include <functional>

// A dialog service that records every dialog and answers from a script.
// With an empty script, messages answer Action and file dialogs answer "" (cancel).
class ScriptedDialogService final : public DialogService
{
public:
    ScriptedDialogService();
    ~ScriptedDialogService() override;

    Button ShowMessage(const Message& message, QWidget* parent) override;
    void ShowNotice(const Message& message, QWidget* parent) override;
    QString GetOpenFileName(const QString& title, const QString& folder,
                            const QStringList& filters, QWidget* parent) override;
    QString GetSaveFileName(const QString& title, const QString& suggestedPath,
                            const QStringList& filters, QWidget* parent,
                            const QString& acceptCaption) override;
    QString GetExistingFolder(const QString& title, const QString& folder,
                              QWidget* parent) override;
    bool ShowPageSetupDialog(QPrinter& printer, QWidget* parent) override;
    bool ShowPrintDialog(QPrinter& printer, QWidget* parent) override;
    QColor GetColor(const QColor& initial, const QString& title, QWidget* parent) override;

    QQueue<Button> mButtonAnswers;
    QQueue<QString> mPathAnswers;
    QList<Message> mShownMessages;
    // What the user does while a message is up, before answering it (the event loop runs on).
    std::function<void(const Message&)> mWhileMessageShown;
    // The text of each message shown, in order.
    QStringList MessagesShown() const;
    // Notices: recorded, never answered; shown too when a test sets how (a real one, say).
    QList<Message> mShownNotices;
    std::function<void(const Message&, QWidget* parent)> mShowNotice;
    QStringList NoticesShown() const;
    // The open dialog, where a test shows one (a real one, say): its answer, in place of the queue's.
    std::function<QString(QWidget* parent)> mOpenDialog;
    QStringList mFileDialogTitles;
    QList<QStringList> mFileDialogFilters; // of the open and save dialogs
    QStringList mSaveSuggestions;           // the suggested path of each save dialog
    QStringList mSaveAcceptCaptions;        // the save button's caption of each ("" for the default)
    // Page-setup and print dialogs: answered from these queues (empty: accepted), counted.
    QQueue<bool> mPageSetupAnswers;
    QQueue<bool> mPrintAnswers;
    int mPageSetupDialogsShown = 0;
    // What the user does in a page-setup dialog before it is answered, given its printer.
    std::function<void(QPrinter&)> mPageSetupEdit;
    int mPrintDialogsShown = 0;
    // Colour pickers: answered from the queue (empty, or an invalid colour: cancelled); each
    // records the colour it started from and its title.
    QQueue<QColor> mColorAnswers;
    QList<QColor> mColorDialogStarts;
    QStringList mColorDialogTitles;
};
