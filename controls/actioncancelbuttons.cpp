#include "controls/actioncancelbuttons.h"

#include "controls/anchoring.h"

#include <QApplication>
#include <QDropEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int kBarHeight = 50;
constexpr int kMargin = 20;  // from the bar's right and bottom edges to the buttons
constexpr int kSpacing = 12; // between the two buttons

// Shortcuts are matched after the key's ShortcutOverride event has gone up from the focus
// widget, and an open combo box list closes itself on the way without keeping the key: by the
// time the Escape shortcut fires, the list is gone. This notes whether a menu or pop-up list
// was open when the key being handled was pressed.
class PopupAtKeyWatcher final : public QObject
{
public:
    static void Install() { Instance(); }
    // Asked once per key, by the shortcut it fired.
    static bool TakePopupWasOpen() { return std::exchange(Instance().mPopupOpen, false); }

private:
    using QObject::QObject;

    static PopupAtKeyWatcher& Instance()
    {
        static QPointer<PopupAtKeyWatcher> watcher;
        if (!watcher) {
            watcher = new PopupAtKeyWatcher(qApp);
            qApp->installEventFilter(watcher);
        }
        return *watcher;
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride)
            mPopupOpen = mPopupOpen || QApplication::activePopupWidget();
        else if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
            mPopupOpen = false; // the key went on to the widgets: no shortcut took it
        return false;
    }

    bool mPopupOpen = false;
};

} // namespace

ActionCancelButtons::ActionCancelButtons(QWidget* parent)
    : QWidget(parent)
{
    resize(450, kBarHeight);
    // Mouse and wheel on the bar's empty area stop at the bar; the host never sees them.
    setAttribute(Qt::WA_NoMousePropagation);
    setAcceptDrops(true);
    auto makeButton = [this](const QString& caption, const QRect& place) {
        auto* button = new QPushButton(caption, this);
        button->setGeometry(place);
        button->setAutoDefault(false); // Return always presses the default button
        return button;
    };
    mActionButton = makeButton(u"OK"_s, QRect(340, 10, 90, 20));
    mCancelButton = makeButton(u"Cancel"_s, QRect(238, 10, 90, 20));
    mOtherButton = makeButton(u"Other"_s, QRect(20, 10, 90, 20));
    mActionButton->setDefault(true);
    mOtherButton->hide();

    Anchoring& anchoring = Anchoring::Of(this);
    anchoring.Lock(mActionButton, Anchoring::Right | Anchoring::Bottom);
    anchoring.Lock(mCancelButton, Anchoring::Right | Anchoring::Bottom);
    anchoring.Lock(mOtherButton, Anchoring::Left | Anchoring::Bottom);

    connect(mActionButton, &QPushButton::clicked, this, &ActionCancelButtons::ActionButtonPressed);
    connect(mCancelButton, &QPushButton::clicked, this, &ActionCancelButtons::CancelButtonPressed);
    connect(mOtherButton, &QPushButton::clicked, this, &ActionCancelButtons::CancelButtonPressed);

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    PopupAtKeyWatcher::Install();
    connect(escape, &QShortcut::activated, this, [this] {
        // That Escape was the open menu's own, as in the standard dialogs: it closes only the menu.
        if (PopupAtKeyWatcher::TakePopupWasOpen()) {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            return;
        }
        if (mCancelButton->isVisible() && mCancelButton->isEnabled())
            mCancelButton->click();
    });
}

void ActionCancelButtons::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Place();
}

namespace {
void Refuse(QDropEvent* event)
{
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}
} // namespace

void ActionCancelButtons::dragEnterEvent(QDragEnterEvent* event)
{
    Refuse(event);
}

void ActionCancelButtons::dragMoveEvent(QDragMoveEvent* event)
{
    Refuse(event);
}

void ActionCancelButtons::dropEvent(QDropEvent* event)
{
    Refuse(event);
}

void ActionCancelButtons::Place()
{
    if (height() != kBarHeight) {
        resize(width(), kBarHeight);
        // A bar that is being shown gets no resize event for this: its locks apply now.
        Anchoring::Of(this).Apply();
    }
    mActionButton->move(mActionButton->x(), height() - mActionButton->height() - kMargin);
    mCancelButton->move(mCancelButton->x(), height() - mCancelButton->height() - kMargin);
    mActionButton->move(width() - mActionButton->width() - kMargin, mActionButton->y());
    mCancelButton->move(mActionButton->x() - kSpacing - mCancelButton->width(), mCancelButton->y());

    QWidget* holder = parentWidget();
    if (!holder)
        return;
    // Locked first, so that the lock's catching up cannot move the bar from its corner.
    Anchoring::Of(holder).Lock(this, Anchoring::Right | Anchoring::Bottom);
    move(holder->width() - width(), holder->height() - height());
}
