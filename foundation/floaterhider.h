#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <optional>

class QWidget;

// The application's floating windows (its tool windows: the Fonts window, the media viewer, the
// quiz settings and preferences windows, the spelling panel) stay above every window of the
// application, and never above another application's. While a modal dialog is up, whatever its
// parent, they are hidden, so that none covers the dialog or changes a document under its
// question; only a floating window that the dialog belongs to stays. They come back, in the
// order they went and where they were, when the last dialog closes; a floating window that a
// dialog was over gets the keys back when it closes. Made once by the application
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
    // Activates the floating window the closing sheet was over, when the sheet had the keys.
    void GiveKeysBack(const QWidget* sheet);
    // Hides the visible floating windows but those the sheet belongs to, and records them;
    // hidden ones are left alone.
    void HideFloaters(const QWidget* sheet);
    // Shows the recorded windows again where they were, first hidden first shown, and forgets
    // them.
    void ShowFloaters();

    struct HiddenFloater
    {
        QPointer<QWidget> window;
        std::optional<QPoint> position;  // of its content, without the frame; none while unplaced
    };
    QList<HiddenFloater> mFloatersHidden;
    QList<const QObject*> mSheets;  // the sheets up now
};
