#include "print/marginsdialog.h"

#include "controls/actioncancelbuttons.h"
#include "docwindow/mainwindow.h"
#include "docwindow/printersetupstring.h"
#include "foundation/dialogservice.h"
#include "foundation/globals.h"
#include "foundation/msgbox.h"
#include "foundation/pagesetup.h"
#include "foundation/textnumber.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

QString MarginsDialog::cMeasurementUnits = u"Inches"_s;

namespace {

constexpr double kPointsPerCentimeter = 28.346;
constexpr double kPointsPerInch = 72.0;

} // namespace

MarginsDialog::MarginsDialog(MainWindow& window)
    : QDialog(&window)
    , mPageSetup(window.GetPageSetup() ? window.GetPageSetup()->Clone() : std::make_shared<PageSetup>())
    , mPrinterSetup(PrinterSetupString::Copy(window.GetPrinterSetup()))
{
    setWindowModality(Qt::WindowModal);
    setWindowTitle(u"Page Margins"_s);
    setFixedSize(360, 211);
    CreateControls();
    PopulateUnitsPop();
    ReloadMarginFields();
    LeftField()->setFocus(Qt::OtherFocusReason);
    LeftField()->selectAll();
}

MarginsDialog::~MarginsDialog() = default;

void MarginsDialog::CreateControls()
{
    const std::array<int, 4> lefts = {20, 103, 186, 269};
    const std::array<const char16_t*, 4> captions = {u"Left", u"Right", u"Top", u"Bottom"};
    for (int side = kLeft; side <= kBottom; ++side) {
        auto* field = new QLineEdit(this);
        field->setGeometry(lefts[side], 101, 71, 22);
        field->setAlignment(Qt::AlignCenter);
        mFields[side] = field;
    }
    mButtons = new ActionCancelButtons(this);
    mButtons->setGeometry(60, 161, 300, 50);
    mUnitsPop = new QComboBox(this);
    mUnitsPop->setGeometry(222, 13, 118, 20);
    mPageSetupButton = new QPushButton(u"Page Setup..."_s, this);
    mPageSetupButton->setGeometry(222, 45, 118, 20);
    mPageSetupButton->setAutoDefault(false);
    for (int side = kLeft; side <= kBottom; ++side) {
        auto* label = new QLabel(QString::fromUtf16(captions[side]), this);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(lefts[side], 129, 71, 20);
    }
    mPageSizeLabel = new QLabel(this);
    mPageSizeLabel->setGeometry(20, 45, 197, 20);
    auto* unitsCaption = new QLabel(u"Measurement Units:"_s, this);
    unitsCaption->setGeometry(20, 14, 197, 20);
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(20, 85, 320, 4);
    setTabOrder(mFields[kLeft], mFields[kRight]);
    setTabOrder(mFields[kRight], mFields[kTop]);
    setTabOrder(mFields[kTop], mFields[kBottom]);

    connect(mUnitsPop, &QComboBox::currentIndexChanged, this, &MarginsDialog::UnitsPop_Change);
    connect(mPageSetupButton, &QPushButton::clicked, this, &MarginsDialog::PageSetupButton_Action);
    connect(mButtons, &ActionCancelButtons::ActionButtonPressed, this,
            &MarginsDialog::ActionCancelButtons1_ActionButtonPressed);
    connect(mButtons, &ActionCancelButtons::CancelButtonPressed, this,
            &MarginsDialog::ActionCancelButtons1_CancelButtonPressed);
}

void MarginsDialog::PopulateUnitsPop()
{
    const QSignalBlocker blocker(mUnitsPop);
    mUnitsPop->clear();
    for (const QString& unit : {u"Centimeters"_s, u"Inches"_s}) {
        mUnitsPop->addItem(unit, unit);
        if (unit == cMeasurementUnits)
            mUnitsPop->setCurrentIndex(mUnitsPop->count() - 1);
    }
}

