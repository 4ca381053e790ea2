/*
 * Plays one sound file, with a button that toggles between play and stop and a slider that follows
 * and sets the position. The player's signals drive the display: a change of playback state runs
 * ShowState, which sets icon and tool tip and starts or stops the stall timer. An error or the
 * timer running out leads to GiveUp. Play and Stop do nothing until SetSound has made the player.
 */
#include "media/soundpreviewbar.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QHBoxLayout>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

SoundPreviewBar::SoundPreviewBar(QWidget* parent)
    : QWidget(parent), mPlayButton(new QToolButton(this)), mPosition(new QSlider(Qt::Horizontal, this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    mPlayButton->setAutoRaise(true);
    mPlayButton->setFocusPolicy(Qt::NoFocus);
    mPosition->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(mPlayButton);
    layout->addWidget(mPosition, 1);
    connect(mPlayButton, &QToolButton::clicked, this, [this] {
        if (mPlayer && mPlayer->playbackState() == QMediaPlayer::PlayingState)
            Stop();
        else
            Play();
    });
    // sliderMoved comes only from the user's dragging, so the setValue calls that follow playback
    // do not seek in turn.
    connect(mPosition, &QSlider::sliderMoved, this, [this](int position) {
        if (mPlayer)
            mPlayer->setPosition(position);
    });
    // Long enough for a slow start of the system's player.
    mStallTimer.setInterval(3000);
    mStallTimer.setSingleShot(true);
    connect(&mStallTimer, &QTimer::timeout, this, &SoundPreviewBar::GiveUp);
    ShowState();
}

// The early return also keeps the signals from being connected twice.
void SoundPreviewBar::EnsurePlayer()
{
    if (mPlayer)
        return;
    mPlayer = new QMediaPlayer(this);
    // Without a device an output would be of no use, and some backends fail on one.
    if (!QMediaDevices::audioOutputs().isEmpty())
        mPlayer->setAudioOutput(new QAudioOutput(mPlayer));
    connect(mPlayer, &QMediaPlayer::playbackStateChanged, this, &SoundPreviewBar::ShowState);
    connect(mPlayer, &QMediaPlayer::durationChanged, this, [this](qint64 duration) {
        // Slider values are milliseconds: a sound of 90 seconds gives the range 0 to 90000.
        mPosition->setRange(0, int(duration));
    });
    connect(mPlayer, &QMediaPlayer::positionChanged, this, [this](qint64 position) {
        // A slider held by the user is not pulled away by playback.
        if (!mPosition->isSliderDown())
            mPosition->setValue(int(position));
        // Progress renews the wait, but a position change while not playing, such as the jump back
        // on stop, must not start the timer.
        if (mStallTimer.isActive())
            mStallTimer.start();
    });
    connect(mPlayer, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
        if (error != QMediaPlayer::NoError)
            GiveUp();
    });
}

void SoundPreviewBar::SetSound(const QString& file)
{
    EnsurePlayer();
    mPlayer->stop();
    mPlayer->setSource(file.isEmpty() ? QUrl() : QUrl::fromLocalFile(file));
    mPosition->setValue(0);
    // Cleared before ShowState, so that the tool tip offers to play the new file.
    mCannotPlay = false;
    ShowState();
}

void SoundPreviewBar::Play()
{
    // A file the player could not read would only stall.
    if (mPlayer && !mPlayer->source().isEmpty() && mPlayer->mediaStatus() != QMediaPlayer::InvalidMedia)
        mPlayer->play();
}

void SoundPreviewBar::Stop()
{
    if (mPlayer)
        mPlayer->stop();
}

void SoundPreviewBar::GiveUp()
{
    // Set before stopping, because the state change runs ShowState. The direct call below covers a
    // player that was already stopped and so reports no change, as after a failed load.
    mCannotPlay = true;
    Stop();
    ShowState();
}

void SoundPreviewBar::ShowState()
{
    const bool playing = mPlayer && mPlayer->playbackState() == QMediaPlayer::PlayingState;
    if (playing)
        mStallTimer.start();
    else
        mStallTimer.stop();
    mPlayButton->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaStop : QStyle::SP_MediaPlay));
    mPlayButton->setToolTip(playing ? tr("Stop") : mCannotPlay ? tr("This sound cannot be played") : tr("Play"));
}
