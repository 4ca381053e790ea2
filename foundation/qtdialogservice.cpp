#include "foundation/qtdialogservice.h"

#include "foundation/appinfo.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// Where a file dialog without a folder of its own starts.
QString DocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// The patterns of a name filter such as "Veltrane Project (*.vtdp)"; "*" alone names no package.
QStringList PackagePatterns(const QString& filter)
{
    const qsizetype open = filter.lastIndexOf(u'(');
    const qsizetype close = filter.lastIndexOf(u')');
    QStringList patterns;
    if (open >= 0 && close > open)
        patterns = filter.mid(open + 1, close - open - 1).split(u' ', Qt::SkipEmptyParts);
    patterns.removeAll(QStringLiteral("*"));
    return patterns;
}

// A leading "~" stands for the home folder, as in the paths Qt's file dialog reads itself.
QString ExpandTilde(const QString& path)
{
    if (path == u"~" || path.startsWith(u"~/"))
        return QDir::homePath() + path.mid(1);
    return path;
}

// Qt's own file dialog (a native one cannot be relied on to tell what is chosen) that treats a
// folder whose name matches the filter in use as a package: choosing it, by its button, by
// typing its name or by a double click, chooses it instead of entering it.
class PackageFileDialog : public QFileDialog
{
public:
    PackageFileDialog(QWidget* parent, const QString& title, const QString& folder)
        : QFileDialog(parent, title, folder)
    {
        setOption(QFileDialog::DontUseNativeDialog);
        connect(this, &QFileDialog::directoryEntered, this, [this](const QString& folder) {
            if (IsPackage(folder))
                Choose(folder);
        });
    }

    // The chosen path, or "" when cancelled.
    QString Run()
    {
        if (exec() != QDialog::Accepted)
            return QString();
        if (!mChosen.isEmpty())
            return mChosen;
        const QStringList chosen = selectedFiles();
        return chosen.isEmpty() ? QString() : chosen.first();
    }

protected:
    void accept() override
    {
        // Qt reads quoted text in the name field as a list of names ("a" "b"); a name to save
        // under is one name, quotes and all.
        QLineEdit* field = NameField();
        if (acceptMode() == AcceptSave && field && field->text().contains(u'"')) {
            AcceptSavePath(QDir(directory()).absoluteFilePath(ExpandTilde(field->text())), *field);
            return;
        }
        const QStringList chosen = selectedFiles();
        if (chosen.size() == 1 && IsTakenPackageName(chosen.first()))
            Choose(chosen.first());
        else
            QFileDialog::accept();
    }

private:
    bool IsPackage(const QString& folder) const
    {
        const QStringList patterns = PackagePatterns(selectedNameFilter());
        return !patterns.isEmpty() && QDir::match(patterns, QFileInfo(folder).fileName());
    }

    // A package's name where something already stands: a package is chosen, not entered; and
    // when saving, whatever else stands there (a file, a link that leads nowhere) is replaced
    // only after the question the window asks, not after a question of this dialog as well.
    bool IsTakenPackageName(const QString& path) const
    {
        const QFileInfo info(path);
        return IsPackage(path)
            && (info.isDir() || (acceptMode() == AcceptSave && (info.exists() || info.isSymLink())));
    }

    // Closes the dialog with the path as its answer.
    void Choose(const QString& path)
    {
        mChosen = QDir::cleanPath(path);
        QDialog::accept();
    }

    QLineEdit* NameField() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

    // Qt's own rule for a save path, for a name it would misread: a package is chosen, another
    // folder entered, and an existing file replaced only when the user agrees.
    void AcceptSavePath(const QString& path, QLineEdit& field)
    {
        const QFileInfo info(path);
        if (info.isDir() && !IsPackage(path)) {
            setDirectory(path);
            field.clear();
            return;
        }
        if (info.isFile() && !IsTakenPackageName(path)
            && QMessageBox::warning(this, windowTitle(),
                                    tr("%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                != QMessageBox::Yes)
            return;
        Choose(path);
    }

    QString mChosen;
};

// Qt's box presses a button when the letter of its mnemonic is typed without Alt. A letter
// meant for the text the user was typing in must never press a button that throws work away:
// that button takes its mnemonic with Alt only.
class QuestionBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (IsPlainMnemonicOfADiscardingButton(*event)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

private:
    bool IsPlainMnemonicOfADiscardingButton(const QKeyEvent& event) const
    {
        if (event.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
            return false;
        for (QAbstractButton* button : buttons()) {
            const QKeySequence mnemonic = button->shortcut();
            if (buttonRole(button) == DestructiveRole && !mnemonic.isEmpty()
                && mnemonic[0].key() == event.key())
                return true;
        }
        return false;
    }
};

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
    QuestionBox box(parent);
    // Without a title of its own a box would show the executable's name.
    box.setWindowTitle(message.title.isEmpty() ? AppInfo::ProductName() : message.title);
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

void QtDialogService::ShowNotice(const Message& message, QWidget* parent)
{
    auto* box = new QMessageBox(ToQtIcon(message.icon),
                                message.title.isEmpty() ? AppInfo::ProductName() : message.title,
                                message.message, QMessageBox::Ok, parent);
    box->setInformativeText(message.explanation);
    box->setWindowModality(Qt::NonModal);
    QObject::connect(box, &QDialog::finished, box, &QObject::deleteLater);
    if (!message.takesKeys) {
        // The window manager leaves the keys where the user is typing.
        box->setAttribute(Qt::WA_ShowWithoutActivating);
        box->show();
        return;
    }
    // Where the keys are, or were in the window it stays over while another window had them.
    QPointer<QWidget> keys = QApplication::focusWidget();
    if (!keys && parent)
        keys = parent->window()->focusWidget() ? parent->window()->focusWidget() : parent->window();
    QObject::connect(box, &QDialog::finished, box, [keys] {
        if (!keys)
            return;
        keys->activateWindow();
        keys->setFocus(Qt::OtherFocusReason);
    });
    box->show();
    box->activateWindow();
}

QString QtDialogService::GetOpenFileName(const QString& title, const QString& folder,
                                         const QStringList& filters, QWidget* parent)
{
    PackageFileDialog dialog(parent, title, folder.isEmpty() ? DocumentsFolder() : folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    return dialog.Run();
}

QString QtDialogService::GetSaveFileName(const QString& title, const QString& suggestedPath,
                                         const QStringList& filters, QWidget* parent,
                                         const QString& acceptCaption)
{
    // A bare suggested name goes in the documents folder, not the process's working folder.
    const QFileInfo path(QDir(DocumentsFolder()).filePath(suggestedPath));
    PackageFileDialog dialog(parent, title, suggestedPath.isEmpty() ? path.filePath() : path.absolutePath());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!acceptCaption.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, acceptCaption);
    if (!suggestedPath.isEmpty())
        dialog.selectFile(path.fileName());
    return dialog.Run();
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
