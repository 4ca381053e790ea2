#pragma once

#include <QAction>
#include <QPointer>

// The Window-menu entry of one document or results window: its text is the window's
// title, its command key "1" to "9" or none, and choosing it brings the window forward.
class WindowMenuItem : public QAction
{
    Q_OBJECT

public:
    explicit WindowMenuItem(QWidget* window);

    QWidget* Tag() const { return mTag; }
    QString CommandKey() const { return mCommandKey; }
    // Sets the key ("1" to "9", or "" for none) and its shortcut Ctrl+key.
    void SetCommandKey(const QString& key);

    void Event_Action();
    // Follows the window's title and checks the entry of the front document window.
    void Event_EnableMenu();

    // The window's title as the menu shows it, without Qt's modified-mark placeholder.
    static QString TitleOf(const QWidget* window);
    // The title with every "&" doubled, as the entry shows it.
    static QString MenuText(const QWidget* window);

private:
    QPointer<QWidget> mTag;
    QString mCommandKey;
};
