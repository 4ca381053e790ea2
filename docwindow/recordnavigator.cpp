/*
 * Builds a strip of four buttons that steps through a quiz, and keeps the buttons, the menu items
 * and a number field in line with the quiz's position. Button signals and delayed edits of the
 * field both end in a move on the quiz followed by UpdateUI, which reads the position afresh
 * because no copy is kept here. Menu commands push the matching button, and the menu items copy
 * the buttons' enabled state, so the buttons have to be updated first. Without a quiz a move
 * changes nothing.
 */
#include "docwindow/recordnavigator.h"

#include "app/menuaccessors.h"
#include "app/menurouter.h"
#include "controls/getmainwindow.h"
#include "controls/systembeep.h"
#include "controls/uberbevelbutton.h"
#include "docwindow/mainwindow.h"
#include "foundation/appservices.h"
#include "foundation/eventsuppressor.h"
#include "model/modeltypes.h"
#include "model/quiz.h"

#include <QAction>
#include <QLineEdit>
#include <QTimer>

namespace {

// Null when the control's main window is not a MainWindow, so callers test the result before using
// it.
MainWindow* WindowOf(const QWidget* control)
{
    return dynamic_cast<MainWindow*>(GetMainWindow(control));
}

} // namespace

RecordNavigator::RecordNavigator(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    resize(137, 26);
    // The buttons are 30 wide and start 35 apart (1, 36, 71, 106), so the last one ends at 136,
    // just inside the strip's width of 137.
    auto makeButton = [this](int left, const QString& caption, const QString& help) {
        auto* button = new UberBevelButton(this);
        QFont font = button->font();
        font.setFamily(QStringLiteral("Verdana"));
        font.setPixelSize(13); // Mac points, a pixel each, as every caption
        font.setBold(true);
        button->setFont(font);
        button->setText(caption);
        button->setToolTip(help);
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(left, 2, 30, 22);
        return button;
    };
    mFirstButton = makeButton(1, QStringLiteral("|<"), QStringLiteral("First"));
    mPreviousButton = makeButton(36, QStringLiteral("<"), QStringLiteral("Previous"));
    // The go-to field is made hidden, above the strip, and nothing shows it.
    mSlideNumEdit = new QLineEdit(QStringLiteral("1"), this);
    mSlideNumEdit->setGeometry(1, -32, 30, 22);
    mSlideNumEdit->setToolTip(QStringLiteral("Go To"));
    mSlideNumEdit->hide();
    mNextButton = makeButton(71, QStringLiteral(">"), QStringLiteral("Next"));
    mLastButton = makeButton(106, QStringLiteral(">|"), QStringLiteral("Last"));
    mEditChangedTimer = new QTimer(this);
    mEditChangedTimer->setSingleShot(true);
    mEditChangedTimer->setInterval(500);

    using Globals::RelativePosition;
    connect(mFirstButton, &UberBevelButton::Action, this, [this] { ButtonAction(RelativePosition::First); });
    connect(mPreviousButton, &UberBevelButton::Action, this, [this] { ButtonAction(RelativePosition::Previous); });
    connect(mNextButton, &UberBevelButton::Action, this, [this] { ButtonAction(RelativePosition::Next); });
    connect(mLastButton, &UberBevelButton::Action, this, [this] { ButtonAction(RelativePosition::Last); });
    // Connected after the field got its initial "1", so that building the strip does not start the
    // timer.
    connect(mSlideNumEdit, &QLineEdit::textChanged, this, [this] { SlideNumEdit_TextChange(); });
    connect(mEditChangedTimer, &QTimer::timeout, this, [this] { EditChangedTimer_Action(); });
    AddMenuHandlers();
}

void RecordNavigator::AddMenuHandlers()
{
    MenuRouter& router = MenuRouter::Instance();
    auto bind = [&](const char* item, UberBevelButton* button) {
        // The router keeps this handler after bind has returned, so the button pointer is captured
        // by value.
        router.AddMenuHandler(this, MenuLevel::Container, QString::fromLatin1(item), [button] {
            button->Push();
            return true;
        });
    };
    bind("NavigatePrevious", mPreviousButton);
    bind("NavigateFirst", mFirstButton);
    bind("NavigateNext", mNextButton);
    bind("NavigateLast", mLastButton);
    router.SetEnableMenuItems(this, MenuLevel::Container, [this] { EnableNavMenus(); });
}

