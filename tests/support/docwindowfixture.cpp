/*
 * Opens the application for each test with emphasis pauses skipped and beeps counted, and offers
 * helpers that fill a document window and read it back. Texts reads the quiz model and Rows the
 * list widget, so a test can compare the two.
 */
#include "tests/support/docwindowfixture.h"

#include "app/app.h"
#include "controls/systembeep.h"
#include "docwindow/mainwindow.h"
#include "docwindow/questionlist.h"
#include "foundation/folderitemextensions.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "undo/emphasisdelay.h"

#include <QTest>

void DocWindowFixture::SetUp()
{
    ApplicationFixture::SetUp();
    EmphasisDelay::SetWaiter([](int) {});
    SetSystemBeepForTesting([this] { ++mBeeps; });
    // Opened last, so that beeps and pauses during opening already meet the hooks.
    OpenApp();
}

void DocWindowFixture::TearDown()
{
    // The hook captures this fixture and must not outlive it.
    SetSystemBeepForTesting({});
    EmphasisDelay::SetWaiter({});
    FolderItemExtensions::SetFileOperationHookForTesting({});
    ApplicationFixture::TearDown();
}

MainWindow* DocWindowFixture::NewWindow()
{
    // The cast gives null for another kind of window; the failure is recorded and the caller
    // receives null.
    auto* window = dynamic_cast<MainWindow*>(App().HandleNew());
    EXPECT_TRUE(window);
    if (window) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    return window;
}

// Relies on each insertion making the new question current. The text goes straight into the model,
// so the views are refreshed once after the loop.
void DocWindowFixture::AddQuestions(MainWindow* window, const QStringList& texts, Globals::AnswerType type)
{
    for (const QString& text : texts) {
        window->HandleInsertQuestion(type, QString());
        window->GetCurrentQuestion()->SetHTMLText(text);
    }
    window->UpdateDataViews();
}

QStringList DocWindowFixture::Texts(Quiz& quiz)
{
    QStringList texts;
    for (int i = 0; i < quiz.GetQuestionCount(); ++i)
        texts.append(quiz.GetQuestionAtIndex(i)->GetHTMLText());
    return texts;
}

QStringList DocWindowFixture::Rows(MainWindow* window)
{
    QStringList rows;
    QuestionList* list = window->QList();
    for (int i = 0; i < list->ListCount(); ++i)
        rows.append(list->topLevelItem(i)->text(0));
    return rows;
}
