/*
 * Shows the style of the linked field's selection and writes the user's choices back to it. Bind
 * takes the field from a strip, and UpdateControlState loads its style into the controls while the
 * pane's events are suppressed, so that the signals this raises are not taken for choices. The
 * handlers check LinkedAndNotSuppressed before they change the field through ApplyStyleStep. A
 * size takes a longer way: from the list into the hidden edit, from there to a one-shot timer, and
 * from the timer to the field.
 */
#include "fonts/windowfontcontainer.h"

#include "app/app.h"
#include "controls/anchoring.h"
#include "controls/colorcanvas.h"
#include "controls/getmainwindow.h"
#include "controls/uberbevelbutton.h"
#include "controls/ubereditfield.h"
#include "controls/uberlistbox.h"
#include "fonts/fontwindow.h"
#include "fonts/masterfontcontainer.h"
#include "fonts/styleedit.h"
#include "foundation/appservices.h"
#include "foundation/eventsuppressor.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Milliseconds. Once the first 50 have run out, the type-ahead interval is 500 and each key adds
// 50: the first key waits 550, a second one 600, before the typed name is forgotten.
constexpr int kTypeAheadStart = 50;
constexpr int kTypeAheadPeriod = 500;
constexpr int kTypeAheadStep = 50;
// The wait before a changed size is applied: 250 at first, 750 after a size has been applied. A
// choice in the size list, or leaving the size edit, sets it to 0.
constexpr int kSizeFirstPeriod = 250;
constexpr int kSizeLaterPeriod = 750;
constexpr int kDefaultSize = 12;
constexpr int kLargestSize = 300;

// Scope of a pane refresh: the re-entrancy flag and, once set, the suppression of the pane's
// events are released on every way out.
class RefreshScope
{
public:
    explicit RefreshScope(bool& flag) : mFlag(flag) { mFlag = true; }
    ~RefreshScope()
    {
        // mSuppressed is null if Suppress was not called, as when the pane has no field; then only
        // the flag is released.
        if (mSuppressed && CoreApp().mEventSuppressor)
            CoreApp().mEventSuppressor->Unsuppress(mSuppressed);
        mFlag = false;
    }
    // Kept apart from the constructor because only a refresh with a linked field needs
    // suppression. The object is remembered only if it was really suppressed, which keeps the two
    // calls paired.
    void Suppress(const QObject* object)
    {
        if (CoreApp().mEventSuppressor) {
            CoreApp().mEventSuppressor->Suppress(object);
            mSuppressed = object;
        }
    }

private:
    // A reference, so the flag must outlive the scope; here it is a member of the pane.
    bool& mFlag;
    const QObject* mSuppressed = nullptr;
};

UberListbox* MakeList(QWidget* parent, const QRect& place, int rowHeight)
{
    auto* list = new UberListbox(parent);
    list->setGeometry(place);
    list->setColumnCount(1);
    list->SetHasHeading(false);
    list->SetDefaultRowHeight(rowHeight);
    list->SetStriped(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->SetAutoVScrollbar(true);
    list->setRootIsDecorated(false);
    list->setIndentation(0);
    // A click selects without taking the keyboard focus; Tab (and the window's activation, for
    // the font list) still give it, so that type-ahead works.
    list->DisableFocus();
    list->setFocusPolicy(Qt::TabFocus);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(100, 100, 100));
    list->setPalette(palette);
    return list;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    return label;
}

} // namespace

