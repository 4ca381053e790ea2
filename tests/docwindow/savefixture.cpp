/*
 * Gives the save tests their surroundings and their helpers: a filled quiz, files made in a folder
 * of the test's own, and ways to read back what a save wrote. The constructor points process-wide
 * state (default settings, temporary locations, preferences, resources, random seed) at the
 * scratch folder or at fixed values, then makes the quiz. The destructor takes the quiz down first
 * and resets that state afterwards, so nothing of one test reaches the next. EnvelopeText seeds
 * the random source as the constructor does, which makes texts written from the same quiz
 * comparable.
 */
#include "tests/docwindow/savefixture.h"

#include "docwindow/documentenvelope.h"
#include "docwindow/savemodule.h"

#include "app/app.h"
#include "app/resourcefiles.h"
#include "foundation/folderitemextensions.h"
#include "foundation/pagesetup.h"
#include "foundation/tempfolders.h"
#include "markup/ubermemoryblock.h"
#include "model/answer.h"
#include "model/appquizsettings.h"
#include "model/modelrandom.h"
#include "model/multiplechoicedata.h"
#include "model/quiz.h"
#include "model/shortanswerdata.h"
#include "model/tempstorage.h"
#include "prefs/prefs.h"
#include "prefs/quizsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

FakeSaveSource::FakeSaveSource() = default;

FakeSaveSource::~FakeSaveSource()
{
    // The quiz may be absent: a source starts without one, and the fixture has already reset its
    // own by the time this runs.
    if (mQuiz)
        mQuiz->PrepareForDestruction();
}

DocWindowTest::DocWindowTest() : mAppSettings(std::make_unique<QuizSettings>(QString()))
{
    // Only a plain pointer is handed over; mAppSettings stays the owner, so the destructor
    // registers null before that member is freed.
    AppQuizSettings::Register(mAppSettings.get());
    Globals::SetTemporaryLocationsForTesting(mScratch.path(), mScratch.filePath(u"fallback"_s));
    Prefs::ResetModule(mScratch.filePath(u"config"_s));
    Prefs::CreateDataIfNeeded();
    SetResourcesFolderForTesting(QStringLiteral(VELTRANE_RESOURCES_PATH));
    SaveModule::ResetNoPlayerMessageForTesting();
    // What a save cut short left is judged by the open's reading, as the application gives it.
    VersionContent::SetQuizReading(&App::QuizOfPackage);
    // The cloze blanks are shuffled as they are written: the same seed gives the same text.
    ModelRandom::Seed(7);
    mSource.mQuiz = std::make_unique<Quiz>();
}

DocWindowTest::~DocWindowTest()
{
    if (mSource.mQuiz)
        mSource.mQuiz->PrepareForDestruction();
    // Freed here and not with the members, which go after this body, when the settings and
    // preferences are already reset.
    mSource.mQuiz.reset();
    FolderItemExtensions::SetFileOperationHookForTesting({});
    ResetResourcesFolderForTesting();
    Prefs::ResetModule();
    Globals::SetTemporaryLocationsForTesting(QString(), QString());
    AppQuizSettings::Register(nullptr);
    VersionContent::SetQuizReading({});
    ModelRandom::Unseed();
}

// The order matters to the tests: the picture belongs to question 0 and the sound to question 2,
// so a save numbers them mm_0.jpg and mm_1.mp3.
void DocWindowTest::FillQuizOfEveryKind(Quiz& quiz)
{
    quiz.mName = u"Prüfung & \"<Test>\""_s;
    const QuestionPtr multiple = quiz.AddQuestion(nullptr, AnswerType::Multiple);
    multiple->SetHTMLText(u"<font face=\"Helvetica\" size=\"12\" color=\"#000000\">Pick <b>two</b></font>"_s);
    multiple->mAnswer->SetMultipleChoiceData(std::make_shared<MultipleChoiceData>(
        u"<Choice isCorrect=\"1\" explanation=\"Seat of government\">Paris</Choice>"
        "<Choice isCorrect=\"\" explanation=\"\">Lyon</Choice><Randomize>1</Randomize>"_s));
    // At 40 by 30, a maximum width of 20 must give 20 by 15.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString picturePath = TestPath(u"photo.jpg"_s);
    EXPECT_TRUE(picture.save(picturePath, "JPG"));
    quiz.AddMediaFileForQuestion(picturePath, multiple.get());

    const QuestionPtr trueFalse = quiz.AddQuestion(nullptr, AnswerType::TrueFalse);
    trueFalse->SetHTMLText(u"The earth is flat."_s);
    trueFalse->mAnswer->SetMultipleChoiceData(std::make_shared<MultipleChoiceData>(false));
    trueFalse->SetHowGradedProperty(u"NoGrade"_s);

    const QuestionPtr shortAnswer = quiz.AddQuestion(nullptr, AnswerType::Short);
    shortAnswer->SetHTMLText(u"Capital of Italy?"_s);
    shortAnswer->mAnswer->SetShortAnswerData(std::make_shared<ShortAnswerData>());
    shortAnswer->mAnswer->GetShortAnswerData()->mText = u"Rome"_s;
    shortAnswer->SetHowGradedProperty(u"HandGrade"_s);
    quiz.AddMediaFileForQuestion(MakeFile(u"clip.mp3"_s, "ID3 sound"), shortAnswer.get());

    quiz.AddQuestion(nullptr, AnswerType::FillIn)
        ->SetHTMLText(u"<font face=\"Helvetica\" size=\"12\" color=\"#000000\">The <u>cat</u> sat.</font>"_s);
    // Two blanks, so that there is an order to shuffle.
    quiz.AddQuestion(nullptr, AnswerType::Cloze)->SetHTMLText(u"日本の首都は<u>東京</u>、中国は<u>北京</u>"_s);
    quiz.AddQuestion(nullptr, AnswerType::Essay)->SetHTMLText(u"Explain."_s);
    quiz.AddQuestion(nullptr, AnswerType::TitleText)->SetHTMLText(u"<b>Part two</b>"_s);
}

QString DocWindowTest::MakeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = TestPath(name);
    // The name may hold folders, as in "Old.vtdp/quiz.xml"; missing ones are made. A file already
    // there is emptied and written anew.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QString DocWindowTest::EnvelopeText(SaveSource& source, const QString& rootName)
{
    // Seeded on each call, so a second text of the same quiz gets the same shuffle as the first.
    ModelRandom::Seed(7);
    UberMemoryBlock block(TextEncoding::UTF8);
    DocumentEnvelope::HandleSaveCore(block, rootName, source);
    return block.ToString();
}

QByteArray DocWindowTest::ReadBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as no bytes, just like an empty one.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QStringList DocWindowTest::Items(const QString& folder)
{
    // A missing folder gives an empty list too. Hidden items are listed because a save's leftovers
    // start with a dot.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QStringList DocWindowTest::ScratchFoldersLeft() const
{
    QStringList folders =
        QDir(Globals::TemporaryFolderHack()).entryList({u"VeltraneTemp*"_s}, QDir::Dirs | QDir::NoDotAndDotDot);
    // The quiz keeps its working copies in a scratch folder of its own.
    if (mSource.mQuiz && mSource.mQuiz->GetTempStorage())
        folders.removeAll(QFileInfo(mSource.mQuiz->GetTempStorage()->GetFolder()).fileName());
    return folders;
}

