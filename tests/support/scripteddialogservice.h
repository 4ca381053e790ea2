#pragma once

#include "foundation/dialogservice.h"

#include <QList>
#include <QQueue>

// A dialog service that records every dialog and answers from a script.
// With an empty script, messages answer Action and file dialogs answer "" (cancel).
class ScriptedDialogService final : public DialogService
{
public:
    ScriptedDialogService();
    ~ScriptedDialogService() override;

    Button ShowMessage(const Message& message, QWidget* parent) override;
    QString GetOpenFileName(const QString& title, const QString& folder,
                            const QStringList& filters, QWidget* parent) override;
    QString GetSaveFileName(const QString& title, const QString& suggestedPath,
                            const QStringList& filters, QWidget* parent) override;
    QString GetExistingFolder(const QString& title, const QString& folder,
                              QWidget* parent) override;

    QQueue<Button> mButtonAnswers;
    QQueue<QString> mPathAnswers;
    QList<Message> mShownMessages;
    QStringList mFileDialogTitles;
};
