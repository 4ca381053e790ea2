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
    question->SetHTMLText(StyledTextExtensions::PlainTextAsHTML(Field(fields, 0)));
    // Options and their statuses come in pairs; an empty option is not added, and its status
    // then marks nothing. Until a mark the correct index stays past the last option.
    for (qsizetype i = 1; i < fields.size(); i += 2) {
        if (fields[i].isEmpty())
            continue;
        const qint32 added = data->AddChoice(data->GetChoiceCount(), fields[i], false);
        if (Is(Field(fields, i + 1), u"correct"))
            data->Set1Answer(added);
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

bool HandleTag(Quiz& quiz, QString tag, const QStringList& fields)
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
    else
        return false;
    return true;
}

} // namespace IXPort::Blackboard