WindowFontContainer::WindowFontContainer(FontWindow* window, QWidget* parent)
    : QWidget(parent)
    , mFontWindow(window)
{
    resize(427, 180);
    setFocusPolicy(Qt::NoFocus);
    // The positions below are meant for the 427 x 180 size set above, and each control is placed
    // before it is locked.
    Anchoring& anchors = Anchoring::Of(this);
    const Anchoring::Edges right = Anchoring::Right;

    auto* fontLabel = MakeLabel(this, u"Font:"_s, QRect(17, 9, 100, 20));
    mFontList = MakeList(this, QRect(17, 33, 232, 127), 20);
    anchors.Lock(mFontList, Anchoring::Left | Anchoring::Top | Anchoring::Right | Anchoring::Bottom);
    mSizeLabel = MakeLabel(this, u"Size:"_s, QRect(256, 9, 58, 20));
    anchors.Lock(mSizeLabel, right);
    mSizeList = MakeList(this, QRect(257, 33, 46, 127), 14);
    anchors.Lock(mSizeList, Anchoring::Top | Anchoring::Right | Anchoring::Bottom);
    for (const char* size : {"9", "10", "11", "12", "13", "14", "18", "24", "36"})
        mSizeList->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromLatin1(size)}));

    // Holds the size on its way between the list, a refresh and the timer. It is not meant to be
    // seen: it spans x from -39 to -9, left of the pane, and is hidden. The first "12" starts
    // nothing, as textChanged is connected further down.
    mSizeEdit = new QLineEdit(u"12"_s, this);
    mSizeEdit->setGeometry(-39, -25, 30, 22);
    mSizeEdit->setAlignment(Qt::AlignCenter);
    // Three characters typed at most; a size set by code (10.5) is shown whole.
    mSizeEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(u".{0,3}"_s), mSizeEdit));
    mSizeEdit->hide();
    mSizeEdit->installEventFilter(this);

    auto* styleLabel = MakeLabel(this, u"Style:"_s, QRect(315, 9, 85, 21));
    anchors.Lock(styleLabel, right);
    const QString styleNames[3] = {u"Bold"_s, u"Italic"_s, u"Underline"_s};
    const int styleTops[3] = {33, 59, 85};
    const int styleWidths[3] = {80, 80, 109};
    for (int i = 0; i < 3; ++i) {
        mStyleCheck[i] = new QCheckBox(styleNames[i], this);
        mStyleCheck[i]->setGeometry(315, styleTops[i], styleWidths[i], 20);
        anchors.Lock(mStyleCheck[i], right);
        // toggled also fires when code sets the box, so a refresh reaches StyleCheck_Action too
        // and is stopped there by the suppression check. The index i must match the cases of its
        // switch.
        connect(mStyleCheck[i], &QCheckBox::toggled, this, [this, i](bool on) { StyleCheck_Action(i, on); });
    }

    mColorCanvas = new ColorCanvas(this);
    mColorCanvas->setGeometry(317, 114, 14, 14);
    mColorCanvas->setFocusPolicy(Qt::StrongFocus);
    anchors.Lock(mColorCanvas, right);
    mColorLabel = MakeLabel(this, u"Color"_s, QRect(335, 111, 63, 20));
    // Lets eventFilter treat a click on the label like a request for the colour dialog.
    mColorLabel->installEventFilter(this);
    anchors.Lock(mColorLabel, right);

    mPlainButton = new UberBevelButton(this);
    mPlainButton->setText(u"Plain Text"_s);
    mPlainButton->setGeometry(317, 138, 90, 22);
    mPlainButton->SetButtonType(UberBevelButton::Momentary);
    mPlainButton->setFocusPolicy(Qt::NoFocus);
    anchors.Lock(mPlainButton, right);

    setTabOrder(mFontList, mSizeEdit);
    setTabOrder(mSizeEdit, mStyleCheck[0]);
    setTabOrder(mStyleCheck[0], mStyleCheck[1]);
    setTabOrder(mStyleCheck[1], mStyleCheck[2]);
    setTabOrder(mStyleCheck[2], mColorCanvas);
    setTabOrder(mColorCanvas, mSizeList);
    Q_UNUSED(fontLabel);

    mSizeTimer = new QTimer(this);
    mSizeTimer->setSingleShot(true);
    mSizeTimer->setInterval(kSizeFirstPeriod);
    mTypeAheadTimer = new QTimer(this);
    mTypeAheadTimer->setSingleShot(true);
    mTypeAheadTimer->setInterval(kTypeAheadStart);

    connect(mFontList, &QTreeWidget::itemSelectionChanged, this, &WindowFontContainer::FontList_Change);
    connect(mSizeList, &QTreeWidget::itemSelectionChanged, this, &WindowFontContainer::SizeList_Change);
    connect(mSizeEdit, &QLineEdit::textChanged, this, &WindowFontContainer::SizeEdit_TextChange);
    connect(mColorCanvas, &ColorCanvas::ColorChanged, this, &WindowFontContainer::TextColorCanvas_ColorChanged);
    connect(mPlainButton, &UberBevelButton::Action, this, &WindowFontContainer::PlainButton_Action);
    connect(mSizeTimer, &QTimer::timeout, this, &WindowFontContainer::SizeChangeBroadcastTimer_Action);
    connect(mTypeAheadTimer, &QTimer::timeout, this, &WindowFontContainer::TypeAheadTimer_Action);
    mFontList->installEventFilter(this);

    FillFontList();
    // Run once with nothing typed, so that its timeout replaces the short starting interval with
    // the usual 500.
    mTypeAheadTimer->start();
    UpdateControlState();
}

