#pragma once

#include <QMainWindow>

#include <memory>

class EditFieldNoStylePaste;
class PageSetup;
class QLabel;
class QPrinter;
class QPushButton;
class UberPasswordField;

// The "Decrypt Email" results window: the teacher pastes the body of one or more results
// e-mails, types the results password and deciphers them in place; the field's text can then
// be printed or saved as plain text. Problems show on a red error line with a beep. Each window
// is independent, has no document and closes without a question; it deletes itself when closed.
class EmailDecrypt : public QMainWindow
{
    Q_OBJECT

public:
    EmailDecrypt();

    QLabel* ErrorText() const { return mErrorText; }
    EditFieldNoStylePaste* CipherField() const { return mCipherField; }
    UberPasswordField* KeyField() const { return mKeyField; }
    QPushButton* DecryptButton() const { return mDecryptButton; }
    QPushButton* PrintButton() const { return mPrintButton; }

    // Deciphers the pasted text with the password: the text to show, or "" for nothing to
    // show. Sets or hides the error line and may ask the corrupted-data question.
    QString Decrypt(const QString& pasted, const QString& password);
    // Saves the field's text as a ".txt" file, asking for the file first when file is "".
    void HandleSave(const QString& file);
    void ShowError(const QString& message);
    void HideError();

    bool _FilePrint_Action();
    bool _FilePageSetup_Action();
    bool _FileClose_Action();
    bool _FileSaveAs_Action();
    bool _FileSave_Action();

    // Made by the first print or page setup, kept for the window's life.
    std::shared_ptr<QPrinter> mPrinterSetup;
    // The file last saved to; "" until the first successful save.
    QString mSaveFile;
    std::shared_ptr<PageSetup> mPageSetup;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Return and Enter in the text field decipher instead of breaking the line.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void AddMenuHandlers();
    void DecryptButton_Action();
    void PrintButton_Action();
    // The print dialog, then the field's text page by page; the page-setup dialog first when asked.
    void PrintText(bool pageSetupFirst);
    bool AskDecryptCorrupted();

    QLabel* mErrorText = nullptr;
    EditFieldNoStylePaste* mCipherField = nullptr;
    UberPasswordField* mKeyField = nullptr;
    QPushButton* mDecryptButton = nullptr;
    QPushButton* mPrintButton = nullptr;
};
