/*
 * Sets up what the interchange tests share: registered application settings, temporary locations
 * inside a scratch folder, and shortcuts that run an export or an import in memory or on a scratch
 * file. The settings and locations are global, so the constructor puts them in place and the
 * destructor takes them back for the next test.
 */
#include "tests/interchange/interchangefixture.h"

#include "interchange/exportengine.h"
#include "interchange/importengine.h"

#include "foundation/tempfolders.h"
#include "model/appquizsettings.h"
#include "model/quiz.h"
#include "prefs/quizsettings.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

using namespace Qt::StringLiterals;

FakeImportWindow::FakeImportWindow() : mQuiz(std::make_unique<Quiz>()) {}

FakeImportWindow::~FakeImportWindow()
{
    mQuiz->PrepareForDestruction();
}

InterchangeTest::InterchangeTest() : mAppSettings(std::make_unique<QuizSettings>(QString()))
{
    AppQuizSettings::Register(mAppSettings.get());
    Globals::SetTemporaryLocationsForTesting(mScratch.path(), mScratch.filePath(u"fallback"_s));
}

InterchangeTest::~InterchangeTest()
{
    AppQuizSettings::Register(nullptr);
    Globals::SetTemporaryLocationsForTesting(QString(), QString());
}

std::unique_ptr<Quiz> InterchangeTest::NewQuiz()
{
    return std::make_unique<Quiz>();
}

std::unique_ptr<Quiz> InterchangeTest::WorkedQuiz()
{
    auto quiz = NewQuiz();
    AddWorkedQuestions(*quiz);
    return quiz;
}

QByteArray InterchangeTest::Export(const Quiz& quiz, IXPort::IXPortType format)
{
    QByteArray bytes;
    {
        // The stream may hold text back until it is destroyed, so it has to go before the bytes
        // are returned.
        QTextStream stream(&bytes);
        IXPort::HandleExportCore(quiz, stream, format);
    }
    return bytes;
}

std::unique_ptr<FakeImportWindow> InterchangeTest::Import(const QByteArray& bytes, IXPort::IXPortType format)
{
    std::unique_ptr<FakeImportWindow> window;
    // The engine gets a bare pointer while this function keeps ownership. If the callback never
    // runs, the result stays null.
    IXPort::InitiateImportCore(MakeFile(u"import.txt"_s, bytes), format, [&] {
        window = std::make_unique<FakeImportWindow>();
        return window.get();
    });
    return window;
}

QString InterchangeTest::MakeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = mScratch.filePath(name);
    // A name may contain folders, which must exist before the file can be opened.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}

void InterchangeTest::AnswerWith(std::initializer_list<DialogService::Button> buttons)
{
    for (const DialogService::Button button : buttons)
        mDialogs.mButtonAnswers.enqueue(button);
}
