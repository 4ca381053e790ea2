// The options dialog: its one instance, its initial choice and its two buttons.
#include "tests/editors/editorsfixture.h"

#include "controls/actioncancelbuttons.h"
#include "docwindow/mainwindow.h"
#include "editors/optionswindow.h"
#include "editors/questionoptions.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Asks twice for the options dialog to prove that one instance is shared, reads its size and first
// choices, then shows it over a document window once for each button and checks that a click hides
// it.
class OptionsWindowTest : public EditorsFixture
{
};

TEST_F(OptionsWindowTest, OneInstanceThatStartsWithNoInstructionsAndClosesByEitherButton)
{
    OptionsWindow* dialog = GetOptionsWindow();
    EXPECT_EQ(GetOptionsWindow(), dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(dialog->size(), QSize(300, 256));
    QuestionOptions* options = dialog->QuestionOptions1();
    EXPECT_TRUE(options->InstructionsSelect(0)->isChecked());
    EXPECT_FALSE(options->InstructionsSelect(1)->isChecked());
    EXPECT_TRUE(options->EditField1()->toPlainText().isEmpty());
    // Checking choice 2 has to clear choice 0, which shows that the radios exclude one another.
    options->InstructionsSelect(2)->setChecked(true);
    EXPECT_FALSE(options->InstructionsSelect(0)->isChecked());

    MainWindow* window = NewWindow();
    // Both button pointers are taken before the first click, so closing must hide the dialog and
    // keep it alive for the second pass.
    for (QPushButton* button : {dialog->ActionCancelButtons1()->ActionButton(), dialog->ActionCancelButtons1()->CancelButton()}) {
        dialog->ShowOver(window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->isVisible(); }, 2000));
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
    }
}

} // namespace
