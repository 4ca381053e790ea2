/*
 * Shows the media of the current question on one of four stacked pages. A request only starts a
 * timer; when it fires, the media is looked up from the front window through its quiz and
 * question, and its type picks the page and feeds the control there. The geometry of pages and
 * controls is computed by hand from the window's size. Closing stops the sound and hides the
 * window, and goes through only while the application is quitting.
 */
#include "media/multimediaviewer.h"

#include "app/app.h"
#include "app/documentwindow.h"
#include "foundation/globals.h"
#include "media/imageviewer.h"
#include "media/soundpreviewbar.h"
#include "model/multimediaobject.h"
#include "model/question.h"
#include "model/quiz.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>

using namespace Qt::StringLiterals;
using Globals::MediaType;

namespace {

constexpr int kMargin = 20;
constexpr int kTextHeight = 20;
constexpr int kPlayerHeight = 16;
constexpr int kIconSize = 12;
constexpr int kMinimumSize = 64;

QLabel* CentredText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

MultimediaViewer::MultimediaViewer()
    : QWidget(nullptr, Qt::Tool),
      mPreviewTypeSwitcher(new QStackedWidget(this)),
      mNoMultiMediaText(CentredText(u"No multimedia is associated with this question"_s, nullptr)),
      mImagePreview(new ImageViewer),
      mSoundPreview(new SoundPreviewBar),
      mNoPreviewText(CentredText(u"No preview available for this type of file"_s, nullptr)),
      mMediaIconCanvas(new QLabel)
{
    setWindowTitle(u"Multimedia"_s);
    // Only a close while quitting is accepted; the application then holds no viewer.
    setAttribute(Qt::WA_DeleteOnClose);
    // The drag in mouseMoveEvent reads this minimum back as its lower bound.
    setMinimumSize(kMinimumSize, kMinimumSize);
    setMaximumSize(32000, 32000);

    // Plain widgets serve as pages where a control must not fill the page: the stack sizes the
    // page, and the control inside keeps the geometry that Resizing gives it. The picture viewer
    // fills its page, so it is added directly.
    auto* noMedia = new QWidget;
    mNoMultiMediaText->setParent(noMedia);
    auto* sound = new QWidget;
    mSoundPreview->setParent(sound);
    auto* noPreview = new QWidget;
    mNoPreviewText->setParent(noPreview);
    mMediaIconCanvas->setParent(noPreview);
    mMediaIconCanvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The pages must be added in the order of the Page enum, whose values are used as stack
    // indexes.
    mPreviewTypeSwitcher->addWidget(noMedia);
    mPreviewTypeSwitcher->addWidget(mImagePreview);
    mPreviewTypeSwitcher->addWidget(sound);
    mPreviewTypeSwitcher->addWidget(noPreview);
    mPreviewTypeSwitcher->setCurrentIndex(NoMediaPage);

    mLoadTimer.setSingleShot(true);
    mLoadTimer.setInterval(100);
    connect(&mLoadTimer, &QTimer::timeout, this, &MultimediaViewer::LoadTimer_Action);
    // X11 deactivates a tool window at every click elsewhere, so only the application's going
    // to the background hides the viewer.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationInactive)
            Event_Deactivate();
    });
    // Qt holds back the resize event of a hidden window until it is shown, so the layout is run
    // directly here.
    resize(426, 180);
    Resizing();
}

int MultimediaViewer::CurrentPage() const
{
    return mPreviewTypeSwitcher->currentIndex();
}

// Starting a running timer begins its wait again, so requests at 0, 40 and 80 ms lead to one load
// at about 180 ms.
void MultimediaViewer::UpdateUI()
{
    mLoadTimer.start();
}

// The lookup happens when the timer fires, so a question changed during the wait is the one shown.
// Without a front window the page stays as it is; a missing quiz, question or media object ends as
// null and gives the empty page.
void MultimediaViewer::LoadTimer_Action()
{
    DocumentWindow* top = App().GetTopMainWindow();
    if (!top)
        return;
    Quiz* quiz = top->GetQuiz();
    // The shared pointers keep question and media alive while the preview works with a plain
    // pointer.
    const std::shared_ptr<Question> question = quiz ? quiz->GetCurrentQuestion() : nullptr;
    const std::shared_ptr<MultiMediaObject> media = question ? quiz->GetMediaObjectForQuestion(question.get()) : nullptr;
    PreviewMediaObject(media.get());
    top->RestoreFocus();
}

