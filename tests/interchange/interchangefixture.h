#pragma once

#include "interchange/importwindow.h"
#include "interchange/ixstate.h"
#include "tests/interchange/quizbuilder.h"
#include "tests/interchange/testdata.h"

#include "tests/support/fakeapp.h"
#include "tests/support/scripteddialogservice.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class Quiz;
class QuizSettings;

// A document window that records what the import asked of it.
class FakeImportWindow final : public ImportWindow
{
public:
    FakeImportWindow();
    ~FakeImportWindow() override;
    Quiz& GetQuiz() override { return *mQuiz; }
    void UpdateDataViews() override { ++mDataViewUpdates; }
    void SetDirtyFlag() override { mDirty = true; }
    void Discard() override { mDiscarded = true; }

    std::unique_ptr<Quiz> mQuiz;
    int mDataViewUpdates = 0;
    bool mDirty = false;
    bool mDiscarded = false;
};

// Every interchange test runs with a recording application object and dialog service, its own
// application-default quiz settings and its own scratch folder.
class InterchangeTest : public ::testing::Test
{
protected:
    InterchangeTest();
    ~InterchangeTest() override;

    static std::unique_ptr<Quiz> NewQuiz();
    // The quiz of the export's worked example: a choice among planets and a true/false on ice.
    static std::unique_ptr<Quiz> WorkedQuiz();

    // The export's bytes, written through an in-memory stream.
    static QByteArray Export(const Quiz& quiz, IXPort::IXPortType format);
    // Imports the bytes as a file into a new fake window; nullptr when no window was asked for.
    std::unique_ptr<FakeImportWindow> Import(const QByteArray& bytes, IXPort::IXPortType format);
    QString MakeFile(const QString& name, const QByteArray& bytes);
    // Queues the answers of the next message boxes.
    void AnswerWith(std::initializer_list<DialogService::Button> buttons);

    ScopedFakeApp mApp;
    ScriptedDialogService mDialogs;
    std::unique_ptr<QuizSettings> mAppSettings;
    QTemporaryDir mScratch;
};
