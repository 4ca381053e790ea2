#include "editors/pagekeyfilter.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

// The key as the field's KeyDown names it, or empty for a key the filter leaves alone.
QString KeyText(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return QString(QChar(9));
    case Qt::Key_Return:
        return QString(QChar(13));
    default:
        return QString();
    }
}

} // namespace

void PageKeyFilter::Install(QWidget* field, bool singleLine, Handler handler)
{
    field->installEventFilter(new PageKeyFilter(field, singleLine, std::move(handler)));
}

PageKeyFilter::PageKeyFilter(QWidget* field, bool singleLine, Handler handler)
    : QObject(field)
    , mSingleLine(singleLine)
    , mHandler(std::move(handler))
{
}

bool PageKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    const QString key = KeyText(keyEvent);
    if (event->type() == QEvent::ShortcutOverride) {
        // Claim the key, so that it arrives here as a key press and not as a shortcut.
        if (!key.isEmpty())
            event->accept();
        return false;
    }
    if (!key.isEmpty() && mHandler(key, keyEvent->modifiers())) {
        event->accept();
        return true;
    }
    if (mSingleLine && (keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter)) {
        event->accept();
        return true;
    }
    return false;
}
