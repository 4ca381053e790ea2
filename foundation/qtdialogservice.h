#pragma once

#include "foundation/dialogservice.h"

// The dialog service on Qt's modal message box, file, page-setup and print dialogs. The
// application registers one at start-up (SetDialogs); until then the headless stand-in answers.
class QtDialogService final : public DialogService
{
public:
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
};
