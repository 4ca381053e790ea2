// The Multimedia window on the real application object and document windows: a page for each
// kind of media, the delayed refresh, the layout, drag-resizing, sound, and hiding.
#include "tests/support/docwindowfixture.h"

#include "app/app.h"
#include "docwindow/mainwindow.h"
#include "media/imageviewer.h"
#include "media/multimediaviewer.h"
#include "media/soundpreviewbar.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "prefs/quizsettings.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QMediaPlayer>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

// Silent MPEG-1 Layer III frames, which the system's player loads without a sound device.
QByteArray SilentMp3()
{
    QByteArray frame = QByteArray::fromHex("FFFB9064");
    frame.append(QByteArray(413, '\0'));
    return frame.repeated(40);
}

class MultimediaViewerTest : public DocWindowFixture
{
protected:
    void SetUp() override
    {
        DocWindowFixture::SetUp();
        mWindow = NewWindow();
        ASSERT_TRUE(mWindow);
        mQuiz = mWindow->GetQuiz();
        QImage picture(800, 400, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        ASSERT_TRUE(picture.save(TempPath(u"photo.jpg"_s), "JPEG"));
        WriteFile(u"tune.mp3"_s, SilentMp3());
        WriteFile(u"movie.flv"_s, "FLV");
        WriteFile(u"game.swf"_s, "FWS");
        AddQuestions(mWindow, {u"None"_s, u"Photo"_s, u"Tune"_s, u"Movie"_s, u"Game"_s}, AnswerType::Essay);
        const QStringList files = {QString(), u"photo.jpg"_s, u"tune.mp3"_s, u"movie.flv"_s, u"game.swf"_s};
        for (int i = 1; i < files.size(); ++i)
            mQuiz->AddMediaFileForQuestion(TempPath(files[i]), mQuiz->GetQuestionAtIndex(i).get());
        Viewer()->resize(426, 180);
    }

    MultimediaViewer* Viewer() { return qobject_cast<MultimediaViewer*>(App().GetMultiMediaViewer(false)); }

    // Shows the question as navigating does, and waits for the viewer's delayed refresh.
    void ShowQuestion(int index)
    {
        mQuiz->MoveToQuestionAbsolute(index);
        QSignalSpy refreshed(&Viewer()->LoadTimer(), &QTimer::timeout);
        mWindow->UpdateDataViews();
        ASSERT_TRUE(refreshed.wait(2000));
    }

    MainWindow* mWindow = nullptr;
    Quiz* mQuiz = nullptr;
};

} // namespace

TEST_F(MultimediaViewerTest, ShowsAPageForEachKindOfMedia)
{
    struct Case { const char* name; int index; int page; };
    const Case kCases[] = {
        {"no media", 0, MultimediaViewer::NoMediaPage},
        {"picture", 1, MultimediaViewer::PicturePage},
        {"sound", 2, MultimediaViewer::SoundPage},
        {"Flash video", 3, MultimediaViewer::NoPreviewPage},
        {"Flash interactive", 4, MultimediaViewer::NoPreviewPage},
        {"new-question position", 5, MultimediaViewer::NoMediaPage},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ShowQuestion(c.index);
        EXPECT_EQ(Viewer()->CurrentPage(), c.page);
    }
    EXPECT_EQ(Viewer()->windowTitle(), u"Multimedia"_s);
    EXPECT_EQ(Viewer()->NoMultiMediaText()->text(), u"No multimedia is associated with this question"_s);
    EXPECT_EQ(Viewer()->NoPreviewText()->text(), u"No preview available for this type of file"_s);

    ShowQuestion(3);
    EXPECT_EQ(Viewer()->MediaIconCanvas()->pixmap().toImage(), App().mIconMovieCamera.convertToFormat(
        Viewer()->MediaIconCanvas()->pixmap().toImage().format()));
    ShowQuestion(4);
    EXPECT_EQ(Viewer()->MediaIconCanvas()->pixmap().toImage(), App().mIconMouse.convertToFormat(
        Viewer()->MediaIconCanvas()->pixmap().toImage().format()));
}

TEST_F(MultimediaViewerTest, PictureIsGivenWithTheQuizLimitsAndKeepsTheZoom)
{
    mQuiz->mQuizSettings->Set(u"MM_MaxWidth"_s, true, 200);
    ShowQuestion(1);
    ImageViewer* view = Viewer()->ImagePreviewControl();
    EXPECT_EQ(view->GetImage().size(), QSize(800, 400));
    // Fitted first; the given size is the picture within the limits.
    EXPECT_EQ(view->DrawnRect().size(), QSize(328, 164));
    view->SizeButton()->menu()->actions()[1]->trigger();
    EXPECT_EQ(view->DrawnRect().size(), QSize(200, 100));

    ShowQuestion(0);
    ShowQuestion(1);
    EXPECT_EQ(view->Zoom(), ImageViewer::kHonorConstraints);
}

TEST_F(MultimediaViewerTest, RequestsCloseTogetherGiveOneRefresh)
{
    ShowQuestion(0);
    MultimediaViewer* viewer = Viewer();
    QSignalSpy refreshed(&viewer->LoadTimer(), &QTimer::timeout);
    mQuiz->MoveToQuestionAbsolute(1);
    viewer->UpdateUI();
    viewer->UpdateUI();
    viewer->UpdateUI();
    // Nothing changes before the timer fires.
    EXPECT_EQ(viewer->CurrentPage(), MultimediaViewer::NoMediaPage);
    ASSERT_TRUE(refreshed.wait(2000));
    EXPECT_FALSE(viewer->LoadTimer().isActive());
    EXPECT_EQ(refreshed.count(), 1);
    EXPECT_EQ(viewer->CurrentPage(), MultimediaViewer::PicturePage);
}

