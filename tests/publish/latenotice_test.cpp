// A desktop opener that fails seconds after a command is told by a real notice over the
// document window; while it is up the document's commands stay with the document.
#include "tests/publish/publishfixture.h"

#include "app/app.h"
#include "app/mainmenubar.h"
#include "app/splash.h"
#include "controls/actioncancelbuttons.h"
#include "controls/ubereditfield.h"
#include "docwindow/editorpaneinterface.h"
#include "docwindow/mainwindow.h"
#include "foundation/qtdialogservice.h"
#include "foundation/systemcalls.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "prefs/prefs.h"
#include "undo/undostate.h"
#include "publish/makequizdialog.h"
#include "publish/vtlivehelp.h"
#include "tests/support/fakeurlopener.h"
#include "tests/support/heldpipe.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Real notices over documents saved as packages, the desktop's own opener called.
class LateNoticeTest : public PublishFixture
{
protected:
    void SetUp() override
    {
        PublishFixture::SetUp();
        // The splash is modal: keys reach the documents once it has gone.
        Splash()->close();
        Prefs::Set(u"SpecialExportFolderParent"_s, false, mTemp.path());
        mDialogs.mShowNotice = [this](const DialogService::Message& notice, QWidget* parent) {
            mRealNotices.ShowNotice(notice, parent);
        };
        Globals::SetURLOpenerForTesting({});
    }

    // A window in front with two questions, saved under the name.
    MainWindow* SavedWindow(const QString& name)
    {
        MainWindow* window = NewWindow();
        AddQuestions(window, {u"Which planet is the largest?"_s, u"Which planet is the hottest?"_s},
                     Globals::AnswerType::Multiple);
        mDialogs.mPathAnswers.enqueue(TempPath(name + u".vtdp"_s));
        App().BringToFront(window);
        return Choose("FileSave") && !window->GetDirtyFlag() ? window : nullptr;
    }

    QtDialogService mRealNotices;
};

// The notice on screen, null while none is.
QMessageBox* ShownNotice()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Keys go where the keyboard's focus is, as the teacher's do.
void Press(int key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    QTest::keyClick(focus, Qt::Key(key), modifiers);
}

void Type(const QString& text)
{
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QTest::keyClick(focus, c.toLatin1());
    }
}

// The text field of the question, with the keys at its end; null when it did not get them.
UberEditField* TextWithKeysAtEnd(MainWindow* window, int question)
{
    window->NavigatorMoveToAbsolute(question);
    UberEditField* field = window->EditorPane()->GetFieldWithMinorIndex(0);
    if (!field)
        return nullptr;
    window->activateWindow();
    field->setFocus();
    field->moveCursor(QTextCursor::End);
    return QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }, 3000) ? field : nullptr;
}

// The desktop's opener fails before the teacher did anything after the command: the notice
// answers the command and takes the keys as its boxes did. Return or Escape closes it, and the
// keys go back to the question's text, at the caret.
TEST_F(LateNoticeTest, ANoticeThatAnswersTheCommandTakesReturnAndEscapeAndGivesTheKeysBack)
{
    Prefs::Set(u"HideWebExportHelpDialog"_s, false, false);
    struct Command
    {
        const char* name;
        std::function<void(MainWindow*)> run; // each box answered by Return as it comes
    };
    const Command commands[] = {
        {"Make Quiz",
         [this](MainWindow* window) {
             MakeQuizDialog* dialog = OpenMakeQuiz(window);
             ASSERT_TRUE(dialog);
             ASSERT_TRUE(QTest::qWaitFor([dialog] { return QApplication::focusWidget() && QApplication::activeWindow() == dialog; }, 5000));
             Press(Qt::Key_Return);
             QWidget* instructions = GetVTLiveHelp();
             ASSERT_TRUE(QTest::qWaitFor([instructions] { return QApplication::focusWidget() && QApplication::activeWindow() == instructions; }, 5000));
             Press(Qt::Key_Return);
         }},
        {"GIFT export",
         [this](MainWindow*) {
             mDialogs.mPathAnswers.enqueue(TempPath(u"planets-gift.txt"_s));
             ASSERT_TRUE(Choose("ExportGIFT"));
         }},
    };
    for (const Command& command : commands) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            SCOPED_TRACE(std::string(command.name) + (key == Qt::Key_Return ? ", Return" : ", Escape"));
            MainWindow* window = SavedWindow(u"%1 %2"_s.arg(QString::fromLatin1(command.name)).arg(int(key)));
            ASSERT_TRUE(window);
            UberEditField* field = TextWithKeysAtEnd(window, 0);
            ASSERT_TRUE(field);
            const QString question = window->GetQuiz()->GetQuestionAtIndex(0)->GetPlainText();

            FakeURLOpener opener("read verdict < \"${0%/*}/verdict\"; exit 1");
            HeldPipe verdict(opener.FilePath(u"verdict"_s));
            ASSERT_TRUE(verdict.Made());
            command.run(window);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !opener.Arguments().isEmpty(); }, 10000));
            ASSERT_TRUE(QTest::qWaitFor([&] { return verdict.LetGo(); }, 10000));
            ASSERT_TRUE(QTest::qWaitFor([] { return ShownNotice(); }, 10000));
            QPointer<QMessageBox> notice = ShownNotice();
            EXPECT_EQ(notice->text(), u"The folder could not be opened."_s);
            // Offscreen every window shown is activated; a desktop leaves one shown without
            // activation inactive, the document keeping the keys.
            if (notice->testAttribute(Qt::WA_ShowWithoutActivating)) {
                window->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            }
            // It takes the keys (a window stays active while a window over it is).
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == notice; }, 5000));

            Press(key);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !notice || !notice->isVisible(); }, 3000));
            EXPECT_EQ(window->GetQuiz()->GetQuestionAtIndex(0)->GetPlainText().toStdString(), question.toStdString());
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }, 3000));
            Type(u" x"_s);
            EXPECT_EQ(window->GetQuiz()->GetQuestionAtIndex(0)->GetPlainText().toStdString(),
                      QString(question + u" x"_s).toStdString());
            if (notice)
                notice->close();
            window->GetUndoState()->ClearAll();
            window->ClearDirtyFlag();
            window->close();
        }
    }
}

