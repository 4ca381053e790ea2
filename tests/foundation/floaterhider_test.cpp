// Floating windows go while a modal dialog is up, and come back after.
#include "foundation/floaterhider.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace {

QDialog* ModalDialog(QWidget* over, Qt::WindowModality modality = Qt::WindowModal)
{
    auto* dialog = new QDialog(over);
    dialog->setWindowModality(modality);
    return dialog;
}

class FloaterHiderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mDocument.show();
        mFonts.show();
        mSettings.show();
    }

    bool FloatersShown() const { return mFonts.isVisible() && mSettings.isVisible(); }

    FloaterHider mHider;
    QWidget mDocument;
    QWidget mFonts{nullptr, Qt::Tool};
    QWidget mClosedFloater{nullptr, Qt::Tool};
    // A floating window that belongs to the document window.
    QWidget mSettings{&mDocument, Qt::Tool};
};

TEST_F(FloaterHiderTest, HiddenWhileTheLastDialogOverAWindowIsUp)
{
    // A file dialog is modal to the whole application.
    QDialog* fileDialog = ModalDialog(&mDocument, Qt::ApplicationModal);
    fileDialog->show();
    EXPECT_FALSE(mFonts.isVisible());
    delete fileDialog;
    EXPECT_TRUE(mFonts.isVisible());

    QDialog* sheet = ModalDialog(&mDocument);
    sheet->open();
    EXPECT_FALSE(mFonts.isVisible());
    EXPECT_FALSE(mSettings.isVisible());
    EXPECT_TRUE(mHider.FloatersAreHidden());

    QDialog* question = ModalDialog(sheet);
    question->open();
    question->reject();
    EXPECT_FALSE(mFonts.isVisible()) << "the sheet is still up";

    sheet->reject();
    EXPECT_TRUE(FloatersShown());
    EXPECT_FALSE(mClosedFloater.isVisible());
    EXPECT_FALSE(mHider.FloatersAreHidden());

    delete sheet;
}

TEST_F(FloaterHiderTest, EveryModalDialogHidesThemWhateverItsParent)
{
    struct Case { const char* name; QWidget* over; Qt::WindowModality modality; bool fontsShown; bool settingsShown; };
    const Case cases[] = {
        {"modeless over the document", &mDocument, Qt::NonModal, true, true},
        // Shown without a parent, as a message or file dialog may be.
        {"modal over nothing", nullptr, Qt::ApplicationModal, false, false},
        // The floating window the dialog belongs to stays, under its dialog.
        {"window-modal over a floating window", &mSettings, Qt::WindowModal, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* dialog = new QDialog(c.over);
        dialog->setWindowModality(c.modality);
        dialog->show();
        EXPECT_EQ(mFonts.isVisible(), c.fontsShown);
        EXPECT_EQ(mSettings.isVisible(), c.settingsShown);
        delete dialog;
        EXPECT_TRUE(FloatersShown());
        EXPECT_FALSE(mHider.FloatersAreHidden());
    }

    // A question over a dialog of the floating window belongs to that window too.
    QDialog dialog(&mSettings);
    dialog.open();
    QDialog question(&dialog);
    question.open();
    EXPECT_TRUE(mSettings.isVisible());
    EXPECT_FALSE(mFonts.isVisible());
    question.reject();
    dialog.reject();
    EXPECT_TRUE(FloatersShown());
}

TEST_F(FloaterHiderTest, TheyComeBackWhereTheyStoodWhereverTheWindowSystemReportsThemWhileHidden)
{
    mFonts.setGeometry(300, 200, 150, 100);
    mSettings.setGeometry(40, 60, 150, 100);
    QDialog* sheet = ModalDialog(&mDocument);
    sheet->open();
    ASSERT_FALSE(mFonts.isVisible());
    // A window manager that took a hidden window out of its frame reports it where the frame
    // stood: a title bar higher and a border more to the left.
    mFonts.move(299, 180);
    mSettings.move(39, 40);
    sheet->reject();
    ASSERT_TRUE(FloatersShown());
    EXPECT_EQ(mFonts.geometry(), QRect(300, 200, 150, 100));
    EXPECT_EQ(mSettings.geometry(), QRect(40, 60, 150, 100));
    delete sheet;
}

} // namespace
