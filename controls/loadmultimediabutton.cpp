/*
 * Runs a popup menu from a mouse press and turns the chosen row into a command on the current
 * question. Event_MouseDown rebuilds the menu and records which row each command got,
 * mousePressEvent shows it and stores the answer in mMenuValue, and Event_Action compares that
 * with the recorded rows. The row numbers hold for one press only, so the three must run in this
 * order. UpdateButtonImage then picks among icons made once in the constructor.
 */
#include "controls/loadmultimediabutton.h"

#include "app/app.h"
#include "app/maskedimage.h"
#include "app/resourcefiles.h"
#include "controls/controlswindow.h"
#include "controls/copyprogresswindow.h"
#include "controls/getmainwindow.h"
#include "controls/multimediaviewerui.h"
#include "controls/systembeep.h"
#include "foundation/dialogservice.h"
#include "foundation/filetype.h"
#include "model/question.h"
#include "model/quiz.h"
#include "undo/addremovequestionmultimediaaction.h"
#include "undo/undostate.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

using namespace Qt::StringLiterals;
using Globals::MediaType;

namespace {

// The Load dialog's filters: every supported kind at once first, then each kind alone.
QStringList LoadDialogFilters(const QString& formatNames)
{
    const QStringList byType = FileType::NameFilters(formatNames);
    QStringList patterns;
    for (const QString& filter : byType) {
        // The last parenthesis is sought, so one inside the description does no harm. "Sound
        // (*.mp3)" and "Movie (*.flv)" give "All Multimedia Files (*.mp3 *.flv)", placed before
        // both.
        const qsizetype open = filter.lastIndexOf(u'(');
        if (open >= 0 && filter.endsWith(u')'))
            patterns.append(filter.mid(open + 1, filter.size() - open - 2));
    }
    if (patterns.isEmpty())
        return byType;
    return QStringList{u"All Multimedia Files ("_s + patterns.join(u' ') + u')'} + byType;
}

} // namespace

LoadMultimediaButton::LoadMultimediaButton(QWidget* parent)
    : UberBevelButton(parent)
    , mMenu(new QMenu(this))
{
    // A press leaves the keyboard focus in the field being edited.
    setFocusPolicy(Qt::NoFocus);
    setIconSize(QSize(16, 16));
    SetIcon(Painting());
    setToolTip(HelpTag(App().IsQuickTimeInstalled(), App().IsOSX()));
    mPaintingStill = MakeMediaIcon(StillCameraImage(), StillCameraMask());
    mPaintingMusic = MakeMediaIcon(MusicNoteImage(), MusicNoteMask());
    mPaintingMovie = MakeMediaIcon(MovieCameraImage(), MovieCameraMask());
    mPaintingMouse = MakeMediaIcon(MouseImage(), MouseMask());
}

QString LoadMultimediaButton::HelpTag(bool quickTimeInstalled, bool osx)
{
    QString images = u"(JPEG, GIF, PNG)"_s;
    // The longest list needs both conditions; without QuickTime the short one stands on either
    // system.
    if (quickTimeInstalled && osx)
        images = u"(JPEG, GIF, PNG, PDF, PICT, BMP, Photoshop, Targa, Tiff)"_s;
    else if (quickTimeInstalled)
        images = u"(JPEG, GIF, PNG, BMP, Photoshop, Targa, Tiff, PICT)"_s;
    const QString bullet = QString(QChar(0x2022));
    return QStringList{u"Add multimedia in any of these formats:"_s,
                       bullet + u" Image "_s + images,
                       bullet + u" Sound (MP3)"_s,
                       bullet + u" Movie (FLV)"_s,
                       bullet + u" Interactive Media (SWF)"_s}
        .join(u'\n');
}

QImage LoadMultimediaButton::MakeMediaIcon(const QImage& symbolImage, const QImage& symbolMask)
{
    const QImage symbol = MaskedImage(symbolImage, symbolMask, QSize(12, 12));
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::white);
    QPainter painter(&icon);
    painter.drawImage(0, 0, PaintingWashedOut());
    // Starting 4 down, the 12 high symbol ends on the bottom edge of the 16 high icon.
    painter.drawImage(0, 4, symbol);
    return icon;
}

// A left press is handled whole here and never reaches the base class, so the menu opens on the
// press and the pressed look is set by hand. Other buttons keep the base behaviour.
void LoadMultimediaButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        UberBevelButton::mousePressEvent(event);
        return;
    }
    event->accept();
    Event_MouseDown();
    // The menu runs its own event loop, in which this button may be destroyed; no member may be
    // touched afterwards until this pointer is checked.
    QPointer<LoadMultimediaButton> self(this);
    setDown(true);
    QAction* chosen = mMenu->exec(mapToGlobal(QPoint(0, height())));
    if (!self)
        return;
    setDown(false);
    // The position among the actions is the row number that Event_MouseDown recorded. Event_Action
    // is called for a dismissed menu too, and then just refreshes the icon.
    mMenuValue = chosen ? int(mMenu->actions().indexOf(chosen)) : -1;
    Event_Action();
}