// After each command the desktop's opener fails seconds later, while the teacher types in the
// document. The notice stays over the document window; with it shown, clicked, or after a click
// back in the document, typing goes into the question, Undo undoes it, Save saves and the File
// menu offers the document's items.
TEST_F(LateNoticeTest, WhileALateNoticeIsUpSaveUndoAndTheMenusStayWithTheDocument)
{
    Prefs::Set(u"HideWebExportHelpDialog"_s, false, true);
    struct Case
    {
        const char* name;
        std::function<void(MainWindow*)> command;
        QString notice; // its text; the e-mail's wording is left to the mail command's tests
    };
    const Case kCases[] = {
        {"Make Quiz",
         [this](MainWindow* window) {
             MakeQuizDialog* dialog = OpenMakeQuiz(window);
             ASSERT_TRUE(dialog);
             dialog->ACButtons()->ActionButton()->click();
         },
         u"The folder could not be opened."_s},
        {"GIFT export",
         [this](MainWindow*) {
             mDialogs.mPathAnswers.enqueue(TempPath(u"planets-gift.txt"_s));
             ASSERT_TRUE(Choose("ExportGIFT"));
         },
         u"The folder could not be opened."_s},
        {"Help", [this](MainWindow*) { Choose("HelpVeltraneHelp"); }, u"The page could not be opened."_s},
        {"e-mail", [this](MainWindow*) { Choose("HelpSupport"); }, QString()},
    };
    const QStringList documentItems{u"FileSave"_s,     u"FileSaveAs"_s, u"FileClose"_s,
                                    u"FilePrint"_s,    u"FileMakeQuiz"_s, u"ExportGIFT"_s};

    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MainWindow* window = SavedWindow(QString::fromLatin1(c.name));
        ASSERT_TRUE(window);

        // The desktop's opener waits for the test's word, then fails.
        FakeURLOpener opener("read verdict < \"${0%/*}/verdict\"; exit 1");
        HeldPipe verdict(opener.FilePath(u"verdict"_s));
        ASSERT_TRUE(verdict.Made());
        c.command(window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !opener.Arguments().isEmpty(); }, 10000));
        // The teacher types in the document while the desktop tries.
        UberEditField* field = TextWithKeysAtEnd(window, 0);
        ASSERT_TRUE(field);
        Type(u" mars"_s);
        ASSERT_TRUE(window->GetQuiz()->GetQuestionAtIndex(0)->GetPlainText().endsWith(u" mars"_s));

        ASSERT_TRUE(QTest::qWaitFor([&] { return verdict.LetGo(); }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([] { return ShownNotice(); }, 10000));
        QPointer<QMessageBox> notice = ShownNotice();
        if (!c.notice.isEmpty()) {
            EXPECT_EQ(notice->text(), c.notice);
        }
        // It leaves the keys where the teacher types and stays over the window it belongs to.
        EXPECT_TRUE(notice->testAttribute(Qt::WA_ShowWithoutActivating));
        EXPECT_EQ(notice->parentWidget(), window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(notice));
        EXPECT_EQ(notice->windowHandle()->transientParent(), window->windowHandle());

        window->NavigatorMoveToAbsolute(1);
        const QString question = window->GetQuiz()->GetQuestionAtIndex(1)->GetPlainText();
        // The teacher types on in the document, then presses the keys there, or in the notice
        // after a click in it, or in the document again after a click back in it.
        enum class Place { Document, Notice, DocumentAgain };
        for (const Place place : {Place::Document, Place::Notice, Place::DocumentAgain}) {
            SCOPED_TRACE(int(place));
            if (place == Place::DocumentAgain)
                QTest::mouseClick(field->viewport(), Qt::LeftButton);
            // On a desktop the document never lost the activation; offscreen the notice took it.
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            field->setFocus();
            field->moveCursor(QTextCursor::End);
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }, 3000));
            Type(u" venus"_s);
            EXPECT_EQ(window->GetQuiz()->GetQuestionAtIndex(1)->GetPlainText(), question + u" venus"_s);
            if (place == Place::Notice) {
                QTest::mouseClick(notice, Qt::LeftButton, {}, QPoint(4, 4));
                notice->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(notice));
            }

            emit MainMenuBar().Menu(u"FileMenu"_s)->aboutToShow();
            for (const QString& item : documentItems)
                EXPECT_TRUE(MainMenuBar().Item(item)->isEnabled()) << item.toStdString();
            Press(Qt::Key_S, Qt::ControlModifier);
            EXPECT_FALSE(window->GetDirtyFlag());
            EXPECT_FALSE(window->isWindowModified());
            Press(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(window->GetQuiz()->GetQuestionAtIndex(1)->GetPlainText(), question);
            EXPECT_TRUE(window->GetDirtyFlag());
            Press(Qt::Key_S, Qt::ControlModifier);
            EXPECT_FALSE(window->GetDirtyFlag());
            ASSERT_TRUE(notice);
            EXPECT_TRUE(notice->isVisible());
        }
        notice->button(QMessageBox::Ok)->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !notice; }, 3000));
        window->close();
    }
}

} // namespace
