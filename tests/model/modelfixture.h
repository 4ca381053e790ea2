#pragma once

#include "tests/support/fakeapp.h"
#include "tests/support/scripteddialogservice.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class Quiz;
class QuizSettings;

// Every model test runs with a recording application object, its own application-default
// quiz settings and its own temporary root, so that tests never see each other's state.
class ModelTest : public ::testing::Test
{
protected:
    ModelTest();
    ~ModelTest() override;

    // The body of the quiz as written into a UTF-8 memory buffer.
    static QString Save(Quiz& quiz);
    // A file of the given bytes inside the test's scratch folder.
    QString MakeFile(const QString& name, const QByteArray& bytes = QByteArray("data"));
    // A picture file of the given size and format ("JPG", "PNG", ...).
    QString MakePicture(const QString& name, int width, int height, const char* format);

    ScopedFakeApp mApp;
    // Registered for the life of the test; records every message box.
    ScriptedDialogService mDialogs;
    std::unique_ptr<QuizSettings> mAppSettings;
    QTemporaryDir mScratch;
};