void MultimediaViewer::PreviewMediaObject(const MultiMediaObject* media)
{
    // Comes before any choice of page, so a sound does not play on behind another page.
    mSoundPreview->Stop();
    if (!media) {
        mPreviewTypeSwitcher->setCurrentIndex(NoMediaPage);
        return;
    }
    switch (media->GetType()) {
    case MediaType::None:
        mPreviewTypeSwitcher->setCurrentIndex(NoMediaPage);
        break;
    case MediaType::JpegImage: {
        mPreviewTypeSwitcher->setCurrentIndex(PicturePage);
        qint32 width = 0;
        qint32 height = 0;
        media->GetConstrainedWidthHeight(width, height);
        // A file that cannot be read gives a null QImage, which the picture viewer takes as no
        // picture.
        mImagePreview->SetImage(QImage(media->GetFile()), width, height);
        break;
    }
    case MediaType::Sound:
        mPreviewTypeSwitcher->setCurrentIndex(SoundPage);
        mSoundPreview->SetSound(media->GetFile());
        break;
    case MediaType::FlashMovie:
        mPreviewTypeSwitcher->setCurrentIndex(NoPreviewPage);
        mMediaIconCanvas->setPixmap(QPixmap::fromImage(App().mIconMovieCamera));
        break;
    case MediaType::FlashInteractive:
        mPreviewTypeSwitcher->setCurrentIndex(NoPreviewPage);
        mMediaIconCanvas->setPixmap(QPixmap::fromImage(App().mIconMouse));
        break;
    default:
        // The page shown before stays in this case, but its sound has already been stopped.
        Globals::Assert(false, u"MultimediaViewer not updated for this media type"_s);
        break;
    }
}

// At 426 by 180 the texts are 386 wide, the empty page's text starts at 80, the player at 82, the
// no-preview text at 69, and the icon at 207, 101.
void MultimediaViewer::Resizing()
{
    const int w = width();
    const int h = height();
    const int textWidth = std::max(0, w - 2 * kMargin);
    mPreviewTypeSwitcher->setGeometry(0, 0, w, h);
    // A hidden window's stack lays its pages out only when shown; the sizes are needed before.
    for (int page = 0; page < mPreviewTypeSwitcher->count(); ++page)
        mPreviewTypeSwitcher->widget(page)->setGeometry(0, 0, w, h);
    mNoMultiMediaText->setGeometry(kMargin, int((h - kTextHeight) / 2.0), textWidth, kTextHeight);
    mSoundPreview->setGeometry(kMargin, int((h - kPlayerHeight) / 2.0), textWidth, kPlayerHeight);
    const int noPreviewTop = int((h - kTextHeight - 22) / 2.0);
    mNoPreviewText->setGeometry(kMargin, noPreviewTop, textWidth, kTextHeight);
    // 32 below the text's top leaves a gap of 12 under the 20 pixel high text.
    mMediaIconCanvas->setGeometry(int((w - kIconSize) / 2.0), noPreviewTop + 32, kIconSize, kIconSize);
}

void MultimediaViewer::resizeEvent(QResizeEvent*)
{
    Resizing();
}

// Keeps the pointer's place and the window's size at the press; mouseMoveEvent works from these
// fixed values, so clamping at the minimum does not add up over many moves.
void MultimediaViewer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    mdX = at.x();
    mdY = at.y();
    mdWidth = width();
    mdHeight = height();
    mDragging = true;
    event->accept();
}

void MultimediaViewer::mouseMoveEvent(QMouseEvent* event)
{
    if (!mDragging || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint at = event->position().toPoint();
    // A press at 50, 50 in a 426 by 180 window, moved to 80, 40, gives 456 by 170.
    resize(std::max(mdWidth + (at.x() - mdX), minimumWidth()), std::max(mdHeight + (at.y() - mdY), minimumHeight()));
}

void MultimediaViewer::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        mDeactivateHack = false;
    QWidget::changeEvent(event);
}

// The flag marks a viewer that was on screen when the application went inactive; an already hidden
// one leaves it alone. It is cleared when the window becomes active again.
void MultimediaViewer::Event_Deactivate()
{
    if (!isVisible())
        return;
    mDeactivateHack = true;
    hide();
}

void MultimediaViewer::closeEvent(QCloseEvent* event)
{
    mSoundPreview->Stop();
    hide();
    // An ignored close does not hide or delete the window, hence the hide above. When the close is
    // accepted, Qt deletes the window only after this handler, so the application is told while
    // the object still exists.
    if (!App().mIsQuitting) {
        event->ignore();
        return;
    }
    event->accept();
    App().ClosingMultiMediaViewer();
}