Quiz* RecordNavigator::GetQuiz() const
{
    MainWindow* window = WindowOf(this);
    return window ? window->GetQuiz() : nullptr;
}

// Gives the focus back to the window after the move; a direct call of MoveToRelative or
// MoveToAbsolute leaves the focus alone.
void RecordNavigator::ButtonAction(Globals::RelativePosition position)
{
    MoveToRelative(position);
    ResetFocus();
}

void RecordNavigator::MoveToRelative(Globals::RelativePosition position)
{
    if (Quiz* quiz = GetQuiz())
        quiz->MoveToQuestionRelative(position);
    UpdateUI();
}

void RecordNavigator::MoveToAbsolute(int index)
{
    if (Quiz* quiz = GetQuiz())
        quiz->MoveToQuestionAbsolute(index);
    UpdateUI();
}

void RecordNavigator::UpdateUI()
{
    Quiz* quiz = GetQuiz();
    if (!quiz)
        return;
    EventSuppressor& suppressor = *CoreApp().mEventSuppressor;
    // setText emits textChanged, which would start the timer and lead to a second move half a
    // second later. Suppressing the field's events around it lets SlideNumEdit_TextChange tell
    // this update from an edit.
    suppressor.Suppress(mSlideNumEdit);
    // The quiz counts from 0 and the field from 1: index 4 shows as "5".
    mSlideNumEdit->setText(QString::number(quiz->GetCurrentIndex() + 1));
    suppressor.Unsuppress(mSlideNumEdit);
    if (MainWindow* window = WindowOf(this))
        window->UpdateDataViews();
    UpdateEnabledState();
}

// The order matters: EnableNavMenus reads the state that EnableButtons has just set.
void RecordNavigator::UpdateEnabledState()
{
    EnableButtons();
    EnableNavMenus();
}

void RecordNavigator::EnableButtons()
{
    Quiz* quiz = GetQuiz();
    if (!quiz)
        return;
    // The position may go one past the last question, so Next and Last stay enabled on the last
    // question itself and go off only at the position after it.
    const bool forward = quiz->GetCurrentIndex() < quiz->GetLastIndexPlusOne();
    mNextButton->setEnabled(forward);
    mLastButton->setEnabled(forward);
    const bool back = quiz->GetCurrentIndex() >= 1;
    mPreviousButton->setEnabled(back);
    mFirstButton->setEnabled(back);
}

void RecordNavigator::EnableNavMenus()
{
    NavigateFirst()->setEnabled(mFirstButton->isEnabled());
    NavigatePrevious()->setEnabled(mPreviousButton->isEnabled());
    NavigateNext()->setEnabled(mNextButton->isEnabled());
    NavigateLast()->setEnabled(mLastButton->isEnabled());
}

void RecordNavigator::ResetFocus()
{
    if (MainWindow* window = WindowOf(this))
        window->ResetFocus();
}

void RecordNavigator::SlideNumEdit_TextChange()
{
    if (CoreApp().mEventSuppressor->AreEventsSuppressed(mSlideNumEdit))
        return;
    // Starting a running timer begins its interval anew, so typing "12" quickly causes one move,
    // 500 ms after the "2", and none to question 1.
    mEditChangedTimer->start();
}

void RecordNavigator::EditChangedTimer_Action()
{
    Quiz* quiz = GetQuiz();
    if (!quiz)
        return;
    // A text without a leading number reads as 0.
    const QString text = mSlideNumEdit->text().trimmed();
    // Takes an optional sign and the digits after it, and ignores the rest: "12abc" gives 12 and
    // "-3x" gives -3.
    qsizetype end = 0;
    if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+')))
        ++end;
    while (end < text.size() && text[end].isDigit())
        ++end;
    // Back to counting from 0: "12" becomes 11, while "abc" or a number too large for an int reads
    // as 0 and becomes -1.
    const int target = text.left(end).toInt() - 1;
    quiz->MoveToQuestionAbsolute(target);
    // The quiz brings the index into its range, so a different index afterwards means that the
    // number asked for does not exist.
    if (quiz->GetCurrentIndex() != target)
        SystemBeep();
    UpdateUI();
    // UpdateUI has put the real position into the field; selecting it lets the next typing replace
    // it.
    mSlideNumEdit->selectAll();
}
