/*
 * Turns single records of an iQuiz data file into changes to a quiz. HandleTag is the entry point:
 * question records append a question with its answer data, while settings records are looked up in
 * the same table that the export writes from, so a setting added to that table is read back as
 * well. Tags are compared without regard to letter case, and the result tells the caller whether
 * the record was used.
 */
#include "interchange/iquizreader.h"

#include "interchange/iquizsettings.h"

#include "foundation/textnumber.h"
#include "markup/styledtextextensions.h"
#include "model/quiz.h"
#include "prefs/quizsettings.h"
#include "prefs/settingranges.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace IXPort::iQuiz {

namespace {

bool Is(const QString& text, QStringView word)
{
    return text.compare(word, Qt::CaseInsensitive) == 0;
}

// The first field is the question, the last the number of the correct choice counted from 1, and
// those between are the choices. With "Capital of France?", "Lyon", "Paris", "2", the choices get
// indexes 0 and 1, and 2 - 1 = 1 marks "Paris".
void AddMultipleChoice(Quiz& quiz, const QStringList& fields)
{
    auto question = std::make_shared<Question>(Globals::AnswerType::Multiple);
    auto data = std::make_shared<MultipleChoiceData>(qint32(0));
    question->mAnswer = std::make_shared<Answer>(Globals::AnswerType::Multiple);
    question->mAnswer->SetMultipleChoiceData(data);
    quiz.AddQuestion(question, Globals::AnswerType::Multiple);
    const qsizetype last = fields.size() - 1;
    for (qsizetype i = 0; i <= last; ++i) {
        // Tested before the last field, so a record with a single field is read as a question and
        // not as an answer number.
        if (i == 0) {
            question->SetHTMLText(StyledTextExtensions::PlainTextAsHTML(fields[0]));
        } else if (i == last) {
            const int number = TextNumber::ValInt(fields[i]);
            // Subtracting 1 from the smallest int would overflow, so that value is passed on
            // unchanged.
            data->Set1Answer(number == std::numeric_limits<int>::min() ? number : number - 1);
        } else {
            data->AddChoice(qint32(i - 1), fields[i], false);
        }
    }
}

// Reads the fields from both ends: question first, TRUE or FALSE last, and the explanation just
// before the last when there are at least three. Any last word other than TRUE counts as false.
void AddTrueFalse(Quiz& quiz, const QStringList& fields)
{
    const qsizetype last = fields.size() - 1;
    const bool isTrue = last >= 1 && Is(fields[last], u"TRUE");
    const QString explanation = last >= 2 ? fields[last - 1] : QString();
    auto question = std::make_shared<Question>(Globals::AnswerType::TrueFalse);
    question->SetHTMLText(StyledTextExtensions::PlainTextAsHTML(fields.value(0)));
    question->mAnswer = std::make_shared<Answer>(Globals::AnswerType::TrueFalse);
    auto data = std::make_shared<MultipleChoiceData>(isTrue);
    // For a true statement the other option is number 1, for a false one number 0.
    question->mAnswer->SetMultipleChoiceData(data);
    // The explanation belongs to the option that is not correct.
    if (const MCOptionPtr other = data->GetMCOption(isTrue ? 1 : 0))
        other->mExplanation = explanation;
    quiz.AddQuestion(question, Globals::AnswerType::TrueFalse);
}

} // namespace

bool HandleTag(Quiz& quiz, QString tag, const QStringList& fields)
{
    tag = tag.trimmed();
    QuizSettings& settings = *quiz.mQuizSettings;
    if (Is(tag, u"MC")) {
        AddMultipleChoice(quiz, fields);
        return true;
    }
    if (Is(tag, u"TF")) {
        AddTrueFalse(quiz, fields);
        return true;
    }
    // Everything below reads fields[0]. The question tags are handled above this check and append
    // a question even from an empty record.
    if (fields.isEmpty())
        return false;
    // The title is handled apart from the table because it also renames the quiz; the loop below
    // skips its key for that reason.
    if (Is(tag, u"TITLE")) {
        quiz.mName = fields[0];
        settings.Set(kIQuizTitle, false, fields[0]);
        return true;
    }
    for (const SettingsRecord& record : SettingsRecords()) {
        // HIDDEN and VERSION are fixed values of the file, not settings of the quiz.
        if (!record.key.isEmpty() && record.key != kIQuizTitle && Is(tag, record.tag)) {
            // A count that the iQuiz window could not have given is not taken, as when a
            // document is read: the quiz keeps its own.
            if (!SettingRanges::InRange(record.key, fields[0]))
                return false;
            settings.Set(record.key, false, fields[0]);
            return true;
        }
    }
    return false;
}

} // namespace IXPort::iQuiz
