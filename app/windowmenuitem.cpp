/*
 * Ties a checkable menu entry to one window: the text follows the title, the mark shows whether
 * the window is in front, and choosing the entry raises it.
 */
#include "app/windowmenuitem.h"

#include "app/app.h"

#include <QKeySequence>
#include <QWidget>

WindowMenuItem::WindowMenuItem(QWidget* window)
    : mTag(window)
{
    // Choosing a checkable entry flips its mark; Event_EnableMenu sets it again from the front
    // window.
    setCheckable(true);
    setText(MenuText(window));
    setShortcutContext(Qt::ApplicationShortcut);
    connect(this, &QAction::triggered, this, &WindowMenuItem::Event_Action);
}

void WindowMenuItem::SetCommandKey(const QString& key)
{
    mCommandKey = key;
    // "3" becomes Ctrl+3; an empty key removes the shortcut.
    setShortcut(key.isEmpty() ? QKeySequence() : QKeySequence(QStringLiteral("Ctrl+") + key));
}

void WindowMenuItem::Event_Action()
{
    // The pointer turns null when the window is destroyed, so a leftover entry does nothing.
    if (mTag)
        App().BringToFront(mTag);
}

void WindowMenuItem::Event_EnableMenu()
{
    if (!mTag)
        return;
    const QString title = MenuText(mTag);
    if (text() != title)
        setText(title);
    setEnabled(true);
    setChecked(mTag == App().GetTopDocumentWindow());
}

QString WindowMenuItem::MenuText(const QWidget* window)
{
    QString text = TitleOf(window);
    // A single "&" would mark an access key.
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text;
}

QString WindowMenuItem::TitleOf(const QWidget* window)
{
    QString title = window->windowTitle();
    title.remove(QStringLiteral("[*]"));
    return title;
}
