#pragma once

#include <QDialog>

#include <array>
#include <memory>

class ActionCancelButtons;
class MainWindow;
class PageSetup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;

// The "Page Margins" sheet of a document window: the four margins in inches or centimetres,
// the paper size and the system's page setup dialog. It edits a clone of the window's page
// setup and a copy of its printer setup and never touches the window's own; the caller takes
// both copies after OK. Margins that leave less than an inch to print on are refused.
class MarginsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MarginsDialog(MainWindow& window);
    ~MarginsDialog() override;

    bool UserCancelled() const { return mUserCancelled; }
    std::shared_ptr<QPrinter> GetNewPrinterSetup() const { return mPrinterSetup; }
    std::shared_ptr<PageSetup> GetNewPageSetup() const { return mPageSetup; }

    QLineEdit* LeftField() const { return mFields[kLeft]; }
    QLineEdit* RightField() const { return mFields[kRight]; }
    QLineEdit* TopField() const { return mFields[kTop]; }
    QLineEdit* BottomField() const { return mFields[kBottom]; }
    QComboBox* UnitsPop() const { return mUnitsPop; }
    QPushButton* PageSetupButton() const { return mPageSetupButton; }
    QLabel* PageSizeLabel() const { return mPageSizeLabel; }
    ActionCancelButtons* ActionCancelButtons1() const { return mButtons; }

    // The unit chosen last in any margins sheet of this run ("Inches" at start).
    static QString cMeasurementUnits;

protected:
    void reject() override;

private:
    enum Side { kLeft, kRight, kTop, kBottom };

    void CreateControls();
    void PopulateUnitsPop();
    void ReloadMarginFields();
    // Writes the typed margins into the page setup given; a field still showing what was put
    // into it keeps its exact margin.
    void SetMarginFields(PageSetup& pageSetup) const;
    double PointsPerUnit() const;
    QString ConvertPointsToUnitsString(int points) const;
    int ConvertUnitStringToPoints(const QString& text) const;
    static int GetMarginPoints(const PageSetup& pageSetup, Side side);
    static void SetMarginPoints(PageSetup& pageSetup, Side side, int points);

    void UnitsPop_Change();
    void PageSetupButton_Action();
    void ActionCancelButtons1_ActionButtonPressed();
    void ActionCancelButtons1_CancelButtonPressed();

    bool mUserCancelled = false;
    std::shared_ptr<PageSetup> mPageSetup;
    std::shared_ptr<QPrinter> mPrinterSetup;
    std::array<QString, 4> mShownTexts;

    std::array<QLineEdit*, 4> mFields{};
    QComboBox* mUnitsPop = nullptr;
    QPushButton* mPageSetupButton = nullptr;
    QLabel* mPageSizeLabel = nullptr;
    ActionCancelButtons* mButtons = nullptr;
};
