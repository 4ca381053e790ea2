#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Hands the Tab and Return keys of a text field to its editor page before the field or the
// focus chain acts on them: Tab would otherwise move the focus first, and Ctrl+Tab could be
// taken as a shortcut. The page's handler gets the key as the field's KeyDown names it ("\t"
// or "\r") with the key event's modifiers, and answers true when it consumed the key.
// A single-line field also drops Return and Enter that the page lets through.
class PageKeyFilter : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<bool(const QString& key, Qt::KeyboardModifiers modifiers)>;

    // Filters the field's keys for its lifetime; the filter is a child of the field.
    static void Install(QWidget* field, bool singleLine, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PageKeyFilter(QWidget* field, bool singleLine, Handler handler);

    const bool mSingleLine;
    const Handler mHandler;
};
