#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// The application's floating windows (its tool windows: the Fonts window, the media viewer, the
// quiz settings and preferences windows, the spelling panel) stay above every window of the
// application, and never above another application's. While a modal dialog is up, whatever its
// parent, they are hidden, so that none covers the dialog or changes a document under its
// question; only a floating window that the dialog belongs to stays. They come back, in the
// order they went and where they were, when the last dialog closes. Made once by the application
// object, it watches every window show and hide.
class FloaterHider : public QObject
{
public:
    FloaterHider();

    static bool IsFloater(const QWidget* window);
    // A modal dialog that is not itself floating.
    static bool IsSheet(const QWidget* window);
    bool FloatersAreHidden() const { return !mFloatersHidden.isEmpty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BadSheetHackBegin(QWidget* sheet);
    void BadSheetHackEnd(const QObject* sheet);
    // Hides the visible floating windows but those the sheet belongs to, and records them;
    // hidden ones are left alone.
    void HideFloaters(const QWidget* sheet);
    // Shows the recorded windows again, first hidden first shown, and forgets them.
    void ShowFloaters();

    QList<QPointer<QWidget>> mFloatersHidden;
    QList<const QObject*> mSheets;  // the sheets up now
};
