#include "foundation/dialogservice.h"

#include <QColor>

#include <cstdio>

namespace {

// Until the application registers its window dialogs, nobody can answer: the text goes to
// stderr, a question is declined (its cancel button when it has one) and file, page-setup and
// print dialogs are cancelled. Headless engines and tests without a script never block.
class HeadlessDialogService final : public DialogService
{
public:
    Button ShowMessage(const Message& message, QWidget*) override
    {
        QString text = message.message;
        if (!message.explanation.isEmpty())
            text += u'\n' + message.explanation;
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return message.cancelCaption.isEmpty() ? Button::Action : Button::Cancel;
    }
    void ShowNotice(const Message& message, QWidget* parent) override { ShowMessage(message, parent); }
    QString GetOpenFileName(const QString&, const QString&, const QStringList&, QWidget*) override
    {
        return QString();
    }
    QString GetSaveFileName(const QString&, const QString&, const QStringList&, QWidget*, const QString&) override
    {
        return QString();
    }
    QString GetExistingFolder(const QString&, const QString&, QWidget*) override { return QString(); }
    bool ShowPageSetupDialog(QPrinter&, QWidget*) override { return false; }
    bool ShowPrintDialog(QPrinter&, QWidget*) override { return false; }
    // An invalid colour: the picker was cancelled.
    QColor GetColor(const QColor&, const QString&, QWidget*) override { return QColor(); }
};

HeadlessDialogService gHeadlessDialogs;
DialogService* gDialogs = nullptr;

} // namespace

DialogService& Dialogs()
{
    return gDialogs ? *gDialogs : gHeadlessDialogs;
}

void SetDialogs(DialogService* service)
{
    gDialogs = service;
}
