#pragma once

#include "foundation/dialogservice.h"

// The benchmarks' dialog service: every question is answered with its action button and file
// dialogs are cancelled, silently; the print and page-setup dialogs are accepted or cancelled
// as the benchmark asks.
class AnsweringDialogs final : public DialogService
{
public:
    explicit AnsweringDialogs(bool acceptPrinting)
        : mAcceptPrinting(acceptPrinting)
    {
    }

    Button ShowMessage(const Message&, QWidget*) override { return Button::Action; }
    void ShowNotice(const Message&, QWidget*) override {}
    QString GetOpenFileName(const QString&, const QString&, const QStringList&, QWidget*) override { return {}; }
    QString GetSaveFileName(const QString&, const QString&, const QStringList&, QWidget*, const QString&) override
    {
        return {};
    }
    QString GetExistingFolder(const QString&, const QString&, QWidget*) override { return {}; }
    bool ShowPageSetupDialog(QPrinter&, QWidget*) override { return mAcceptPrinting; }
    bool ShowPrintDialog(QPrinter&, QWidget*) override { return mAcceptPrinting; }
    QColor GetColor(const QColor&, const QString&, QWidget*) override { return {}; }

private:
    bool mAcceptPrinting;
};