double MarginsDialog::PointsPerUnit() const
{
    const QString unit = mUnitsPop->currentData().toString();
    if (unit == u"Centimeters")
        return kPointsPerCentimeter;
    if (unit == u"Inches")
        return kPointsPerInch;
    Globals::Assert(false, u"Unknown Measurement Units"_s);
    return 0;
}

QString MarginsDialog::ConvertPointsToUnitsString(int points) const
{
    const double perUnit = PointsPerUnit();
    return perUnit > 0 ? TextNumber::Format(points / perUnit, u"#.0#"_s) : QString();
}

int MarginsDialog::ConvertUnitStringToPoints(const QString& text) const
{
    // A unit typed after the number ("3.5cm") is no reason to lose the number.
    const double points = std::fabs(TextNumber::LocaleVal(text.trimmed()) * PointsPerUnit());
    // Beyond the range of a margin, the largest one: the margins are refused anyway.
    return int(std::min(points, double(std::numeric_limits<int>::max())));
}

int MarginsDialog::GetMarginPoints(const PageSetup& pageSetup, Side side)
{
    switch (side) {
    case kLeft: return pageSetup.LeftMargin();
    case kRight: return pageSetup.RightMargin();
    case kTop: return pageSetup.TopMargin();
    case kBottom: return pageSetup.BottomMargin();
    }
    return 0;
}

void MarginsDialog::SetMarginPoints(PageSetup& pageSetup, Side side, int points)
{
    switch (side) {
    case kLeft: pageSetup.SetLeftMargin(points); break;
    case kRight: pageSetup.SetRightMargin(points); break;
    case kTop: pageSetup.SetTopMargin(points); break;
    case kBottom: pageSetup.SetBottomMargin(points); break;
    }
}

void MarginsDialog::ReloadMarginFields()
{
    if (mUnitsPop->currentIndex() < 0)
        return;
    cMeasurementUnits = mUnitsPop->currentData().toString();
    for (Side side : {kTop, kLeft, kRight, kBottom}) {
        mShownTexts[side] = ConvertPointsToUnitsString(GetMarginPoints(*mPageSetup, side));
        mFields[side]->setText(mShownTexts[side]);
    }
    mPageSizeLabel->setText(u"Page Size: "_s + ConvertPointsToUnitsString(mPageSetup->PageWidth()) + u" x "_s
                            + ConvertPointsToUnitsString(mPageSetup->PageHeight()));
}

void MarginsDialog::SetMarginFields(PageSetup& pageSetup) const
{
    // Reading a shown text back would round an untouched margin (36 pt shows as 1.27 cm, which
    // reads back as 35 pt).
    for (Side side : {kTop, kLeft, kBottom, kRight}) {
        if (mFields[side]->text() != mShownTexts[side])
            SetMarginPoints(pageSetup, side, ConvertUnitStringToPoints(mFields[side]->text()));
    }
}

void MarginsDialog::UnitsPop_Change()
{
    ReloadMarginFields();
}

void MarginsDialog::PageSetupButton_Action()
{
    SetMarginFields(*mPageSetup);
    Dialogs().ShowPageSetupDialog(*mPrinterSetup, nullptr);
    const QRect paper = mPrinterSetup->pageLayout().fullRectPoints();
    mPageSetup->SetPageHeight(paper.height());
    mPageSetup->SetPageWidth(paper.width());
    ReloadMarginFields();
}

void MarginsDialog::ActionCancelButtons1_ActionButtonPressed()
{
    PageSetup candidate = *mPageSetup;
    SetMarginFields(candidate);
    if (!candidate.LeavesRoomToPrint()) {
        MsgBox(PageSetup::TooLittleRoomMessage());
        return;
    }
    mPageSetup->Copy(candidate);
    mUserCancelled = false;
    accept();
}

void MarginsDialog::ActionCancelButtons1_CancelButtonPressed()
{
    reject();
}

void MarginsDialog::reject()
{
    // Escape and the close box cancel as the Cancel button does.
    mUserCancelled = true;
    QDialog::reject();
}
