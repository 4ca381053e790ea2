#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

// Every modal message, question and file dialog goes through this service, so that
// tests can script the answers. The Qt implementation, QtDialogService, lives in
// foundation_widgets; the application registers it at start-up.
class DialogService
{
public:
    enum class Icon { None, Note, Caution, Stop };
    enum class Button { Action, Cancel, Alternate };

    struct Message
    {
        QString title;
        QString message;
        QString explanation;
        QString actionCaption;     // empty: the platform's "OK"
        QString cancelCaption;     // empty: no cancel button
        QString alternateCaption;  // empty: no alternate button
        Icon icon = Icon::Note;
        // No button is the default (Return presses nothing), for questions before overwriting.
        bool noDefaultButton = false;
        // The cancel button is the default, for questions whose safe answer is to stop.
        bool cancelIsDefault = false;
        // A notice that answers the user's command with no key pressed or click since takes
        // the keys as a box would (Return and Escape close it), then gives them back.
        bool takesKeys = false;
    };

    virtual ~DialogService() = default;

    // Returns the button pressed; closing the box counts as Cancel when there is one.
    virtual Button ShowMessage(const Message& message, QWidget* parent = nullptr) = 0;
    // A message that may come while the user is busy elsewhere (a desktop program failing
    // seconds after it was asked): not modal, with an OK button only, kept above parent until
    // closed. It takes the keys only when message.takesKeys says so, and then gives them back to
    // the control that had them when it closes. Returns at once.
    virtual void ShowNotice(const Message& message, QWidget* parent = nullptr) = 0;
    // The chosen path, or empty when cancelled. filters as Qt name filters; a folder whose
    // name matches the filter in use is a package, chosen as a file is. Without a folder (or
    // with a bare suggested name) the dialogs start in the user's documents folder.
    virtual QString GetOpenFileName(const QString& title, const QString& folder,
                                    const QStringList& filters, QWidget* parent = nullptr) = 0;
    // acceptCaption: the save button's caption; empty for the platform's own.
    virtual QString GetSaveFileName(const QString& title, const QString& suggestedPath,
                                    const QStringList& filters, QWidget* parent = nullptr,
                                    const QString& acceptCaption = QString()) = 0;
    virtual QString GetExistingFolder(const QString& title, const QString& folder,
                                      QWidget* parent = nullptr) = 0;
    // The page-setup dialog on the printer; true when accepted (the printer then holds the choice).
    virtual bool ShowPageSetupDialog(QPrinter& printer, QWidget* parent = nullptr) = 0;
    // The print dialog on the printer; true when the user chose to print.
    virtual bool ShowPrintDialog(QPrinter& printer, QWidget* parent = nullptr) = 0;
    // The colour picker, starting from initial; the chosen colour, or an invalid one when
    // cancelled.
    virtual QColor GetColor(const QColor& initial, const QString& title, QWidget* parent = nullptr) = 0;
};

// The registered service (never null). Until one is registered, a headless stand-in writes
// messages to stderr, declines questions and cancels every other dialog.
DialogService& Dialogs();
// Registers a service (not owned); nullptr restores the headless stand-in.
void SetDialogs(DialogService* service);
