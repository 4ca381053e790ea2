#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// While a modal dialog is up over a window that is not itself floating (a window-modal dialog
// standing for a sheet, a file dialog a document window opens), the application's floating
// windows (its tool windows: the Fonts window, the media viewer, the quiz settings and
// preferences windows, the spelling panel) are hidden, so that none covers the dialog or changes
// a document under its question. They come back, in the order they went, when the last such
// dialog closes. Made once by the application object, it watches every window show and hide.
class FloaterHider : public QObject
{
public:
    FloaterHider();

    static bool IsFloater(const QWidget* window);
    // A modal dialog over a window that is not floating.
    static bool IsSheet(const QWidget* window);
    bool FloatersAreHidden() const { return !mFloatersHidden.isEmpty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BadSheetHackBegin(QWidget* sheet);
    void BadSheetHackEnd(const QObject* sheet);
    // Hides the visible floating windows and records them; hidden ones are left alone.
    void HideFloaters();
    // Shows the recorded windows again, first hidden first shown, and forgets them.
    void ShowFloaters();

    QList<QPointer<QWidget>> mFloatersHidden;
    QList<const QObject*> mSheets;  // the sheets up now
};
