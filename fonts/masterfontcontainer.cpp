/*
 * Ties a window's style buttons and Format commands to the text field that has the focus. Focus
 * callbacks set or clear the linked field; a new link or a moved selection rereads the field's
 * style into the buttons and then refreshes the Fonts pane, if this strip holds it. Changes run
 * the other way through ApplyStyleStep to a setter of the field. The strip and the pane point at
 * each other, so whichever lets go first has to tell the other.
 */
#include "fonts/masterfontcontainer.h"

#include "app/app.h"
#include "app/menuaccessors.h"
#include "app/menurouter.h"
#include "controls/uberbevelbutton.h"
#include "controls/ubereditfield.h"
#include "fonts/fontwindow.h"
#include "fonts/styleedit.h"
#include "fonts/windowfontcontainer.h"

#include <QAction>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// face adjusts the caption's font, so that a button can show the style it sets: the B is drawn
// bold. An empty face leaves the caption plain.
UberBevelButton* MakeButton(QWidget* parent, int left, int width, const QString& caption, const QString& tip,
                            int type, void (*face)(QFont&))
{
    auto* button = new UberBevelButton(parent);
    button->setGeometry(left, 0, width, 22);
    button->setText(caption);
    QFont font(u"Verdana"_s, 12);
    face(font);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, Qt::black);
    button->setPalette(palette);
    button->setToolTip(tip);
    // A click must not take the focus from the text field: losing it runs EditLostFocus, which
    // drops the very field the button is to change.
    button->setFocusPolicy(Qt::NoFocus);
    button->SetButtonType(type);
    button->SetValue(false);
    return button;
}

} // namespace

MasterFontContainer::MasterFontContainer(QWidget* parent)
    : FormatStripInterface(parent)
{
    setFixedSize(138, 22);
    setFocusPolicy(Qt::NoFocus);
    mBold = MakeButton(this, 0, 22, u"B"_s, u"Bold"_s, UberBevelButton::Toggle, [](QFont& f) { f.setBold(true); });
    mItalic = MakeButton(this, 27, 22, u"i"_s, u"Italic"_s, UberBevelButton::Toggle, [](QFont& f) { f.setItalic(true); });
    mUnderline = MakeButton(this, 54, 22, u"U"_s, u"Underline"_s, UberBevelButton::Toggle,
                            [](QFont& f) { f.setUnderline(true); });
    mFont = MakeButton(this, 81, 57, u"Font..."_s, u"Show Fonts"_s, UberBevelButton::Momentary, [](QFont&) {});
    setTabOrder(mBold, mItalic);
    setTabOrder(mItalic, mUnderline);
    setTabOrder(mUnderline, mFont);

    connect(mBold, &UberBevelButton::Action, this, [this] { StyleButtonAction(mBold, &UberEditField::SetSelBold); });
    connect(mItalic, &UberBevelButton::Action, this,
            [this] { StyleButtonAction(mItalic, &UberEditField::SetSelItalic); });
    connect(mUnderline, &UberBevelButton::Action, this,
            [this] { StyleButtonAction(mUnderline, &UberEditField::SetSelUnderline); });
    connect(mFont, &UberBevelButton::Action, this, [this] { BindAndShowFontWindow(); });
}

MasterFontContainer::~MasterFontContainer()
{
    // The pane may still be linked through this strip; unbinding here clears its field and leaves
    // it disabled.
    UnbindFontWindow();
}

void MasterFontContainer::AddMenuHandlers()
{
    MenuRouter& router = MenuRouter::Instance();
    router.AddMenuHandler(this, MenuLevel::Container, u"FormatBold"_s, [this] { return _FormatBold_Action(); });
    router.AddMenuHandler(this, MenuLevel::Container, u"FormatItalic"_s, [this] { return _FormatItalic_Action(); });
    router.AddMenuHandler(this, MenuLevel::Container, u"FormatUnderline"_s,
                          [this] { return _FormatUnderline_Action(); });
    router.AddMenuHandler(this, MenuLevel::Container, u"FormatShowFonts"_s,
                          [this] { return _FormatShowFonts_Action(); });
    router.AddMenuHandler(this, MenuLevel::Container, u"FormatBigger"_s, [this] { return _FormatBigger_Action(); });
    router.AddMenuHandler(this, MenuLevel::Container, u"FormatSmaller"_s, [this] { return _FormatSmaller_Action(); });
    router.SetEnableMenuItems(this, MenuLevel::Container, [this] { Event_EnableMenuItems(); });
}

void MasterFontContainer::Event_Open()
{
    // With no field linked the strip starts disabled and its style buttons off, until
    // EditGotFocus.
    SetLinkedEditField(nullptr);
}

void MasterFontContainer::Event_Close()
{
    UnbindFontWindow();
}

void MasterFontContainer::Event_EnableMenuItems()
{
    // The strip is enabled only while a field is linked, so the commands are greyed with it.
    const bool enabled = isEnabled();
    FormatBold()->setEnabled(enabled && mBold->isEnabled());
    FormatItalic()->setEnabled(enabled && mItalic->isEnabled());
    FormatUnderline()->setEnabled(enabled && mUnderline->isEnabled());
    FormatBigger()->setEnabled(enabled);
    FormatSmaller()->setEnabled(enabled);
    // The existence test comes first, so that updating the menu never asks for a window that is
    // not there.
    if (App().FontWindowExists()) {
        FormatShowFonts()->setEnabled(enabled);
        QWidget* window = App().GetFontWindow(false);
        FormatShowFonts()->setText(window->isVisible() ? u"Hide Fonts"_s : u"Show Fonts"_s);
    } else {
        FormatShowFonts()->setEnabled(false);
    }
}

