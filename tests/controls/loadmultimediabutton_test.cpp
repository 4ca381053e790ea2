/*
 * Tests the button whose menu loads, pastes, shows and removes a question's multimedia. A test
 * sets up the quiz, the viewer and any file dialog answer first, then presses the button through a
 * helper that picks a menu row while the press is still being handled. The results are read from
 * the quiz, the undo state, the button's icon and a viewer that counts its refreshes. The window's
 * refresh hook updates the icon, so actions and their undo change it without a call from the test.
 */
#include "controls/loadmultimediabutton.h"

#include "app/app.h"
#include "app/resourcefiles.h"
#include "controls/multimediaviewerui.h"
#include "foundation/filetypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "tests/controls/controlsfixture.h"
#include "undo/undostate.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using Globals::AnswerType;
using Globals::MediaType;

namespace {

const QString kLoad = u"Load Multimedia File..."_s;
const QString kPaste = u"Paste Multimedia From Clipboard"_s;
const QString kShow = u"Show Multimedia Viewer"_s;
const QString kRemove = u"Remove Multimedia From Question ..."_s;

class CountingViewer : public QWidget, public MultimediaViewerUI
{
public:
    void UpdateUI() override { ++mUpdates; }
    bool DeactivateHack() const override { return false; }
    int mUpdates = 0;
};

class LoadMultimediaButtonTest : public ControlsFixture
{
protected:
    // Replaces only the viewer's factory and keeps the base fixture's other parts. The lambda also
    // records the viewer it makes, so the tests can look at the one the application uses.
    AppParts RunParts() override
    {
        AppParts parts = ControlsFixture::RunParts();
        parts.makeMultimediaViewer = [this] {
            auto* viewer = new CountingViewer;
            mViewer = viewer;
            return viewer;
        };
        return parts;
    }

    void SetUp() override
    {
        ControlsFixture::SetUp();
        mWindow->mFormatNames = MultimediaFileTypes::All();
        mButton = Place(new LoadMultimediaButton, QRect(10, 10, 22, 22));
        // Set only after the button exists, because the hook uses it at each refresh.
        mWindow->mOnUpdateDataViews = [this] { mButton->UpdateButtonImage(); };

        QImage photo(8, 8, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        mPhoto = TempPath(u"photo.jpg"_s);
        ASSERT_TRUE(photo.save(mPhoto));
        // A second file of the same kind as the first, for the case where the media changes but
        // its kind does not.
        mOtherPhoto = TempPath(u"other.jpg"_s);
        ASSERT_TRUE(photo.save(mOtherPhoto));
        // The bytes are no playable sound, yet loading this file has to give the Sound kind.
        mSound = WriteFile(u"tune.mp3"_s, "ID3 not really a sound");
    }

    // Presses the button and, while its menu shows, notes its rows and chooses the one with
    // the text given; any other text dismisses the menu.
    QStringList PressAndChoose(const QString& row)
    {
        QStringList rows;
        QTimer poll;
        poll.setInterval(5);
        // The press does not return until the menu has closed, so the menu can only be worked from
        // a timer that runs meanwhile. It polls until a popup is open, which is why it must be
        // started before the press.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // Stopped before any key is sent, so that a later tick cannot add the rows a second
            // time.
            poll.stop();
            QAction* pick = nullptr;
            for (QAction* action : menu->actions()) {
                rows.append(action->text());
                if (action->text() == row)
                    pick = action;
            }
            // Making the row active and pressing Return runs it as a user at the keyboard would.
            // Without a match, Escape closes the menu; if neither key were sent, the press would
            // never return.
            if (pick) {
                menu->setActiveAction(pick);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        });
        poll.start();
        QTest::mousePress(mButton, Qt::LeftButton, {}, QPoint(11, 11));
        EXPECT_FALSE(rows.isEmpty()) << "the press shows the menu";
        return rows;
    }

    // Expected icons come from the button's own function, so the tests that use this check which
    // symbol was chosen. The last test checks the drawing itself, pixel by pixel.
    QImage Icon(const QImage& symbol, const QImage& mask) const
    {
        return LoadMultimediaButton::MakeMediaIcon(symbol, mask);
    }
    MediaType CurrentMediaType() const
    {
        return mWindow->mQuiz->GetMediaTypeForQuestion(mWindow->GetCurrentQuestion().get());
    }
    // Before a viewer has been made, or after it is deleted, the pointer is null; that counts as
    // hidden here and as zero refreshes in ViewerUpdates.
    bool ViewerShown() const { return mViewer && mViewer->isVisible(); }
    int ViewerUpdates() const { return mViewer ? mViewer->mUpdates : 0; }

