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

void InterchangeTest::AddMC(Quiz& quiz, const QString& html, const std::vector<Option>& options, int correct)
{
    auto question = std::make_shared<Question>(Globals::AnswerType::Multiple);
    question->SetHTMLText(html);
    auto data = std::make_shared<MultipleChoiceData>(qint32(0));
    for (const Option& option : options) {
        const qint32 at = data->AddChoice(-1, option.text, false);
        data->SetAnswerChoiceText(at, Globals::MCOptionComponent::Text, option.text);
        data->SetAnswerChoiceText(at, Globals::MCOptionComponent::Explanation, option.explanation);
    }
    data->SetCorrectAnswers(correct < 0 ? std::vector<qint32>() : std::vector<qint32>{correct});
    question->mAnswer = std::make_shared<Answer>(Globals::AnswerType::Multiple);
    question->mAnswer->SetMultipleChoiceData(data);
    quiz.AddQuestion(question, Globals::AnswerType::Multiple);
}

void InterchangeTest::AddTF(Quiz& quiz, const QString& html, bool isTrue, const QString& trueExplanation,
                            const QString& falseExplanation)
{
    auto question = std::make_shared<Question>(Globals::AnswerType::TrueFalse);
    question->SetHTMLText(html);
    auto data = std::make_shared<MultipleChoiceData>(isTrue);
    data->GetMCOption(0)->mExplanation = trueExplanation;
    data->GetMCOption(1)->mExplanation = falseExplanation;
    question->mAnswer = std::make_shared<Answer>(Globals::AnswerType::TrueFalse);
    question->mAnswer->SetMultipleChoiceData(data);
    quiz.AddQuestion(question, Globals::AnswerType::TrueFalse);
}

void InterchangeTest::AddShort(Quiz& quiz, const QString& html, const QString& answer)
{
    auto question = std::make_shared<Question>(Globals::AnswerType::Short);
    question->SetHTMLText(html);
    auto data = std::make_shared<ShortAnswerData>();
    data->mText = answer;
    question->mAnswer = std::make_shared<Answer>(Globals::AnswerType::Short);
    question->mAnswer->SetShortAnswerData(data);
    quiz.AddQuestion(question, Globals::AnswerType::Short);
}

void InterchangeTest::AddEssay(Quiz& quiz, const QString& html)
{
    auto question = std::make_shared<Question>(Globals::AnswerType::Essay);
    question->SetHTMLText(html);
    quiz.AddQuestion(question, Globals::AnswerType::Essay);
}

std::unique_ptr<Quiz> InterchangeTest::WorkedQuiz()
{
    auto quiz = NewQuiz();
    AddMC(*quiz, u"Which planet is largest?"_s, {{u"Mars"_s, {}}, {u"Jupiter"_s, u"A gas giant"_s}, {u"Venus"_s, {}}},
          1);
    AddTF(*quiz, u"Ice floats on water."_s, true, u"It is less dense"_s);
    return quiz;
}

QByteArray InterchangeTest::Export(const Quiz& quiz, IXPort::IXPortType format)
{
    QByteArray bytes;
    {
        QTextStream stream(&bytes);
        IXPort::HandleExportCore(quiz, stream, format);
    }
    return bytes;
}

std::unique_ptr<FakeImportWindow> InterchangeTest::Import(const QByteArray& bytes, IXPort::IXPortType format)
{
    std::unique_ptr<FakeImportWindow> window;
    IXPort::InitiateImportCore(MakeFile(u"import.txt"_s, bytes), format, [&] {
        window = std::make_unique<FakeImportWindow>();
        return window.get();
    });
    return window;
}

QString InterchangeTest::MakeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = mScratch.filePath(name);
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

QByteArray ReadTestData(const QString& name)
{
    QFile file(QStringLiteral(INTERCHANGE_TEST_DATA) + u"/"_s + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

namespace {

QStringList ShownLines(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    text.replace(u"\t"_s, u"[TAB]"_s);
    text.replace(u"\r"_s, u"[CR]\n"_s);
    text.replace(u"\n"_s, u"[LF]\n"_s);
    text.replace(u"[CR][LF]\n"_s, u"[CR]\n"_s);
    return text.split(u'\n');
}

} // namespace

void ExpectGolden(const QByteArray& actual, const QString& goldenName)
{
    const QByteArray expected = ReadTestData(u"golden/"_s + goldenName);
    if (actual == expected)
        return;
    const QStringList want = ShownLines(expected);
    const QStringList got = ShownLines(actual);
    QString diff;
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QString w = want.value(i, u"<none>"_s);
        const QString g = got.value(i, u"<none>"_s);
        if (w == g)
            diff += u"  "_s + w + u"\n"_s;
        else
            diff += u"- "_s + w + u"\n+ "_s + g + u"\n"_s;
    }
    ADD_FAILURE() << goldenName.toStdString() << " differs (- golden, + written):\n" << diff.toStdString();
}

QStringList OptionTexts(const Quiz& quiz, int questionIndex)
{
    QStringList texts;
    const QuestionPtr question = quiz.GetQuestionAtIndex(questionIndex);
    if (!question || !question->mAnswer || !question->mAnswer->GetMultipleChoiceData())
        return texts;
    const MultipleChoiceData& data = *question->mAnswer->GetMultipleChoiceData();
    for (qint32 i = 0; i < data.GetChoiceCount(); ++i)
        texts.append(data.GetAnswerChoiceText(i, Globals::MCOptionComponent::Text));
    return texts;
}
