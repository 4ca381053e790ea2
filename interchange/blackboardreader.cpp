#include "interchange/blackboardreader.h"

#include "markup/styledtextextensions.h"
#include "model/quiz.h"

using namespace Qt::StringLiterals;

namespace IXPort::Blackboard {

namespace {

bool Is(const QString& text, QStringView word)
{
    return text.compare(word, Qt::CaseInsensitive) == 0;
}

QString Field(const QStringList& fields, qsizetype index)
{
    return index < fields.size() ? fields[index] : QString();
}

void AddMultipleChoice(Quiz& quiz, const QStringList& fields)
{
    auto question = std::make_shared<Question>(Globals::AnswerType::Multiple);
    auto data = std::make_shared<MultipleChoiceData>(qint32(0));
    question->mAnswer = std::make_shared<Answer>(Globals::AnswerType::Multiple);
    question->mAnswer->SetMultipleChoiceData(data);
    quiz.AddQuestion(question, Globals::AnswerType::Multiple);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString& field = fields[i];
        if (field.isEmpty())
            continue;
        if (i == 0)
            question->SetHTMLText(StyledTextExtensions::PlainTextAsHTML(field));
        else if (i % 2 == 1)
            data->AddChoice(qint32(i - 1), field, false);
        else if (Is(field, u"correct"))
            data->Set1Answer(qint32(i / 2 - 1));
    }
}

void AddTrueFalse(Quiz& quiz, const QStringList& fields)
{
    auto question = std::make_shared<Question>(Globals::AnswerType::TrueFalse);
    question->SetHTMLText(StyledTextExtensions::PlainTextAsHTML(Field(fields, 0)));
    question->mAnswer = std::make_shared<Answer>(Globals::AnswerType::TrueFalse);
    question->mAnswer->SetMultipleChoiceData(std::make_shared<MultipleChoiceData>(Is(Field(fields, 1), u"true")));
    quiz.AddQuestion(question, Globals::AnswerType::TrueFalse);
}

void AddShortAnswer(Quiz& quiz, const QStringList& fields)
{
    auto data = std::make_shared<ShortAnswerData>();
    data->mText = Field(fields, 1);
    auto question = std::make_shared<Question>(Globals::AnswerType::Short);
    question->SetHTMLText(StyledTextExtensions::PlainTextAsHTML(Field(fields, 0)));
    question->mAnswer = std::make_shared<Answer>(Globals::AnswerType::Short);
    question->mAnswer->SetShortAnswerData(data);
    quiz.AddQuestion(question, Globals::AnswerType::Short);
}

void AddEssay(Quiz& quiz, const QStringList& fields)
{
    // An essay record without a question still adds its question, as the other kinds do.
    auto question = std::make_shared<Question>(Globals::AnswerType::Essay);
    question->SetHTMLText(StyledTextExtensions::PlainTextAsHTML(Field(fields, 0)));
    quiz.AddQuestion(question, Globals::AnswerType::Essay);
}

} // namespace

void HandleTag(Quiz& quiz, QString tag, const QStringList& fields)
{
    tag = tag.trimmed();
    if (Is(tag, u"MC"))
        AddMultipleChoice(quiz, fields);
    else if (Is(tag, u"TF"))
        AddTrueFalse(quiz, fields);
    else if (Is(tag, u"FIB"))
        AddShortAnswer(quiz, fields);
    else if (Is(tag, u"ESS"))
        AddEssay(quiz, fields);
}

} // namespace IXPort::Blackboard
