/*
 * Builds questions in memory for the tests, without any import or parsing. Each helper makes a
 * Question, gives it its HTML and hands it to the quiz; all but the essay helper first attach an
 * Answer with its data filled in. The type is given to the Question, to AddQuestion and to the
 * Answer where there is one, so a change of kind has to be made in each place.
 */
#include "tests/interchange/quizbuilder.h"

#include "model/quiz.h"

using namespace Qt::StringLiterals;

void AddMC(Quiz& quiz, const QString& html, const std::vector<Option>& options, int correct)
{
    auto question = std::make_shared<Question>(Globals::AnswerType::Multiple);
    question->SetHTMLText(html);
    auto data = std::make_shared<MultipleChoiceData>(qint32(0));
    for (const Option& option : options) {
        // The two setters address the option by the index AddChoice returns, not by the -1 passed
        // in.
        const qint32 at = data->AddChoice(-1, option.text, false);
        data->SetAnswerChoiceText(at, Globals::MCOptionComponent::Text, option.text);
        data->SetAnswerChoiceText(at, Globals::MCOptionComponent::Explanation, option.explanation);
    }
    // A negative value leaves the question with no correct answer. Other values go through as they
    // are, so callers keep them below options.size().
    data->SetCorrectAnswers(correct < 0 ? std::vector<qint32>() : std::vector<qint32>{correct});
    question->mAnswer = std::make_shared<Answer>(Globals::AnswerType::Multiple);
    question->mAnswer->SetMultipleChoiceData(data);
    quiz.AddQuestion(question, Globals::AnswerType::Multiple);
}

void AddTF(Quiz& quiz, const QString& html, bool isTrue, const QString& trueExplanation,
                            const QString& falseExplanation)
{
    auto question = std::make_shared<Question>(Globals::AnswerType::TrueFalse);
    question->SetHTMLText(html);
    auto data = std::make_shared<MultipleChoiceData>(isTrue);
    // Option 0 is True and option 1 is False, and both exist as soon as the data is built from a
    // bool.
    data->GetMCOption(0)->mExplanation = trueExplanation;
    data->GetMCOption(1)->mExplanation = falseExplanation;
    question->mAnswer = std::make_shared<Answer>(Globals::AnswerType::TrueFalse);
    question->mAnswer->SetMultipleChoiceData(data);
    quiz.AddQuestion(question, Globals::AnswerType::TrueFalse);
}

void AddShort(Quiz& quiz, const QString& html, const QString& answer)
{
    auto question = std::make_shared<Question>(Globals::AnswerType::Short);
    question->SetHTMLText(html);
    auto data = std::make_shared<ShortAnswerData>();
    data->mText = answer;
    question->mAnswer = std::make_shared<Answer>(Globals::AnswerType::Short);
    question->mAnswer->SetShortAnswerData(data);
    quiz.AddQuestion(question, Globals::AnswerType::Short);
}

void AddEssay(Quiz& quiz, const QString& html)
{
    auto question = std::make_shared<Question>(Globals::AnswerType::Essay);
    question->SetHTMLText(html);
    quiz.AddQuestion(question, Globals::AnswerType::Essay);
}

void AddWorkedQuestions(Quiz& quiz)
{
    AddMC(quiz, u"Which planet is largest?"_s, {{u"Mars"_s, {}}, {u"Jupiter"_s, u"A gas giant"_s}, {u"Venus"_s, {}}},
          1);
    AddTF(quiz, u"Ice floats on water."_s, true, u"It is less dense"_s);
}
