#pragma once

#include <QTimer>
#include <QWidget>

class QMediaPlayer;
class QSlider;
class QToolButton;

// A play/stop bar for one sound file. The player is made when the first sound is set, so that
// the windows that hold the bar open even where the system's media plugins are missing.
// Playback that fails, or does not move on for a while (as where there is no sound output),
// is stopped, and the button says that the sound cannot be played.
class SoundPreviewBar : public QWidget
{
    Q_OBJECT

public:
    explicit SoundPreviewBar(QWidget* parent = nullptr);

    // Loads the file without playing it; "" empties the player.
    void SetSound(const QString& file);
    void Play();
    void Stop();
    // Null until a sound was set.
    QMediaPlayer* Player() const { return mPlayer; }
    QToolButton* PlayButton() const { return mPlayButton; }
    // Runs while playing; when it fires before the position moved on, playback has stalled.
    QTimer& StallTimer() { return mStallTimer; }

private:
    void EnsurePlayer();
    void ShowState();
    void GiveUp();

    QMediaPlayer* mPlayer = nullptr;
    QToolButton* mPlayButton;
    QSlider* mPosition;
    QTimer mStallTimer;
    bool mCannotPlay = false;
};
