#pragma once

#include <QWidget>

class QMediaPlayer;
class QSlider;
class QToolButton;

// A play/stop bar for one sound file. The player is made when the first sound is set, so that
// the windows that hold the bar open even where the system's media plugins are missing.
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

private:
    void EnsurePlayer();
    void ShowState();

    QMediaPlayer* mPlayer = nullptr;
    QToolButton* mPlayButton;
    QSlider* mPosition;
};
