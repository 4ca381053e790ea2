#pragma once

#include "docwindow/savesource.h"

#include "tests/support/fakeapp.h"
#include "tests/support/scripteddialogservice.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

class QuizSettings;

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toUtf8().constData() << '"';
}

// A document window as the writer sees it: a quiz and, when given, a printer setup and page setup.
class FakeSaveSource final : public SaveSource
{
public:
    FakeSaveSource();
    ~FakeSaveSource() override;

    Quiz* GetQuiz() override { return mQuiz.get(); }
    std::shared_ptr<QPrinter> GetPrinterSetup() override { return mPrinterSetup; }
    std::shared_ptr<PageSetup> GetPageSetup() override { return mPageSetup; }

    std::unique_ptr<Quiz> mQuiz;
    std::shared_ptr<QPrinter> mPrinterSetup;
    std::shared_ptr<PageSetup> mPageSetup;
};

// Every test runs with a recording application object and dialog service, its own preferences,
// application-default quiz settings and temporary root, and this build's resources.
class DocWindowTest : public ::testing::Test
{
protected:
    DocWindowTest();
    ~DocWindowTest() override;

    // Fills the source's quiz with one question of every kind, with a picture and a sound.
    void FillQuizOfEveryKind(Quiz& quiz);
    // A file of the given bytes inside the test's folder.
    QString MakeFile(const QString& name, const QByteArray& bytes);
    QString TestPath(const QString& name) const { return mScratch.filePath(name); }
    // The text of the envelope and body written through a memory buffer.
    static QString EnvelopeText(SaveSource& source, const QString& rootName);
    static QByteArray ReadBytes(const QString& path);
    // The names inside the folder, sorted; hidden ones included.
    static QStringList Items(const QString& folder);
    // The scratch folders left in the temporary root, apart from the source quiz's own.
    QStringList ScratchFoldersLeft() const;

    ScopedFakeApp mApp;
    ScriptedDialogService mDialogs;
    QTemporaryDir mScratch;
    std::unique_ptr<QuizSettings> mAppSettings;
    FakeSaveSource mSource;
};
