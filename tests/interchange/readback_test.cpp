/*
 * Checks that a quiz exported to a file and imported again comes back with the content its format
 * can carry. A quiz is built in memory, RoundTrip writes it and feeds the written bytes to the
 * importer of the same format, and the tests read the quiz held by the window that results. One
 * test starts further back, from a saved document altered by hand and opened again before the
 * export.
 */
#include "tests/interchange/interchangefixture.h"

#include "interchange/exportengine.h"
#include "interchange/iquizsettings.h"

#include "markup/ubermemoryblock.h"
#include "markup/ubertextinputstream.h"
#include "model/quiz.h"
#include "prefs/quizsettings.h"

#include <QFile>

using namespace Qt::StringLiterals;
using IXPort::IXPortType;

namespace {

class ReadBackTest : public InterchangeTest
{
protected:
    // Position tells the kind: 0 is the choice, 1 a true statement, 2 a false one, 3 the short
    // answer, 4 the essay. The accents, dash and degree sign test the encoding, and the bare
    // ampersand and angle brackets in the last option test that plain text is not taken for
    // markup.
    static std::unique_ptr<Quiz> AccentedQuiz()
    {
        auto quiz = NewQuiz();
        AddMC(*quiz, u"Où est la tour Eiffel ? <b>&amp;</b>"_s,
              {{u"Lyon"_s, {}}, {u"Paris — café"_s, {}}, {u"Nice & <i>"_s, {}}}, 1);
        AddTF(*quiz, u"L’eau gèle à 0 °C."_s, true, QString(), u"Ça dépend"_s);
        AddTF(*quiz, u"Faux"_s, false);
        AddShort(*quiz, u"Capitale du Pérou ?"_s, u"Lima"_s);
        AddEssay(*quiz, u"Expliquez."_s);
        quiz->mQuizSettings->Set(IXPort::iQuiz::kIQuizTitle, true, u"Géographie"_s);
        return quiz;
    }

    // Exports into a file and imports that file, as a user would.
    std::unique_ptr<FakeImportWindow> RoundTrip(const Quiz& quiz, IXPortType format)
    {
        const QString file = mScratch.filePath(u"export.txt"_s);
        EXPECT_TRUE(IXPort::InitiateExportCore(quiz, file, format, true));
        QFile written(file);
        // ASSERT needs a function returning void, so a failed open is only noted here and the
        // import goes on with no bytes.
        EXPECT_TRUE(written.open(QIODevice::ReadOnly));
        return Import(written.readAll(), format);
    }

