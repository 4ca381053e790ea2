#pragma once

#include "app/importqapairssheet.h"
#include "controls/uberwindow.h"

#include <QByteArray>

#include <functional>

class DocumentWindow;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class UberListbox;
namespace Globals {
enum class AnswerType : qint32;
}

// The "Import" sheet of File > Import > Question-Answer Pairs: reads the file's bytes once and
// previews the pairs under the chosen layout, delimiter, encoding and trimming, rebuilding the
// preview at every change. Import hands exactly the previewed rows to the application, which
// makes the questions in the target window. Window-modal over that window; the caller owns it.
class ImportQAPairsDialog : public UberWindow, public ImportQAPairsSheet
{
    Q_OBJECT

public:
    // show runs the sheet in place of exec() (tests); it must end with Import or Cancel.
    ImportQAPairsDialog(DocumentWindow* window, bool newDocument,
                        std::function<void(ImportQAPairsDialog& sheet)> show = {});

    bool SetupImport(const QString& file) override;
    bool FailureTold() const override { return mFailureTold; }
    bool ShowModalWithin(QWidget* window) override;
    void HandleImport() override;

    UberListbox* ImportPreview() const { return mImportPreview; }
    QComboBox* ImportFormatPopup() const { return mImportFormatPopup; }
    QComboBox* AnswerTypePop() const { return mAnswerTypePop; }
    QWidget* DelimiterGroup() const { return mDelimiterGroup; }
    QComboBox* DelimiterPopup() const { return mDelimiterPopup; }
    QLineEdit* OtherDelimiterField() const { return mOtherDelimiterField; }
    QComboBox* EncodingPopup() const { return mEncodingPopup; }
    QCheckBox* TrimWhiteSpaceBox() const { return mTrimWhiteSpaceBox; }
    QPushButton* DontImportButton() const { return mDontImportButton; }
    QPushButton* ImportButton() const { return mImportButton; }

    // True once Import was pressed.
    bool mProceed = false;

private:
    void CreateControls();
    void ImportFormatPopup_Change();
    void DelimiterPopup_Change();
    void OtherDelimiterField_TextChange();
    void ImportButton_Action();
    void DontImportButton_Action();

    void PreviewImport();
    Globals::AnswerType GetAnswerType() const;
    void SetOtherDelimiter();
    QString GetDelimiter() const;

    QByteArray mImportString;
    bool mFailureTold = false;
    DocumentWindow* mMainWindow;
    bool mIsNewDocument;
    std::function<void(ImportQAPairsDialog&)> mShow;

    UberListbox* mImportPreview = nullptr;
    QComboBox* mImportFormatPopup = nullptr;
    QComboBox* mAnswerTypePop = nullptr;
    QWidget* mDelimiterGroup = nullptr;
    QComboBox* mDelimiterPopup = nullptr;
    QLineEdit* mOtherDelimiterField = nullptr;
    QComboBox* mEncodingPopup = nullptr;
    QCheckBox* mTrimWhiteSpaceBox = nullptr;
    QPushButton* mDontImportButton = nullptr;
    QPushButton* mImportButton = nullptr;
};
