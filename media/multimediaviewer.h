#pragma once

#include "controls/multimediaviewerui.h"

#include <QTimer>
#include <QWidget>

class ImageViewer;
class MultiMediaObject;
class QLabel;
class QStackedWidget;
class SoundPreviewBar;

// The floating "Multimedia" window: the media of the front document window's current question,
// shown 100 ms after the last request. The application object owns the one instance. Its close
// box only hides it; a press that no control takes resizes it by dragging.
class MultimediaViewer : public QWidget, public MultimediaViewerUI
{
    Q_OBJECT

public:
    enum Page { NoMediaPage = 0, PicturePage = 1, SoundPage = 2, NoPreviewPage = 3 };

    MultimediaViewer();

    void UpdateUI() override;
    bool DeactivateHack() const override { return mDeactivateHack; }
    // Lays the pages out for the window's size.
    void Resizing();

    int CurrentPage() const;
    ImageViewer* ImagePreviewControl() const { return mImagePreview; }
    SoundPreviewBar* SoundPreviewControl() const { return mSoundPreview; }
    QLabel* NoMultiMediaText() const { return mNoMultiMediaText; }
    QLabel* NoPreviewText() const { return mNoPreviewText; }
    QLabel* MediaIconCanvas() const { return mMediaIconCanvas; }
    QTimer& LoadTimer() { return mLoadTimer; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void LoadTimer_Action();
    void PreviewMediaObject(const MultiMediaObject* media);
    void Event_Deactivate();

    bool mDeactivateHack = false;
    int mdX = 0;
    int mdY = 0;
    int mdWidth = 0;
    int mdHeight = 0;
    bool mDragging = false;

    QStackedWidget* mPreviewTypeSwitcher;
    QLabel* mNoMultiMediaText;
    ImageViewer* mImagePreview;
    SoundPreviewBar* mSoundPreview;
    QLabel* mNoPreviewText;
    QLabel* mMediaIconCanvas;
    QTimer mLoadTimer;
};
