/*
 * Pairs a line edit with two stacked arrows. The text is the one place where the number is kept:
 * GetInteger parses it at each call and SetInteger rewrites it. An arrow click goes through both,
 * so stepping meets its limits in SetInteger.
 */
#include "controls/integerfield.h"

#include "controls/anchoring.h"
#include "controls/systembeep.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int kLargest = 999'999'999; // nine digit places

QToolButton* MakeArrow(Qt::ArrowType direction, QWidget* parent)
{
    auto* arrow = new QToolButton(parent);
    arrow->setArrowType(direction);
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setAutoRepeat(true);
    arrow->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return arrow;
}

// The number that the text starts with (blanks before it skipped), 0 when there is none.
double LeadingNumber(const QString& text)
{
    // Takes "12abc" as 12 and "-.5e1" as -5.
    static const QRegularExpression number(u"^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"_s);
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
}

} // namespace

IntegerField::IntegerField(QWidget* parent)
    : QWidget(parent)
{
    resize(52, 27);
    mEField = new QLineEdit(u"0"_s, this);
    mEField->setGeometry(2, 2, 30, 22);
    mEField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The validator checks typing only; text set by code passes it by, so GetInteger parses more
    // than plain digits.
    mEField->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,9}"_s), mEField));

    mStepper = new QWidget(this);
    mStepper->setGeometry(37, 2, 13, 23);
    mStepper->setFocusPolicy(Qt::NoFocus);
    auto* arrows = new QVBoxLayout(mStepper);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    mUpArrow = MakeArrow(Qt::UpArrow, mStepper);
    mDownArrow = MakeArrow(Qt::DownArrow, mStepper);
    arrows->addWidget(mUpArrow);
    arrows->addWidget(mDownArrow);
    connect(mUpArrow, &QToolButton::clicked, this, &IntegerField::Stepper_Up);
    connect(mDownArrow, &QToolButton::clicked, this, &IntegerField::Stepper_Down);

    Anchoring& anchoring = Anchoring::Of(this);
    anchoring.Lock(mEField, Anchoring::Left | Anchoring::Top | Anchoring::Right | Anchoring::Bottom);
    anchoring.Lock(mStepper, Anchoring::Top | Anchoring::Right | Anchoring::Bottom);
}

int IntegerField::GetInteger() const
{
    const double rounded = std::round(LeadingNumber(mEField->text()));
    // Compared as doubles before the cast, since casting a double that int can't hold is
    // undefined. Text of 1e12 gives the largest int.
    if (rounded >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(rounded);
}

void IntegerField::SetInteger(int value)
{
    // Stepping down from an empty field arrives here as -1: it beeps and the field stays empty.
    if (value < 0) {
        SystemBeep();
        value = 0;
    } else if (value > kLargest) {
        // Nine places are all the field has.
        SystemBeep();
        value = kLargest;
    }
    mEField->setText(PositiveIntStr(value));
}

QString IntegerField::PositiveIntStr(int value)
{
    // Widened first because the smallest int has no positive counterpart in int; here it gives
    // 2147483648.
    return value == 0 ? QString() : QString::number(std::abs(qint64(value)));
}

void IntegerField::Stepper_Up()
{
    const int value = GetInteger();
    // Adding one to the largest int would overflow, so it is passed on as it is, and SetInteger
    // cuts it to 999,999,999 with a beep.
    SetInteger(value == std::numeric_limits<int>::max() ? value : value + 1);
}

void IntegerField::Stepper_Down()
{
    const int value = GetInteger();
    SetInteger(value == std::numeric_limits<int>::min() ? value : value - 1);
}