TEST_F(MultimediaViewerTest, PagesAreLaidOutForTheWindowSize)
{
    struct Case { QSize size; int noMediaTop; int noPreviewTop; int playerTop; QPoint icon; int textWidth; };
    const Case kCases[] = {
        {{426, 180}, 80, 69, 82, {207, 101}, 386},
        {{426, 181}, 80, 69, 82, {207, 101}, 386},
        {{500, 300}, 140, 129, 142, {244, 161}, 460},
    };
    MultimediaViewer* viewer = Viewer();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.size.height());
        viewer->resize(c.size);
        viewer->Resizing();
        EXPECT_EQ(viewer->NoMultiMediaText()->geometry(), QRect(20, c.noMediaTop, c.textWidth, 20));
        EXPECT_EQ(viewer->NoPreviewText()->geometry(), QRect(20, c.noPreviewTop, c.textWidth, 20));
        EXPECT_EQ(viewer->SoundPreviewControl()->geometry(), QRect(20, c.playerTop, c.textWidth, 16));
        EXPECT_EQ(viewer->MediaIconCanvas()->geometry(), QRect(c.icon, QSize(12, 12)));
        EXPECT_EQ(viewer->ImagePreviewControl()->size(), c.size);
    }
}

TEST_F(MultimediaViewerTest, DraggingInsideResizesTheWindow)
{
    struct Case { const char* name; QPoint to; QSize size; };
    const Case kCases[] = {
        {"follows the mouse", {40, 150}, {366, 230}},
        {"stops at the minimum", {-1000, -1000}, {64, 64}},
    };
    MultimediaViewer* viewer = Viewer();
    viewer->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        viewer->resize(426, 180);
        ShowQuestion(0);
        const QPoint position = viewer->pos();
        QTest::mousePress(viewer, Qt::LeftButton, {}, {100, 100});
        QTest::mouseMove(viewer, c.to);
        QTest::mouseRelease(viewer, Qt::LeftButton, {}, c.to);
        EXPECT_EQ(viewer->size(), c.size);
        EXPECT_EQ(viewer->pos(), position);
    }
}

TEST_F(MultimediaViewerTest, SoundLoadsStoppedAndStopsOnAnotherQuestion)
{
    ShowQuestion(2);
    QMediaPlayer* player = Viewer()->SoundPreviewControl()->Player();
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->source().toLocalFile().endsWith(u".mp3"_s));
    ASSERT_TRUE(QTest::qWaitFor([player] { return player->mediaStatus() == QMediaPlayer::LoadedMedia; }, 5000))
        << "media status " << player->mediaStatus();
    EXPECT_EQ(player->playbackState(), QMediaPlayer::StoppedState);

    Viewer()->SoundPreviewControl()->Play();
    ASSERT_TRUE(QTest::qWaitFor([player] { return player->playbackState() == QMediaPlayer::PlayingState; }, 5000))
        << "playback state " << player->playbackState();
    ShowQuestion(1);
    EXPECT_EQ(player->playbackState(), QMediaPlayer::StoppedState);
}

TEST_F(MultimediaViewerTest, PlaybackThatDoesNotMoveOnEnds)
{
    // Where the machine has no sound output, as here, the player starts and its position stays.
    ShowQuestion(2);
    SoundPreviewBar* bar = Viewer()->SoundPreviewControl();
    QMediaPlayer* player = bar->Player();
    ASSERT_TRUE(QTest::qWaitFor([player] { return player->mediaStatus() == QMediaPlayer::LoadedMedia; }, 5000));
    bar->StallTimer().setInterval(300);
    QSignalSpy states(player, &QMediaPlayer::playbackStateChanged);
    bar->Play();
    ASSERT_TRUE(QTest::qWaitFor([&states] { return states.size() >= 2; }, 5000));
    EXPECT_EQ(states.first().first().value<QMediaPlayer::PlaybackState>(), QMediaPlayer::PlayingState);
    EXPECT_EQ(player->playbackState(), QMediaPlayer::StoppedState);
    EXPECT_NE(bar->PlayButton()->toolTip(), u"Stop"_s);
}

TEST_F(MultimediaViewerTest, CloseBoxHidesForGoodButDeactivationOnlyUntilTheNextRefresh)
{
    MultimediaViewer* viewer = qobject_cast<MultimediaViewer*>(App().GetMultiMediaViewer(true));
    ASSERT_TRUE(viewer);
    ShowQuestion(2);
    viewer->SoundPreviewControl()->Play();

    EXPECT_FALSE(viewer->close());
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_EQ(viewer->SoundPreviewControl()->Player()->playbackState(), QMediaPlayer::StoppedState);
    EXPECT_EQ(Viewer(), viewer);
    ShowQuestion(1);
    EXPECT_FALSE(viewer->isVisible());
    // Still the same window, page and all.
    EXPECT_EQ(viewer->CurrentPage(), MultimediaViewer::PicturePage);

    viewer->show();
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_TRUE(viewer->DeactivateHack());
    ShowQuestion(0);
    EXPECT_TRUE(viewer->isVisible());
}

TEST_F(MultimediaViewerTest, ClosingWhileQuittingLetsTheApplicationForgetTheViewer)
{
    QPointer<MultimediaViewer> viewer = Viewer();
    ASSERT_TRUE(viewer);
    App().mIsQuitting = true;
    EXPECT_TRUE(viewer->close());
    App().mIsQuitting = false;
    EXPECT_FALSE(App().MultiMediaViewerExists());
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.isNull(); }, 2000));
}
