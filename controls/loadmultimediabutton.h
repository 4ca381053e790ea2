#pragma once

#include "controls/uberbevelbutton.h"
#include "model/modeltypes.h"

#include <QImage>

class QMenu;

// The small button of every question editor page through which the teacher loads, pastes,
// previews or removes the current question's picture, sound or movie. Its icon tells the kind
// of media the question carries. A press opens a menu built afresh from the present state;
// every change to the question goes through the window's undo state.
class LoadMultimediaButton : public UberBevelButton
{
    Q_OBJECT

public:
    explicit LoadMultimediaButton(QWidget* parent = nullptr);

    // Whether the window's current question exists and has media.
    bool HasAssociatedMMFile();
    // Shows the media viewer and has it preview the current question.
    void ShowMultiMediaViewer();
    void HideMultiMediaViewer();
    // Shows the icon of the current question's kind of media; the editor pages call it each
    // time they show a question.
    void UpdateButtonImage();
    void SetIcon(const QImage& picture);
    // The picture shown now.
    const QImage& GetIcon() const { return mIcon; }

    // The help text: the image formats that the application takes on this system.
    static QString HelpTag(bool quickTimeInstalled, bool osx);
    // A 16 x 16 icon: the washed-out painting with the masked 12 x 12 symbol over its lower left.
    static QImage MakeMediaIcon(const QImage& symbolImage, const QImage& symbolMask);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // Runs the command of the row chosen from the menu, none when it was dismissed, then
    // refreshes the icon.
    void Event_Action() override;

private:
    // Rebuilds the menu for the state at the press.
    void Event_MouseDown();

    QMenu* mMenu;
    QImage mIcon;
    QImage mPaintingMouse;
    QImage mPaintingMovie;
    QImage mPaintingMusic;
    QImage mPaintingStill;
    // Rows of the menu, or kRowAbsent; mMenuValue is the chosen row, -1 when none was chosen,
    // which an absent row must never equal.
    static constexpr int kRowAbsent = -2;
    int mMenuValue = -1;
    int mMenuIndexLoad = kRowAbsent;
    int mMenuIndexPaste = kRowAbsent;
    int mMenuIndexShow = kRowAbsent;
    int mMenuIndexRemove = kRowAbsent;
    Globals::MediaType mLastMediaType = Globals::MediaType::None;
};