bool MasterFontContainer::_FormatBold_Action()
{
    // No style is set here: the command relies on Push leading to the button's Action, so that
    // menu and click share StyleButtonAction.
    mBold->Push();
    return false;
}

bool MasterFontContainer::_FormatItalic_Action()
{
    mItalic->Push();
    return false;
}

bool MasterFontContainer::_FormatUnderline_Action()
{
    mUnderline->Push();
    return false;
}

bool MasterFontContainer::_FormatShowFonts_Action()
{
    if (App().FontWindowExists()) {
        QWidget* window = App().GetFontWindow(false);
        if (window->isVisible())
            window->hide();
        else
            App().GetFontWindow(true)->raise();
    }
    return false;
}

bool MasterFontContainer::_FormatBigger_Action()
{
    StepSize(1);
    return false;
}

bool MasterFontContainer::_FormatSmaller_Action()
{
    StepSize(-1);
    return false;
}

void MasterFontContainer::StepSize(int step)
{
    if (!mLinkedEditField)
        return;
    // lround takes halves away from zero, so from 10.5 Bigger gives 12 (11.5 rounded) and Smaller
    // gives 10 (9.5 rounded).
    int size = int(std::lround(mLinkedEditField->GetSelStyle().mSize + step));
    // Smaller never goes below 1: it starts over at the usual size.
    if (size < 1)
        size = 12;
    // The lambda holds its own copy of the pointer, so the step stays with this field even if the
    // link changes meanwhile.
    UberEditField* field = mLinkedEditField;
    ApplyStyleStep(field, [field, size] { field->SetSelSize(size); });
    FontWindowUpdate();
}

void MasterFontContainer::StyleButtonAction(UberBevelButton* button, void (UberEditField::*setter)(bool))
{
    if (!mLinkedEditField)
        return;
    UberEditField* field = mLinkedEditField;
    // Read before the step begins: a refresh during the change may set the button again, and the
    // setter must still get the value that was pressed.
    const bool on = button->Value();
    ApplyStyleStep(field, [field, setter, on] { (field->*setter)(on); });
    FontWindowUpdate();
}

void MasterFontContainer::EditLostFocus(UberEditField*)
{
    // The link goes first, then the pane's; Unbind ends with a refresh that shows the pane
    // disabled.
    SetLinkedEditField(nullptr);
    UnbindFontWindow();
}

void MasterFontContainer::EditGotFocus(UberEditField* field)
{
    // The order matters: Bind asks this strip for its linked field, so the field has to be set
    // before the pane is bound.
    SetLinkedEditField(field);
    BindFontWindow();
}

void MasterFontContainer::EditSelChange(UberEditField*)
{
    UpdateControlState();
}

void MasterFontContainer::UpdateControlState()
{
    if (!mLinkedEditField) {
        mBold->SetValue(false);
        mItalic->SetValue(false);
        mUnderline->SetValue(false);
        // Disabling the strip disables its child buttons too, which Event_EnableMenuItems reads.
        setEnabled(false);
    } else {
        const StyleRun style = mLinkedEditField->GetSelStyle();
        mBold->SetValue(style.mBold);
        mItalic->SetValue(style.mItalic);
        mUnderline->SetValue(style.mUnderline);
        setEnabled(true);
    }
    FontWindowUpdate();
}

void MasterFontContainer::FontWindowUnlinking(FontWindow* window)
{
    // The pane calls this when it moves to another strip or unlinks. It only clears the pointer
    // and does not call back, so the two sides cannot chase each other.
    if (window && window == mFontWindow)
        mFontWindow = nullptr;
}

void MasterFontContainer::FontWindowUpdate()
{
    if (mFontWindow)
        mFontWindow->FontPane()->UpdateControlState();
}

void MasterFontContainer::SetLinkedEditField(UberEditField* field)
{
    mLinkedEditField = field;
    UpdateControlState();
}

void MasterFontContainer::BindFontWindow()
{
    // The window is looked up once and then kept, but Bind runs each time, because the linked
    // field may have changed.
    if (!mFontWindow)
        mFontWindow = qobject_cast<FontWindow*>(App().GetFontWindow(false));
    if (mFontWindow)
        mFontWindow->FontPane()->Bind(this);
}

void MasterFontContainer::BindAndShowFontWindow()
{
    // Bound before it is shown, so that the pane already has the field's style when the window
    // appears.
    BindFontWindow();
    // The application shows it, placing it beside the document window the first time.
    if (mFontWindow)
        App().GetFontWindow(true)->raise();
}

void MasterFontContainer::UnbindFontWindow()
{
    if (!mFontWindow)
        return;
    // Unbind calls back FontWindowUnlinking when this is the pane's strip, so mFontWindow may
    // already be null on return. The line after it covers the case without a callback.
    mFontWindow->FontPane()->Unbind(this);
    mFontWindow = nullptr;
}