    static Globals::AnswerType Kind(const Quiz& quiz, int index)
    {
        return quiz.GetQuestionAtIndex(index)->mAnswer->mType;
    }
};

TEST_F(ReadBackTest, BlackboardReadsBackEveryKindItWrites)
{
    const auto window = RoundTrip(*AccentedQuiz(), IXPortType::Blackboard);
    ASSERT_TRUE(window);
    const Quiz& quiz = *window->mQuiz;
    ASSERT_EQ(quiz.GetQuestionCount(), 5);
    // The bold tags are gone, while the ampersand is still escaped because this is HTML text; the
    // option texts below are plain.
    EXPECT_EQ(quiz.GetQuestionAtIndex(0)->GetHTMLText(), u"Où est la tour Eiffel ? &amp;"_s);
    EXPECT_EQ(OptionTexts(quiz, 0), (QStringList{u"Lyon"_s, u"Paris — café"_s, u"Nice & <i>"_s}));
    EXPECT_EQ(quiz.GetQuestionAtIndex(0)->mAnswer->GetMultipleChoiceData()->Get1Answer(), 1);
    EXPECT_EQ(Kind(quiz, 1), Globals::AnswerType::TrueFalse);
    EXPECT_EQ(quiz.GetQuestionAtIndex(1)->GetHTMLText(), u"L’eau gèle à 0 °C."_s);
    // 0 is the True option and 1 the False one.
    EXPECT_EQ(quiz.GetQuestionAtIndex(1)->mAnswer->GetTrueFalseData()->Get1Answer(), 0);
    EXPECT_EQ(quiz.GetQuestionAtIndex(2)->mAnswer->GetTrueFalseData()->Get1Answer(), 1);
    EXPECT_EQ(quiz.GetQuestionAtIndex(3)->mAnswer->GetShortAnswerData()->mText, u"Lima"_s);
    EXPECT_EQ(Kind(quiz, 4), Globals::AnswerType::Essay);
}

TEST_F(ReadBackTest, iQuizReadsBackItsSettingsChoicesAndTrueFalse)
{
    auto source = AccentedQuiz();
    const auto window = RoundTrip(*source, IXPortType::iQuiz);
    ASSERT_TRUE(window);
    const Quiz& quiz = *window->mQuiz;
    EXPECT_EQ(quiz.mName, u"Géographie"_s);
    // iQuiz keeps three of the five: the short answer and the essay are left out.
    ASSERT_EQ(quiz.GetQuestionCount(), 3);
    EXPECT_EQ(OptionTexts(quiz, 0), (QStringList{u"Lyon"_s, u"Paris — café"_s, u"Nice & <i>"_s}));
    EXPECT_EQ(quiz.GetQuestionAtIndex(0)->mAnswer->GetMultipleChoiceData()->Get1Answer(), 1);
    const MultipleChoiceData& tf = *quiz.GetQuestionAtIndex(1)->mAnswer->GetTrueFalseData();
    EXPECT_EQ(tf.Get1Answer(), 0);
    EXPECT_EQ(tf.GetMCOption(1)->mExplanation, u"Ça dépend"_s);
    EXPECT_EQ(quiz.GetQuestionAtIndex(2)->mAnswer->GetTrueFalseData()->Get1Answer(), 1);
}

// A document saved before controls were left out holds them, as references in its questions and
// raw in its settings. Read as the program reads it, it exports to iQuiz and imports back whole:
// an option or a title made only of them is empty, not a line that ends its record.
TEST_F(ReadBackTest, AnOlderDocumentHoldingControlsReadsBackWholeFromiQuiz)
{
    auto source = NewQuiz();
    AddMC(*source, u"Which?"_s, {{u"A"_s, {}}, {u"B"_s, {}}, {u"C"_s, {}}, {u"D"_s, {}}}, 2);
    source->mQuizSettings->Set(IXPort::iQuiz::kIQuizTitle, true, u"TitleMark"_s);
    source->mQuizSettings->Set(IXPort::iQuiz::kIQuizGroupName, true, u"Geo"_s);
    UberMemoryBlock saved(TextEncoding::UTF8);
    source->HandleSave(saved);
    QByteArray older = saved.Bytes();
    // The edits rely on how HandleSave writes these elements; replace changes nothing where its
    // pattern is absent. A keeps its letter beside a control, while B becomes nothing but
    // controls.
    older.replace(">A</Choice>", ">A&#1;</Choice>").replace(">B</Choice>", ">&#1;&#1;</Choice>");
    older.replace(">Which?<", ">Which&#1;?<").replace("TitleMark", "\x01\x01").replace(">Geo<", ">Ge\x01o<");
    const QString path = MakeFile(u"older.xml"_s, older);
    auto file = std::make_unique<QFile>(path);
    ASSERT_TRUE(file->open(QIODevice::ReadOnly));
    auto opened = NewQuiz();
    // The stream takes ownership of the open file; file must not be used after the move.
    opened->HandleOpen(QString(), UberTextInputStream(std::move(file), std::nullopt).ReadAll(TextEncoding::UTF8));

    const auto window = RoundTrip(*opened, IXPortType::iQuiz);
    ASSERT_TRUE(window);
    const Quiz& quiz = *window->mQuiz;
    EXPECT_TRUE(quiz.mName.trimmed().isEmpty());
    EXPECT_EQ(quiz.mQuizSettings->GetString(IXPort::iQuiz::kIQuizGroupName, QString()), u"Geo"_s);
    ASSERT_EQ(quiz.GetQuestionCount(), 1);
    EXPECT_EQ(quiz.GetQuestionAtIndex(0)->GetPlainText(), u"Which?"_s);
    const QStringList options = OptionTexts(quiz, 0);
    // The emptied B keeps its place, so C is still option 2 and the correct answer still points at
    // it.
    ASSERT_EQ(options.size(), 4);
    EXPECT_EQ(options[0], u"A"_s);
    EXPECT_TRUE(options[1].trimmed().isEmpty());
    EXPECT_EQ(options.mid(2), (QStringList{u"C"_s, u"D"_s}));
    EXPECT_EQ(quiz.GetQuestionAtIndex(0)->mAnswer->GetMultipleChoiceData()->Get1Answer(), 2);
}

// A tab separates the fields of a Blackboard record, so one inside a text comes back as a space.
// Left in, x and y would become two fields and shift those after them.
TEST_F(ReadBackTest, ATabInABlackboardTextStaysInItsField)
{
    auto source = NewQuiz();
    AddMC(*source, u"a\tb"_s, {{u"x\ty"_s, {}}, {u"z"_s, {}}}, 1);
    const auto window = RoundTrip(*source, IXPortType::Blackboard);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->mQuiz->GetQuestionAtIndex(0)->GetHTMLText(), u"a b"_s);
    EXPECT_EQ(OptionTexts(*window->mQuiz, 0), (QStringList{u"x y"_s, u"z"_s}));
    EXPECT_EQ(window->mQuiz->GetQuestionAtIndex(0)->mAnswer->GetMultipleChoiceData()->Get1Answer(), 1);
}

} // namespace
