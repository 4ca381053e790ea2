#include "bench/support/benchquiz.h"

#include "markup/ubermemoryblock.h"
#include "model/answer.h"
#include "model/modelrandom.h"
#include "model/multiplechoicedata.h"
#include "model/question.h"
#include "model/quiz.h"
#include "model/shortanswerdata.h"

#include <QXmlStreamReader>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace BenchQuiz {

namespace {

QString StyledText(int n)
{
    return u"<font face=\"Helvetica\" size=\"12\" color=\"#000000\">Question <b>number "_s + QString::number(n)
        + u"</b> with <i>styled</i> text &amp; accents: é, ü, 日本</font><br />"
          "<font face=\"Times\" size=\"14\" color=\"#FF0000\">A second line that makes the text longer.</font>"_s;
}

} // namespace

void Fill(Quiz& quiz, int count)
{
    for (int n = 0; n < count; ++n) {
        const QuestionPtr q = quiz.AddQuestion(nullptr, AnswerType(1 + n % 7));
        switch (q->mAnswer->mType) {
        case AnswerType::FillIn:
        case AnswerType::Cloze:
            q->SetHTMLText(u"<font face=\"Helvetica\" size=\"12\" color=\"#000000\">The <u>cat</u> sat on the "
                           "<u>mat</u> near <u>Zürich</u> in question "_s + QString::number(n) + u".</font>"_s);
            break;
        case AnswerType::Short:
            q->SetHTMLText(StyledText(n));
            q->mAnswer->SetShortAnswerData(std::make_shared<ShortAnswerData>());
            q->mAnswer->GetShortAnswerData()->mText = u"Answer "_s + QString::number(n);
            break;
        case AnswerType::Multiple: {
            q->SetHTMLText(StyledText(n));
            auto data = std::make_shared<MultipleChoiceData>(qint32(4));
            for (qint32 i = 0; i < 4; ++i)
                data->SetAnswerChoiceText(i, Globals::MCOptionComponent::Explanation,
                                          u"Because \"option\" "_s + QString::number(i) + u" is so & so"_s);
            q->mAnswer->SetMultipleChoiceData(data);
            break;
        }
        default:
            q->SetHTMLText(StyledText(n));
            break;
        }
    }
}

QString Document(int count)
{
    ModelRandom::Seed(1);
    Quiz quiz;
    Fill(quiz, count);
    UberMemoryBlock block(TextEncoding::UTF8);
    quiz.HandleSave(block);
    return u"<VeltraneDoc version=\"2.5.14\">\n"_s + block.ToString() + u"</VeltraneDoc>\n"_s;
}

qint64 ReadAllTokens(QXmlStreamReader& reader)
{
    qint64 tokens = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        ++tokens;
    }
    return tokens;
}

} // namespace BenchQuiz
