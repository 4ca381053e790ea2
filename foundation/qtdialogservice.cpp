#include "foundation/qtdialogservice.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>

namespace {

QMessageBox::Icon ToQtIcon(DialogService::Icon icon)
{
    switch (icon) {
    case DialogService::Icon::Note: return QMessageBox::Information;
    case DialogService::Icon::Caution: return QMessageBox::Warning;
    case DialogService::Icon::Stop: return QMessageBox::Critical;
    case DialogService::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

DialogService::Button QtDialogService::ShowMessage(const Message& message, QWidget* parent)
{
    QMessageBox box(parent);
    box.setWindowTitle(message.title);
    box.setText(message.message);
    box.setInformativeText(message.explanation);
    box.setIcon(ToQtIcon(message.icon));
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);

    // The button box makes its first accept-role button the default when shown, so a box
    // without a default gives its action button the yes role instead.
    const QMessageBox::ButtonRole actionRole = message.noDefaultButton ? QMessageBox::YesRole
                                                                       : QMessageBox::AcceptRole;
    const QString actionCaption = message.actionCaption.isEmpty() && message.noDefaultButton
        ? QStringLiteral("OK") : message.actionCaption;
    QPushButton* action = actionCaption.isEmpty()
        ? box.addButton(QMessageBox::Ok)
        : box.addButton(actionCaption, actionRole);
    QPushButton* cancel = message.cancelCaption.isEmpty()
        ? nullptr : box.addButton(message.cancelCaption, QMessageBox::RejectRole);
    QPushButton* alternate = message.alternateCaption.isEmpty()
        ? nullptr : box.addButton(message.alternateCaption, QMessageBox::DestructiveRole);
    if (message.noDefaultButton) {
        for (QAbstractButton* button : box.buttons()) {
            if (auto* push = qobject_cast<QPushButton*>(button)) {
                push->setAutoDefault(false);
                push->setDefault(false);
            }
        }
    } else {
        box.setDefaultButton(message.cancelIsDefault && cancel ? cancel : action);
    }
    if (cancel)
        box.setEscapeButton(cancel);
    box.exec();

    QAbstractButton* clicked = box.clickedButton();
    if (alternate && clicked == alternate)
        return Button::Alternate;
    if (clicked == action)
        return Button::Action;
    return cancel ? Button::Cancel : Button::Action;
}

QString QtDialogService::GetOpenFileName(const QString& title, const QString& folder,
                                         const QStringList& filters, QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, title, folder, filters.join(QStringLiteral(";;")));
}

QString QtDialogService::GetSaveFileName(const QString& title, const QString& suggestedPath,
                                         const QStringList& filters, QWidget* parent)
{
    return QFileDialog::getSaveFileName(parent, title, suggestedPath, filters.join(QStringLiteral(";;")));
}

QString QtDialogService::GetExistingFolder(const QString& title, const QString& folder,
                                           QWidget* parent)
{
    return QFileDialog::getExistingDirectory(parent, title, folder);
}

bool QtDialogService::ShowPageSetupDialog(QPrinter& printer, QWidget* parent)
{
    QPageSetupDialog dialog(&printer, parent);
    dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    return dialog.exec() == QDialog::Accepted;
}

bool QtDialogService::ShowPrintDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    return dialog.exec() == QDialog::Accepted;
}

QColor QtDialogService::GetColor(const QColor& initial, const QString& title, QWidget* parent)
{
    return QColorDialog::getColor(initial, parent, title);
}