void LoadMultimediaButton::Event_MouseDown()
{
    mMenu->clear();
    mMenuValue = -1;
    ControlsWindow* window = GetMainWindow(this);
    auto addRow = [this](const QString& text) {
        mMenu->addAction(text);
        // The row just added is the last one. With nothing to paste, the viewer hidden and media
        // present, Load gets 0, Show 1 and Remove 2, while Paste stays absent.
        return int(mMenu->actions().size()) - 1;
    };
    mMenuIndexLoad = addRow(u"Load Multimedia File..."_s);
    mMenuIndexPaste = window && window->PasteMultiMediaAvailable()
        ? addRow(u"Paste Multimedia From Clipboard"_s) : kRowAbsent;
    // Asking for the viewer makes it, hidden, the first time.
    mMenuIndexShow = !App().GetMultiMediaViewer(false)->isVisible()
        ? addRow(u"Show Multimedia Viewer"_s) : kRowAbsent;
    mMenuIndexRemove = HasAssociatedMMFile() ? addRow(u"Remove Multimedia From Question ..."_s) : kRowAbsent;
}

void LoadMultimediaButton::Event_Action()
{
    ControlsWindow* window = GetMainWindow(this);
    if (!window)
        return;
    Quiz* quiz = window->GetQuiz();
    // Held as a shared pointer across the file dialog, so the action gets the question that was
    // current when the row was chosen.
    const std::shared_ptr<Question> question = quiz->GetCurrentQuestion();
    if (mMenuValue == mMenuIndexLoad) {
        const QString file = Dialogs().GetOpenFileName(u"Load Multimedia File"_s, QString(),
            LoadDialogFilters(window->GetSupportedMultiMediaFormatNames()), this->window());
        if (!file.isEmpty()) {
            // Lives to the end of this block: it spans the whole action and is gone before the
            // viewer is shown.
            const CopyProgressWindow progress;
            window->GetUndoState()->DoAction(std::make_unique<AddRemoveQuestionMultiMediaAction>(
                window->GetActionWindow(), quiz, question, file));
        }
        // Reached after a cancelled dialog as well.
        ShowMultiMediaViewer();
    } else if (mMenuValue == mMenuIndexPaste) {
        if (!window->PasteMultiMedia())
            SystemBeep();
    } else if (mMenuValue == mMenuIndexShow) {
        ShowMultiMediaViewer();
    } else if (mMenuValue == mMenuIndexRemove) {
        // The same action serves loading and removal; an empty file name makes it a removal.
        window->GetUndoState()->DoAction(std::make_unique<AddRemoveQuestionMultiMediaAction>(
            window->GetActionWindow(), quiz, question, QString()));
    }
    UpdateButtonImage();
}

bool LoadMultimediaButton::HasAssociatedMMFile()
{
    ControlsWindow* window = GetMainWindow(this);
    const std::shared_ptr<Question> question = window ? window->GetCurrentQuestion() : nullptr;
    return question && question->GetMMObjectIndex() >= 0;
}

void LoadMultimediaButton::ShowMultiMediaViewer()
{
    // The cast gives null for a viewer of another class, which is then not updated.
    if (auto* viewer = dynamic_cast<MultimediaViewerUI*>(App().GetMultiMediaViewer(true)))
        viewer->UpdateUI();
}

void LoadMultimediaButton::HideMultiMediaViewer()
{
    App().GetMultiMediaViewer(false)->hide();
}

void LoadMultimediaButton::UpdateButtonImage()
{
    ControlsWindow* window = GetMainWindow(this);
    if (!window)
        return;
    Quiz* quiz = window->GetQuiz();
    const MediaType type = quiz->GetMediaTypeForQuestion(quiz->GetCurrentQuestion().get());
    // Spares setting the same icon again each time a page shows a question. The starting value
    // None matches the icon that the constructor sets. A picture given to SetIcon from outside
    // isn't recorded here, so it stays until the kind of media changes.
    if (type == mLastMediaType)
        return;
    mLastMediaType = type;
    switch (type) {
    case MediaType::None: SetIcon(Painting()); break;
    case MediaType::JpegImage: SetIcon(mPaintingStill); break;
    case MediaType::Sound: SetIcon(mPaintingMusic); break;
    case MediaType::FlashMovie: SetIcon(mPaintingMovie); break;
    case MediaType::FlashInteractive: SetIcon(mPaintingMouse); break;
    case MediaType::OtherImage: break; // the icon of the kind shown before stays
    }
}

void LoadMultimediaButton::SetIcon(const QImage& picture)
{
    mIcon = picture;
    setIcon(QIcon(QPixmap::fromImage(picture)));
}
