#include "tests/model/modelfixture.h"

#include "model/appquizsettings.h"
#include "model/modelrandom.h"
#include "model/quiz.h"

#include "foundation/tempfolders.h"
#include "markup/ubermemoryblock.h"
#include "prefs/quizsettings.h"

#include <QDir>
#include <QFile>
#include <QImage>

ModelTest::ModelTest() : mAppSettings(std::make_unique<QuizSettings>(QString()))
{
    AppQuizSettings::Register(mAppSettings.get());
    Globals::SetTemporaryLocationsForTesting(mScratch.path(),
                                             mScratch.filePath(QStringLiteral("fallback")));
}

ModelTest::~ModelTest()
{
    AppQuizSettings::Register(nullptr);
    Globals::SetTemporaryLocationsForTesting(QString(), QString());
    ModelRandom::Unseed();
}

QString ModelTest::Save(Quiz& quiz)
{
    UberMemoryBlock block(TextEncoding::UTF8);
    quiz.HandleSave(block);
    return block.ToString();
}

QString ModelTest::MakeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = mScratch.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QString ModelTest::MakePicture(const QString& name, int width, int height, const char* format)
{
    const QString path = mScratch.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    EXPECT_TRUE(picture.save(path, format));
    return path;
}
