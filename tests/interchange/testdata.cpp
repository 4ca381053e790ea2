/*
 * Loads test data and compares bytes for the tests. ExpectGolden reads the golden file through
 * ReadTestData and returns at once when the bytes match; otherwise ShownLines makes control
 * characters visible on both sides and the lines are paired by index into one failure message.
 * OptionTexts instead reads a quiz in memory.
 */
#include "tests/interchange/testdata.h"

#include "model/quiz.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

QByteArray ReadTestData(const QString& name)
{
    QFile file(QStringLiteral(INTERCHANGE_TEST_DATA) + u"/"_s + name);
    // A file that does not open records a failure but does not stop the test, which goes on with
    // empty bytes.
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
    // The newline added after a CR was itself marked by the step before, so this takes that mark
    // off again. "a\r\nb" ends as the lines "a[CR]", "[LF]" and "b".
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
    // Pairing is by index, so one inserted line makes the lines after it differ too.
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