WindowFontContainer::~WindowFontContainer()
{
    // The strip must forget the window along with its pane. The window pointer is only compared
    // there, not followed.
    UnlinkEditfield();
}

bool WindowFontContainer::FontNameLess(const QString& a, const QString& b)
{
    const auto rank = [](const QString& name) {
        const int code = name.isEmpty() ? 0 : name.at(0).unicode();
        // Codes below 65 ("A") rank as 123, just after "z" (122), so "3D" follows "zeta"; an empty
        // name counts as 0 and goes there too. Capitals come before small letters here: "Zed" (90)
        // sorts before "apple" (97).
        return code < 65 ? 123 : code;
    };
    const int ra = rank(a);
    const int rb = rank(b);
    if (ra != rb)
        return ra < rb;
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

int WindowFontContainer::FindInList(const UberListbox* list, const QString& text)
{
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        if (list->topLevelItem(row)->text(0).compare(text, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

void WindowFontContainer::FillFontList()
{
    QStringList families = QFontDatabase::families();
    // Stable, so names that differ only in case keep the order in which they were delivered.
    std::stable_sort(families.begin(), families.end(), &WindowFontContainer::FontNameLess);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(families.size());
    // The point size is -1 for a font that was sized in pixels; the rows' faces then keep their
    // own default size.
    const int listSize = mFontList->font().pointSize();
    for (const QString& family : families) {
        auto* row = new QTreeWidgetItem(QStringList{family});
        if (App().mShowFontNamesWYSIWYG) {
            QFont face(family);
            if (listSize > 0)
                face.setPointSize(listSize);
            row->setFont(0, face);
        }
        rows.append(row);
    }
    mFontList->addTopLevelItems(rows);
    mFontList->AdjustVScrollbarVisibility();
}

bool WindowFontContainer::LinkedAndNotSuppressed() const
{
    if (!mLinkedEditField)
        return false;
    // Suppression is asked for the pane as a whole, so suppressing this one object silences the
    // handlers of all its controls that use this check. Without a suppressor, events count as
    // live.
    const EventSuppressor* suppressor = CoreApp().mEventSuppressor;
    return !suppressor || !suppressor->AreEventsSuppressed(this);
}

bool WindowFontContainer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mFontList && event->type() == QEvent::KeyPress) {
        // A key that types goes to the name typed so far; the list's own search by letter
        // would move the selection again. Other keys (arrows) reach the list.
        const QString text = static_cast<QKeyEvent*>(event)->text();
        const bool modified = static_cast<QKeyEvent*>(event)->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
        if (!modified && !text.isEmpty() && text.at(0).isPrint()) {
            FontList_KeyDown(text);
            return true;
        }
    } else if (watched == mSizeEdit && event->type() == QEvent::FocusOut) {
        // An interval of 0 applies the size on the next turn of the event loop instead of after
        // the usual wait.
        if (LinkedAndNotSuppressed()) {
            mSizeTimer->setInterval(0);
            SizeChanging();
        }
    } else if (watched == mSizeEdit && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, mSizeEdit, &QLineEdit::selectAll);
    else if (watched == mSizeEdit && event->type() == QEvent::MouseButtonPress)
        return true;
    else if (watched == mColorLabel && event->type() == QEvent::MouseButtonPress)
        return true;
    else if (watched == mColorLabel && event->type() == QEvent::MouseButtonRelease) {
        // The dialog opens on release; the press before it is only consumed.
        mColorCanvas->ShowColorDialog();
        return true;
    }
    // Keys also reach the list itself (arrows move the selection).
    return QWidget::eventFilter(watched, event);
}

void WindowFontContainer::FontList_KeyDown(const QString& key)
{
    // Keys without text (arrows, function keys) only move the list; they take no part in the
    // typed name.
    if (key.isEmpty() || !key.at(0).isPrint())
        return;
    mTypeAheadString += key;
    // The interval grows with each key and the timer starts again, so the typed name lives on
    // while the keys keep coming.
    mTypeAheadTimer->setInterval(mTypeAheadTimer->interval() + kTypeAheadStep);
    mTypeAheadTimer->start();
    const qsizetype length = mTypeAheadString.size();
    // The first row that begins with the typed text wins: after "t" and "i", the first one
    // starting with "ti" in either case. Without a match the selection stays. The font is not
    // applied here; that is left to FontList_Change when the selection changes.
    for (int row = 0; row < mFontList->topLevelItemCount(); ++row) {
        if (mFontList->topLevelItem(row)->text(0).left(length).compare(mTypeAheadString, Qt::CaseInsensitive) == 0) {
            mFontList->SetListIndex(row);
            break;
        }
    }
}

void WindowFontContainer::TypeAheadTimer_Action()
{
    // After a pause the next key begins a new name, with the interval back at 500 rather than at
    // its grown value.
    mTypeAheadString.clear();
    mTypeAheadTimer->setInterval(kTypeAheadPeriod);
}

void WindowFontContainer::FontList_Change()
{
    // Keeps a refresh, which also moves the selection, from writing the font back to the field.
    if (!LinkedAndNotSuppressed())
        return;
    const int row = mFontList->ListIndex();
    if (row >= 0 && row < mFontList->ListCount())
        ApplyStyleStep(mLinkedEditField, [this, row] { mLinkedEditField->SetSelFont(mFontList->topLevelItem(row)->text(0)); });
}

void WindowFontContainer::SizeList_Change()
{
    const int row = mSizeList->ListIndex();
    if (!mSizeList->AreRowAndColumnValid(row, 0))
        return;
    // Must come before setText, which starts the timer at once through SizeEdit_TextChange. If the
    // edit already has this text, no signal follows and nothing is applied; that is also what
    // happens when a refresh selects the matching row.
    mSizeTimer->setInterval(0);
    mSizeEdit->setText(mSizeList->topLevelItem(row)->text(0));
}

void WindowFontContainer::SizeEdit_TextChange()
{
    // Not held back by suppression, because a refresh also brings in its size through this text
    // and the label has to follow.
    if (mLinkedEditField)
        mSizeLabel->setText(u"Size: "_s + mSizeEdit->text());
    if (LinkedAndNotSuppressed())
        SizeChanging();
}

void WindowFontContainer::SizeChanging()
{
    // Starting a running timer begins its wait anew, so quick changes end in one application of
    // the last text.
    mSizeTimer->start();
}

void WindowFontContainer::SizeChangeBroadcastTimer_Action()
{
    // Checked again because the field may have been unlinked between the start of the timer and
    // its timeout.
    if (!LinkedAndNotSuppressed())
        return;
    bool ok = false;
    const double value = mSizeEdit->text().trimmed().toDouble(&ok);
    // Text that is no number becomes 0 and so falls to the default, as do "0" and "301"; "300" is
    // kept. A fraction is rounded, so "10.5" is applied as 11.
    int size = ok ? int(std::lround(value)) : 0;
    if (size < 1 || size > kLargestSize) {
        size = kDefaultSize;
        // Shown as it is applied. Put in with the pane's events held back, so that the size
        // is applied once (the label still follows).
        if (EventSuppressor* suppressor = CoreApp().mEventSuppressor) {
            suppressor->Suppress(this);
            mSizeEdit->setText(QString::number(kDefaultSize));
            suppressor->Unsuppress(this);
        } else {
            mSizeEdit->setText(QString::number(kDefaultSize));
        }
    }
    ApplyStyleStep(mLinkedEditField, [this, size] { mLinkedEditField->SetSelSize(size); });
    mSizeTimer->setInterval(kSizeLaterPeriod);
}

void WindowFontContainer::StyleCheck_Action(int index, bool value)
{
    if (!LinkedAndNotSuppressed())
        return;
    ApplyStyleStep(mLinkedEditField, [this, index, value] {
        switch (index) {
        case 0: mLinkedEditField->SetSelBold(value); break;
        case 1: mLinkedEditField->SetSelItalic(value); break;
        default: mLinkedEditField->SetSelUnderline(value); break;
        }
    });
    // Brings the strip's buttons in line with the box. The strip then refreshes this pane in turn,
    // if it still holds the window.
    if (mMasterFontContainer)
        mMasterFontContainer->UpdateControlState();
}

void WindowFontContainer::TextColorCanvas_ColorChanged(const QColor& color)
{
    // The strip shows no colour, so unlike a style change this does not refresh it.
    if (LinkedAndNotSuppressed())
        ApplyStyleStep(mLinkedEditField, [this, color] { mLinkedEditField->SetSelColor(color); });
}

void WindowFontContainer::PlainButton_Action()
{
    MakeTextPlain();
    if (mMasterFontContainer)
        mMasterFontContainer->UpdateControlState();
}

void WindowFontContainer::MakeTextPlain()
{
    if (LinkedAndNotSuppressed())
        ApplyStyleStep(mLinkedEditField, [this] { mLinkedEditField->SetSelPlain(); });
}

void WindowFontContainer::UpdateControlState()
{
    // Setting the controls can lead back here; the nested call returns at once and the outer one
    // finishes the refresh.
    if (mUpdatingControlState)
        return;
    RefreshScope scope(mUpdatingControlState);
    try {
        // A destroyed field also ends up here, as the guarded pointer is then null. No suppression
        // is needed, since the handlers stop without a field. The two lists keep their last
        // selection.
        if (!mLinkedEditField) {
            for (QCheckBox* box : mStyleCheck)
                box->setChecked(false);
            mColorCanvas->SetColor(QColor(0, 0, 0));
            setEnabled(false);
            return;
        }
        // Has to precede the first control that is set, or showing the style would apply it to the
        // field again as an undo step.
        scope.Suppress(this);
        const StyleRun style = mLinkedEditField->GetSelStyle();
        // The row is -1 if the field's font is not installed under that name.
        mFontList->SetListIndex(FindInList(mFontList, style.mFont));
        const double size = style.mSize;
        // A whole size is shown without decimals, 12.0 as "12", while 10.5 stays "10.5". The size
        // list is then searched for this very text, so the edit must be set first; 10.5 matches no
        // row.
        mSizeEdit->setText(size == std::floor(size) ? QString::number(int(size)) : QString::number(size));
        mSizeList->SetListIndex(FindInList(mSizeList, mSizeEdit->text()));
        mStyleCheck[0]->setChecked(style.mBold);
        mStyleCheck[1]->setChecked(style.mItalic);
        mStyleCheck[2]->setChecked(style.mUnderline);
        mColorCanvas->SetColor(style.mTextColor);
        setEnabled(true);
    } catch (...) {
        // A refresh that fails leaves the pane as far as it got; nothing is reported.
    }
}

void WindowFontContainer::Bind(MasterFontContainer* strip)
{
    if (strip != mMasterFontContainer) {
        // The strip bound before must forget the window, or it would go on refreshing a pane that
        // now serves another field. It may also be gone already, which leaves the guarded pointer
        // null.
        if (mMasterFontContainer)
            mMasterFontContainer->FontWindowUnlinking(mFontWindow);
        mMasterFontContainer = strip;
    }
    // Read again even for the same strip, because its field may have changed since. A null strip
    // unlinks the pane.
    mLinkedEditField = strip ? strip->GetLinkedEditfield() : nullptr;
    mMainWindow = strip ? strip->window() : nullptr;
    // The Fonts window stays above the document window it serves.
    if (mFontWindow && mMainWindow && mMainWindow->windowHandle()) {
        mFontWindow->winId(); // the native window, made hidden if it is not there yet
        if (QWindow* handle = mFontWindow->windowHandle())
            handle->setTransientParent(mMainWindow->windowHandle());
    }
    UpdateControlState();
}

void WindowFontContainer::Unbind(MasterFontContainer* strip)
{
    if (strip && strip == mMasterFontContainer) {
        // Only the field is let go; the strip is still remembered, so a later Bind from it skips
        // the handover and just takes its field. A strip that is not the bound one causes no more
        // than a refresh.
        strip->FontWindowUnlinking(mFontWindow);
        mLinkedEditField = nullptr;
    }
    UpdateControlState();
}

void WindowFontContainer::UnlinkEditfield()
{
    if (mMasterFontContainer)
        mMasterFontContainer->FontWindowUnlinking(mFontWindow);
    // No refresh follows, unlike in Unbind: this serves the destructor and Event_Close, where the
    // pane is going away.
    mLinkedEditField = nullptr;
}

void WindowFontContainer::Event_Close()
{
    // Both calls need mFontWindow, so it is cleared last. When the destructor unlinks again it
    // passes null, which the strip ignores.
    UnlinkEditfield();
    App().RemoveFontWindow(mFontWindow);
    mFontWindow = nullptr;
}