    LoadMultimediaButton* mButton = nullptr;
    // A QPointer, because the viewer can be deleted while the fixture lives; it then turns null
    // instead of dangling.
    QPointer<CountingViewer> mViewer;
    QString mPhoto;
    QString mOtherPhoto;
    QString mSound;
};

// One state of the window and the rows it must give, in menu order. When question is false, the
// quiz stands at the new-question position and media has no effect.
struct MenuCase
{
    const char* name;
    bool pasteAvailable;
    bool viewerVisible;
    bool question;
    bool media;
    QStringList rows;
};

// Load is offered in each case, Paste only with something to paste, Show only while the viewer is
// hidden, and Remove only for a question with media. The third case meets all of these conditions
// and so has all four rows.
TEST_F(LoadMultimediaButtonTest, MenuOffersOnlyTheCommandsThatApplyAndDismissingItRunsNone)
{
    const MenuCase cases[] = {
        {"nothing to paste, viewer hidden, no media", false, false, true, false, {kLoad, kShow}},
        {"picture to paste, viewer shown, media", true, true, true, true, {kLoad, kPaste, kRemove}},
        {"picture to paste, viewer hidden, media", true, false, true, true, {kLoad, kPaste, kShow, kRemove}},
        {"new-question position", false, true, false, false, {kLoad}},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        Quiz& quiz = *mWindow->mQuiz;
        if (c.question) {
            const std::shared_ptr<Question> question = AddCurrentQuestion(AnswerType::Essay);
            // Added directly to the quiz, with no action, so the undo list can still be expected
            // to be empty after the menu is dismissed.
            if (c.media)
                quiz.AddMediaFileForQuestion(mPhoto, question.get());
        } else {
            // Question indexes start at 0, so the count is the position just past the last
            // question: 3 here, after the three cases before it.
            quiz.MoveToQuestionAbsolute(quiz.GetQuestionCount());
        }
        mWindow->mPasteAvailable = c.pasteAvailable;
        QWidget* viewer = App().GetMultiMediaViewer(c.viewerVisible);
        viewer->setVisible(c.viewerVisible);
        // Read after the viewer was shown or hidden, so that only refreshes caused by the press
        // would make a difference.
        const int updatesBefore = ViewerUpdates();

        // No row has an empty text, so this notes the rows and dismisses the menu. The checks
        // below then show that no command ran.
        EXPECT_EQ(PressAndChoose(QString()), c.rows);
        EXPECT_EQ(mWindow->mPastes, 0);
        EXPECT_TRUE(mWindow->mUndoState->UndoListEmpty());
        EXPECT_TRUE(mDialogs.mFileDialogTitles.isEmpty());
        EXPECT_EQ(viewer->isVisible(), c.viewerVisible);
        EXPECT_EQ(ViewerUpdates(), updatesBefore);
        const QImage expectedIcon = c.media ? Icon(StillCameraImage(), StillCameraMask()) : Painting();
        EXPECT_EQ(mButton->GetIcon(), expectedIcon) << "only the icon refresh runs";
    }
}

TEST_F(LoadMultimediaButtonTest, PressBeforeAnyViewerExistsMakesItHiddenAndOffersIt)
{
    AddCurrentQuestion(AnswerType::Essay);
    // The application's first window made the viewer when it refreshed.
    delete mViewer;
    // The application has to notice that its viewer is gone. The press then makes a new one
    // through the fixture's factory, which also points mViewer at it.
    ASSERT_FALSE(App().MultiMediaViewerExists());
    EXPECT_EQ(PressAndChoose(QString()), (QStringList{kLoad, kShow}));
    EXPECT_TRUE(App().MultiMediaViewerExists());
    EXPECT_FALSE(ViewerShown());
}

TEST_F(LoadMultimediaButtonTest, ShowRowShowsAndRefreshesTheViewer)
{
    AddCurrentQuestion(AnswerType::Essay);
    const int updates = ViewerUpdates();
    PressAndChoose(kShow);
    EXPECT_TRUE(ViewerShown());
    EXPECT_EQ(ViewerUpdates(), updates + 1);
    mButton->HideMultiMediaViewer();
    EXPECT_FALSE(ViewerShown());
}

// Loads a sound, then a picture over it, then a second picture. Each path is queued before the
// press, because the file dialog opens and takes its answer while the press is being handled.
TEST_F(LoadMultimediaButtonTest, LoadAttachesTheFileAsOneUndoStepAndTheIconFollowsTheKind)
{
    AddCurrentQuestion(AnswerType::Essay);
    const int updates = ViewerUpdates();
    mDialogs.mPathAnswers.enqueue(mSound);
    PressAndChoose(kLoad);

    ASSERT_EQ(mDialogs.mFileDialogFilters.size(), 1);
    const QStringList filters = mDialogs.mFileDialogFilters.first();
    ASSERT_FALSE(filters.isEmpty());
    // The first filter covers all kinds at once; the single kinds, such as the sound files, have
    // filters of their own.
    EXPECT_TRUE(filters.first().startsWith(u"All Multimedia Files ("_s)) << filters.first().toStdString();
    EXPECT_TRUE(filters.first().contains(u"*.mp3"_s) && filters.first().contains(u"*.jpg"_s));
    EXPECT_TRUE(filters.contains(u"Sound File (*.mp3)"_s)) << filters.join(u" | "_s).toStdString();
    EXPECT_EQ(CurrentMediaType(), MediaType::Sound);
    EXPECT_EQ(mWindow->mUndoState->GetNextUndoText(), u"&Undo Add Question Multimedia"_s);
    EXPECT_EQ(mButton->GetIcon(), Icon(MusicNoteImage(), MusicNoteMask()));
    EXPECT_TRUE(ViewerShown());
    EXPECT_EQ(ViewerUpdates(), updates + 1);

    mDialogs.mPathAnswers.enqueue(mPhoto);
    PressAndChoose(kLoad);
    EXPECT_EQ(CurrentMediaType(), MediaType::JpegImage);
    EXPECT_EQ(mButton->GetIcon(), Icon(StillCameraImage(), StillCameraMask()));

    // Another picture of the same kind leaves the icon as it is.
    const QImage marker(16, 16, QImage::Format_ARGB32);
    // Stands in for the camera icon. Both pictures are JPEG, so the refresh after the load must
    // find the kind unchanged and leave the marker; an icon drawn anew would replace it.
    mButton->SetIcon(marker);
    mDialogs.mPathAnswers.enqueue(mOtherPhoto);
    PressAndChoose(kLoad);
    EXPECT_TRUE(mWindow->mQuiz->GetMediaFileForQuestion(mWindow->GetCurrentQuestion().get()).endsWith(u".jpg"_s));
    EXPECT_EQ(mButton->GetIcon(), marker);
}

TEST_F(LoadMultimediaButtonTest, CancelledLoadRecordsNothingAndStillShowsTheViewer)
{
    AddCurrentQuestion(AnswerType::Essay);
    // No path was queued, so the file dialog counts as cancelled.
    PressAndChoose(kLoad);
    EXPECT_EQ(mDialogs.mFileDialogTitles.size(), 1);
    EXPECT_TRUE(mWindow->mUndoState->UndoListEmpty());
    EXPECT_FALSE(mWindow->mDirty);
    EXPECT_TRUE(ViewerShown());
    EXPECT_EQ(mButton->GetIcon(), Painting());
}

TEST_F(LoadMultimediaButtonTest, LoadAtTheNewQuestionPositionCreatesTheQuestionAndUndoRemovesIt)
{
    ASSERT_EQ(mWindow->GetCurrentQuestion(), nullptr);
    mDialogs.mPathAnswers.enqueue(mSound);
    PressAndChoose(kLoad);
    ASSERT_EQ(mWindow->mQuiz->GetQuestionCount(), 1);
    EXPECT_EQ(mWindow->mQuiz->GetMediaTypeForQuestion(mWindow->mQuiz->GetQuestionAtIndex(0).get()), MediaType::Sound);

    // One undo takes back both the media and the question that was created to hold it, and the
    // refresh restores the plain painting.
    mWindow->mUndoState->UndoIt();
    EXPECT_EQ(mWindow->mQuiz->GetQuestionCount(), 0);
    EXPECT_EQ(mButton->GetIcon(), Painting());
}

TEST_F(LoadMultimediaButtonTest, RemoveAsksNothingAndUndoBringsTheMediaAndItsIconBack)
{
    const std::shared_ptr<Question> question = AddCurrentQuestion(AnswerType::Essay);
    mWindow->mQuiz->AddMediaFileForQuestion(mPhoto, question.get());
    // Media added directly to the quiz runs no action and so no refresh, which leaves the icon to
    // be updated by hand.
    mButton->UpdateButtonImage();
    ASSERT_EQ(mButton->GetIcon(), Icon(StillCameraImage(), StillCameraMask()));

    PressAndChoose(kRemove);
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
    // An index of -1 means that the question has no media object.
    EXPECT_EQ(question->GetMMObjectIndex(), -1);
    EXPECT_FALSE(mButton->HasAssociatedMMFile());
    EXPECT_EQ(mButton->GetIcon(), Painting());
    EXPECT_EQ(mWindow->mUndoState->GetNextUndoText(), u"&Undo Remove Question Multimedia"_s);

    mWindow->mUndoState->UndoIt();
    EXPECT_TRUE(mButton->HasAssociatedMMFile());
    EXPECT_EQ(CurrentMediaType(), MediaType::JpegImage);
    EXPECT_EQ(mButton->GetIcon(), Icon(StillCameraImage(), StillCameraMask()));
}

// The answer of the window's PasteMultiMedia decides: true passes silently, false gives one beep.
// The fake window only counts the calls here and attaches nothing.
TEST_F(LoadMultimediaButtonTest, PasteThatTheWindowCannotCarryOutBeeps)
{
    AddCurrentQuestion(AnswerType::Essay);
    mWindow->mPasteAvailable = true;
    PressAndChoose(kPaste);
    EXPECT_EQ(mWindow->mPastes, 1);
    EXPECT_EQ(mBeeps, 0);

    mWindow->mPasteResult = false;
    PressAndChoose(kPaste);
    EXPECT_EQ(mWindow->mPastes, 2);
    EXPECT_EQ(mBeeps, 1);
}

// The two flags are passed in, so all four combinations can be checked on one system. The second
// matters only when the first is set: the first two lists are equal, while the last two differ in
// PDF and in order.
TEST_F(LoadMultimediaButtonTest, HelpTagListsTheImageFormatsOfTheSystem)
{
    struct Case
    {
        bool quickTime;
        bool osx;
        QString images;
    };
    const Case cases[] = {
        {false, false, u"(JPEG, GIF, PNG)"_s},
        {false, true, u"(JPEG, GIF, PNG)"_s},
        {true, false, u"(JPEG, GIF, PNG, BMP, Photoshop, Targa, Tiff, PICT)"_s},
        {true, true, u"(JPEG, GIF, PNG, PDF, PICT, BMP, Photoshop, Targa, Tiff)"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.images.toStdString());
        EXPECT_EQ(LoadMultimediaButton::HelpTag(c.quickTime, c.osx),
                  u"Add multimedia in any of these formats:\n\u2022 Image "_s + c.images
                      + u"\n\u2022 Sound (MP3)\n\u2022 Movie (FLV)\n\u2022 Interactive Media (SWF)"_s);
    }
    EXPECT_EQ(mButton->toolTip(), LoadMultimediaButton::HelpTag(App().IsQuickTimeInstalled(), App().IsOSX()));
    EXPECT_EQ(mButton->focusPolicy(), Qt::NoFocus);
}

// The 12 by 12 symbol lies at the lower left of the 16 by 16 icon, in columns 0 to 11 and rows 4
// to 15. Its mask is black in columns 0 to 5, so red may show only there.
TEST_F(LoadMultimediaButtonTest, MediaIconIsTheMaskedSymbolOverTheLowerLeftOfTheWashedOutPainting)
{
    ASSERT_FALSE(PaintingWashedOut().isNull());
    QImage symbol(12, 12, QImage::Format_RGB32);
    symbol.fill(Qt::red);
    QImage mask(12, 12, QImage::Format_RGB32);
    mask.fill(Qt::white);
    // The painter is a temporary that ends with the statement, so the drawing is finished before
    // the mask is read.
    QPainter(&mask).fillRect(0, 0, 6, 12, Qt::black); // the left half shows

    QImage painting(16, 16, QImage::Format_ARGB32);
    painting.fill(Qt::white);
    QPainter(&painting).drawImage(0, 0, PaintingWashedOut());

    const QImage icon = LoadMultimediaButton::MakeMediaIcon(symbol, mask);
    ASSERT_EQ(icon.size(), QSize(16, 16));
    EXPECT_EQ(icon.pixel(2, 8), QColor(Qt::red).rgb()) << "symbol where its mask is black";
    EXPECT_EQ(icon.pixel(2, 4), QColor(Qt::red).rgb()) << "the symbol starts at row 4";
    // These points lie just above the symbol, under the white half of its mask, and twice to the
    // right of it; the washed-out painting must show through at each.
    for (const QPoint p : {QPoint(2, 3), QPoint(9, 8), QPoint(14, 14), QPoint(13, 2)})
        EXPECT_EQ(icon.pixel(p), painting.pixel(p)) << p.x() << "," << p.y();
}

} // namespace
