#include "tests/model/modelfixture.h"

#include "model/modelrandom.h"
#include "model/multimediacontainer.h"
#include "model/quiz.h"

#include "foundation/errorhandler.h"
#include "foundation/errorlistenersentry.h"
#include "markup/ubermemoryblock.h"
#include "markup/xmltoolbox.h"
#include "prefs/quizsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QXmlStreamReader>

#include <set>

using namespace Qt::StringLiterals;
using Globals::AnswerType;
using Globals::MCOptionComponent;

namespace {

class DocumentTest : public ModelTest
{
protected:
    // A quiz holding every kind, every grading mode, media, several correct options, blanks
    // and text in several scripts, with every character the coding must carry.
    void FillRichQuiz(Quiz& quiz)
    {
        quiz.mName = u"Prüfung – 日本語 & \"<Test>\""_s;
        quiz.mQuizSettings->Set(u"MM_MaxWidth"_s, true, 400);

        const QuestionPtr multiple = quiz.AddQuestion(nullptr, AnswerType::Multiple);
        multiple->SetHTMLText(u"<font face=\"Helvetica\" size=\"12\" color=\"#000000\">Wähle <b>zwei</b></font>"_s);
        multiple->mAnswer->SetMultipleChoiceData(std::make_shared<MultipleChoiceData>(
            u"<Choice isCorrect=\"1\" explanation=\"Seat of &quot;government&quot; &amp; more&#10;line\">Paris</Choice>"
            "<Choice isCorrect=\"\" explanation=\"\">Lyon &lt;big&gt;</Choice>"
            "<Choice isCorrect=\"1\" explanation=\"cr\rinside\">Ελλάδα</Choice><Randomize>1</Randomize>"_s));
        quiz.AddMediaFileForQuestion(MakePicture(u"photo.jpg"_s, 40, 30, "JPG"), multiple.get());

        const QuestionPtr trueFalse = quiz.AddQuestion(nullptr, AnswerType::TrueFalse);
        trueFalse->SetHTMLText(u"Die Erde ist flach."_s);
        trueFalse->mAnswer->SetMultipleChoiceData(std::make_shared<MultipleChoiceData>(false));
        trueFalse->SetHowGradedProperty(u"NoGrade"_s);

        const QuestionPtr shortAnswer = quiz.AddQuestion(nullptr, AnswerType::Short);
        shortAnswer->SetHTMLText(u"Capitale de l'Italie ?"_s);
        shortAnswer->mAnswer->SetShortAnswerData(std::make_shared<ShortAnswerData>());
        shortAnswer->mAnswer->GetShortAnswerData()->mText = u"Rome & Roma 🏛"_s;
        shortAnswer->SetHowGradedProperty(u"HandGrade"_s);
        quiz.AddMediaFileForQuestion(MakeFile(u"clip.mp3"_s, "ID3 sound"), shortAnswer.get());

        const QuestionPtr fillIn = quiz.AddQuestion(nullptr, AnswerType::FillIn);
        fillIn->SetHTMLText(u"<font face=\"Helvetica\" size=\"12\" color=\"#000000\">The <u>cat</u> sat on "
                            "the <u>mat</u>.<br />Ünïcödé ~ here</font>"_s);
        const QuestionPtr cloze = quiz.AddQuestion(nullptr, AnswerType::Cloze);
        cloze->SetHTMLText(u"日本の首都は<u>東京</u>、中国は<u>北京</u>、<u>&amp;</u>"_s);
        quiz.AddQuestion(nullptr, AnswerType::Essay)->SetHTMLText(u"Explain."_s);
        quiz.AddQuestion(nullptr, AnswerType::TitleText)->SetHTMLText(u"<b>Part two</b>"_s);
        quiz.AddQuestion(nullptr, AnswerType::None);
        // The same picture again: one shared entry counted twice.
        quiz.AddMediaFileForQuestion(quiz.GetMediaFileForQuestion(multiple.get()),
                                     quiz.AddQuestion(nullptr, AnswerType::Essay).get());
    }

    // Saves the package (media files and body) into folder; the body is returned.
    QString SavePackage(Quiz& quiz, const QString& folder)
    {
        EXPECT_TRUE(quiz.mMultiMediaContainer->HandleSaveFiles(folder, u"VeltraneDoc"_s));
        ModelRandom::Seed(7);
        return Save(quiz);
    }
};

TEST_F(DocumentTest, SaveOpenSaveIsByteIdentical)
{
    Quiz original;
    FillRichQuiz(original);
    const QString first = SavePackage(original, mScratch.filePath(u"one"_s));

    Quiz reopened;
    reopened.HandleOpen(mScratch.filePath(u"one"_s), first);
    const QString second = SavePackage(reopened, mScratch.filePath(u"two"_s));
    EXPECT_EQ(first.toStdString(), second.toStdString());
    EXPECT_EQ(QDir(mScratch.filePath(u"two/multimedia"_s)).entryList(QDir::Files),
              (QStringList{u"mm_0.jpg"_s, u"mm_1.mp3"_s}));
    EXPECT_TRUE(mApp->mErrorMessages.isEmpty());
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
    if (::testing::Test::HasFailure())
        qInfo().noquote() << first;
}

TEST_F(DocumentTest, ReopenedQuizCarriesEveryField)
{
    Quiz original;
    FillRichQuiz(original);
    const QString body = SavePackage(original, mScratch.filePath(u"pkg"_s));
    Quiz quiz;
    quiz.HandleOpen(mScratch.filePath(u"pkg"_s), body);

    EXPECT_EQ(quiz.mName, original.mName);
    ASSERT_EQ(quiz.GetQuestionCount(), 9);
    EXPECT_EQ(quiz.mQuizSettings->GetInteger(u"MM_MaxWidth"_s, 0), 400);
    const auto choices = quiz.GetQuestionAtIndex(0)->mAnswer->GetMultipleChoiceData();
    ASSERT_EQ(choices->GetChoiceCount(), 3);
    EXPECT_TRUE(choices->IsAnswerCorrect(0));
    EXPECT_FALSE(choices->IsAnswerCorrect(1));
    EXPECT_TRUE(choices->IsAnswerCorrect(2));
    EXPECT_TRUE(choices->GetRandomizeProperty());
    EXPECT_EQ(choices->GetAnswerChoiceText(0, MCOptionComponent::Explanation), u"Seat of \"government\" & more\nline"_s);
    EXPECT_EQ(choices->GetAnswerChoiceText(2, MCOptionComponent::Explanation), u"cr\rinside"_s);
    EXPECT_EQ(choices->GetAnswerChoiceText(1, MCOptionComponent::Text), u"Lyon <big>"_s);
    EXPECT_EQ(quiz.GetQuestionAtIndex(1)->mAnswer->GetTrueFalseData()->Get1Answer(), 1);
    EXPECT_EQ(quiz.GetQuestionAtIndex(1)->GetHowGradedProperty(), u"NoGrade"_s);
    EXPECT_EQ(quiz.GetQuestionAtIndex(2)->mAnswer->GetShortAnswerData()->mText, u"Rome & Roma 🏛"_s);
    EXPECT_EQ(quiz.GetQuestionAtIndex(2)->GetHowGradedProperty(), u"HandGrade"_s);
    EXPECT_EQ(quiz.GetMediaTypeForQuestion(quiz.GetQuestionAtIndex(2).get()), Globals::MediaType::Sound);
    EXPECT_EQ(quiz.GetQuestionAtIndex(3)->GetHTMLText(), u"The <u>cat</u> sat on the <u>mat</u>.<br />Ünïcödé - here"_s);
    EXPECT_EQ(quiz.GetQuestionAtIndex(4)->GetHTMLText(), u"日本の首都は<u>東京</u>、中国は<u>北京</u>、<u>&amp;</u>"_s);
    EXPECT_EQ(quiz.GetQuestionAtIndex(6)->mAnswer->mType, AnswerType::TitleText);
    EXPECT_EQ(quiz.GetQuestionAtIndex(8)->GetMMObjectIndex(), 0);
    EXPECT_EQ(quiz.mMultiMediaContainer->GetObject(0)->GetRefCount(), 2);
}

TEST_F(DocumentTest, WordBankIsReshuffledButNamesTheSameBlanks)
{
    Quiz quiz;
    const QuestionPtr q = quiz.AddQuestion(nullptr, AnswerType::Cloze);
    q->SetHTMLText(u"<u>a</u> <u>b</u> <u>c</u> <u>d</u> <u>e</u> <u>f</u>"_s);
    Save(quiz);
    const auto bank = [&] {
        std::set<std::pair<qint32, QString>> entries;
        for (const auto& option : q->mAnswer->GetClozeData()->GetShuffledChoices())
            entries.insert({option->mIndex, option->mText});
        return entries;
    };
    const auto firstBank = bank();
    Save(quiz);
    EXPECT_EQ(bank(), firstBank);
    EXPECT_EQ(firstBank.size(), 6u);
}

// Reading the texts ahead on worker threads changes nothing that a save or the quiz's HTML
// gives, the word banks' draws included; an edited text is read again.
TEST_F(DocumentTest, TextsReadAheadGiveTheSameDocumentAndHTML)
{
    const auto fill = [](Quiz& quiz) {
        for (int i = 0; i < 700; ++i) {
            const AnswerType kind = i % 3 == 0 ? AnswerType::Cloze : i % 3 == 1 ? AnswerType::Essay : AnswerType::FillIn;
            quiz.AddQuestion(nullptr, kind)->SetHTMLText(
                u"<font face=\"Times\" size=\"14\">Item %1: the <u>cat</u> &amp; the <u>dog %1</u> <b>ran</b></font>"_s
                    .arg(i));
        }
    };
    const auto saveAndPrint = [](Quiz& quiz) -> QString {
        ModelRandom::Seed(11);
        return Save(quiz) + quiz.ToHTML(false);
    };
    Quiz plain;
    fill(plain);
    Quiz prepared;
    fill(prepared);
    prepared.PrepareDerivedTexts(true);
    EXPECT_EQ(saveAndPrint(prepared).toStdString(), saveAndPrint(plain).toStdString());

    for (Quiz* quiz : {&plain, &prepared})
        quiz->GetQuestionAtIndex(3)->SetHTMLText(u"Now <u>mouse</u> only"_s);
    prepared.PrepareDerivedTexts(true);
    const QString again = saveAndPrint(prepared);
    EXPECT_EQ(again.toStdString(), saveAndPrint(plain).toStdString());
    EXPECT_TRUE(again.contains(u"<Choice index=\"0\">mouse</Choice>"_s));
}

TEST_F(DocumentTest, EmptyQuizWritesNamePlaceholderAndReadsItBack)
{
    Quiz quiz;
    const QString body = Save(quiz);
    EXPECT_TRUE(body.startsWith(u"<QuizName>[Preview]</QuizName>\n<MultiMediaTable mm_MaxWidth=\"-1\" mm_MaxHeight=\"-1\">\n"
                                "</MultiMediaTable>\n"_s));
    EXPECT_FALSE(body.contains(u"QAPair"_s));
    Quiz reopened;
    reopened.HandleOpen(QString(), body);
    EXPECT_EQ(reopened.mName, u"[Preview]"_s);
    EXPECT_EQ(reopened.GetQuestionCount(), 0);
}

TEST_F(DocumentTest, QuestionElementsAreWrittenLineByLine)
{
    Quiz quiz;
    const QuestionPtr q = quiz.AddQuestion(nullptr, AnswerType::Short);
    q->SetHTMLText(u"<b>Q</b>"_s);
    q->mAnswer->SetShortAnswerData(std::make_shared<ShortAnswerData>());
    q->mAnswer->GetShortAnswerData()->mText = u"Rome"_s;
    const QString body = Save(quiz);
    const qsizetype start = body.indexOf(u"<QAPair>"_s);
    ASSERT_GE(start, 0);
    const QString number = XMLToolbox::XMLEncode(quiz.GetQuestionNumberText(0), false);
    EXPECT_EQ(body.mid(start), u"<QAPair>\n<HowGraded>AutoGrade</HowGraded>\n<QNumText>"_s + number
                                   + u"</QNumText>\n<Question>&lt;b&gt;Q&lt;/b&gt;</Question>\n"
                                     "<Answer type=\"short\">Rome</Answer>\n</QAPair>\n"_s);
}

// Texts holding characters that XML cannot hold (controls as an older save left them, U+FFFE,
// U+FFFF, a surrogate without its partner) save as well-formed XML without them, in every
// element and in the quiz settings.
TEST_F(DocumentTest, ControlsThatXMLCannotHoldAreLeftOutOfTheSavedDocument)
{
    Quiz quiz;
    quiz.mName = u"Unit\x01 3\uFFFF"_s;
    quiz.mQuizSettings->Set(u"keyIQuizTitle"_s, true, u"Unit\x01 \uFFFE3"_s);
    const QuestionPtr multiple = quiz.AddQuestion(nullptr, AnswerType::Multiple);
    multiple->SetHTMLText(u"<b>Pick\x07\uFFFE</b> one"_s);
    multiple->mAnswer->SetMultipleChoiceData(std::make_shared<MultipleChoiceData>(
        u"<Choice isCorrect=\"1\" explanation=\"so&#1;\">A&#7;\tz</Choice><Choice isCorrect=\"\" explanation=\"\">B</Choice>"_s));
    const QuestionPtr shortAnswer = quiz.AddQuestion(nullptr, AnswerType::Short);
    shortAnswer->SetHTMLText(u"Name\x1f it"_s);
    shortAnswer->mAnswer->SetShortAnswerData(std::make_shared<ShortAnswerData>());
    shortAnswer->mAnswer->GetShortAnswerData()->mText = u"Ro\x0bme"_s + QChar(0xD800);
    quiz.AddQuestion(nullptr, AnswerType::Cloze)->SetHTMLText(u"The <u>c\x02" "at</u> sat."_s);
    const QString body = Save(quiz);

    QXmlStreamReader reader(u"<Document>"_s + body + u"</Document>"_s);
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << "\n" << body.toStdString();

    Quiz reopened;
    reopened.HandleOpen(QString(), body);
    EXPECT_EQ(reopened.mName, u"Unit 3"_s);
    EXPECT_EQ(reopened.mQuizSettings->GetString(u"keyIQuizTitle"_s, QString()), u"Unit 3"_s);
    ASSERT_EQ(reopened.GetQuestionCount(), 3);
    EXPECT_EQ(reopened.GetQuestionAtIndex(0)->GetHTMLText(), u"<b>Pick</b> one"_s);
    const auto choices = reopened.GetQuestionAtIndex(0)->mAnswer->GetMultipleChoiceData();
    ASSERT_TRUE(choices);
    EXPECT_EQ(choices->GetAnswerChoiceText(0, MCOptionComponent::Text), u"A\tz"_s);
    EXPECT_EQ(choices->GetAnswerChoiceText(0, MCOptionComponent::Explanation), u"so"_s);
    EXPECT_EQ(reopened.GetQuestionAtIndex(1)->GetHTMLText(), u"Name it"_s);
    EXPECT_EQ(reopened.GetQuestionAtIndex(1)->mAnswer->GetShortAnswerData()->mText, u"Rome"_s);
}

TEST_F(DocumentTest, LegacyAndMissingElementsGiveTheirDefaults)
{
    struct Case { const char* name; QString element; AnswerType kind; QString howGraded; QString html; };
    const Case cases[] = {
        {"graded by hand", u"<QAPair><GradedByHand>1</GradedByHand><Answer type=\"essay\"></Answer></QAPair>"_s,
         AnswerType::Essay, u"HandGrade"_s, QString()},
        {"nothing", u"<QAPair></QAPair>"_s, AnswerType::None, u"AutoGrade"_s, QString()},
        {"how graded wins", u"<QAPair><GradedByHand>1</GradedByHand><HowGraded>Odd</HowGraded></QAPair>"_s,
         AnswerType::None, u"Odd"_s, QString()},
        {"type text in the question",
         u"<QAPair><Question>type=\"short\"</Question><Answer type=\"multiple\"></Answer></QAPair>"_s,
         AnswerType::Multiple, u"AutoGrade"_s, u"type=\"short\""_s},
        {"unknown kind", u"<QAPair><Answer type=\"bogus\">x</Answer></QAPair>"_s, AnswerType::None, u"AutoGrade"_s,
         QString()},
        {"longer element name", u"<QAPair><Questions>no</Questions><QuestionX>no</QuestionX></QAPair>"_s,
         AnswerType::None, u"AutoGrade"_s, QString()},
    };
    Quiz quiz;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Question q(c.element, quiz);
        EXPECT_EQ(q.mAnswer->mType, c.kind);
        EXPECT_EQ(q.GetHowGradedProperty(), c.howGraded);
        EXPECT_EQ(q.GetHTMLText(), c.html);
        EXPECT_EQ(q.GetMMObjectIndex(), -1);
    }
    const Question emptyShort(u"<QAPair><Answer type=\"short\"></Answer></QAPair>"_s, quiz);
    EXPECT_EQ(emptyShort.mAnswer->mType, AnswerType::Short);
    EXPECT_FALSE(emptyShort.mAnswer->GetShortAnswerData());
    const Question noChoices(u"<QAPair><Answer type=\"multiple\">\n</Answer></QAPair>"_s, quiz);
    EXPECT_EQ(noChoices.mAnswer->GetMultipleChoiceData()->GetChoiceCount(), 0);
    EXPECT_FALSE(noChoices.mAnswer->GetMultipleChoiceData()->GetRandomizeProperty());
}

TEST_F(DocumentTest, DamagedDocumentsOpenAsFarAsTheyCan)
{
    const QString good = u"<QAPair>\n<HowGraded>AutoGrade</HowGraded>\n<Question>ok</Question>\n"
                         "<Answer type=\"essay\"></Answer>\n</QAPair>\n"_s;
    struct Case { const char* name; QString body; qint32 questions; };
    const Case cases[] = {
        {"missing closing tag ends the list", good + u"<QAPair>\n<Question>lost</Question>\n"_s, 1},
        {"unclosed root and elements", u"<QuizName>Half"_s + good + good, 2},
        {"unknown kinds and elements", u"<Foo><QAPair><Answer type=\"zzz\"><Bar/></Answer></QAPair></Foo>"_s, 1},
        {"huge numbers", u"<QAPair><MMObjectIndex>99999999999999999999999</MMObjectIndex><Answer type=\"cloze\">"
                         "<Text>~</Text><Choice index=\"-99999999999999999\">w</Choice>"
                         "<Choice index=\"4294967296\">v</Choice></Answer></QAPair>"_s, 1},
        {"unterminated attribute", u"<QAPair><Answer type=\"multiple><Choice isCorrect=\"1>x</Choice></Answer></QAPair>"_s, 1},
        {"tags without ends", u"<QAPair><Answer type=\"short\"><Choice</QAPair><QAPair"_s, 1},
        {"empty", QString(), 0},
        {"only brackets", u"<<<<>>>></></QAPair><QAPair>"_s, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quiz quiz;
        ErrorListenerSentry sentry;
        quiz.HandleOpen(QString(), c.body);
        EXPECT_EQ(quiz.GetQuestionCount(), c.questions);
        for (qint32 i = 0; i < quiz.GetQuestionCount(); ++i)
            EXPECT_EQ(quiz.GetQuestionAtIndex(i)->GetMMObjectIndex(), -1);
        Save(quiz);
        quiz.ToHTML(false);
    }
}

TEST_F(DocumentTest, TruncatedAndJunkDocumentsReadWhatTheyHoldAndSaveConsistently)
{
    Quiz original;
    FillRichQuiz(original);
    const QString folder = mScratch.filePath(u"pkg"_s);
    const QString body = SavePackage(original, folder);
    // Whatever was read saves to a document with the same questions, and from then on save and
    // open agree (media entries no question uses are dropped by the first open). Word banks are
    // shuffled when saved, so every save starts from the same seed.
    auto save = [](Quiz& quiz) {
        ModelRandom::Seed(7);
        return Save(quiz);
    };
    auto expectStableRoundTrip = [&](Quiz& quiz) {
        Quiz again;
        again.HandleOpen(folder, save(quiz));
        EXPECT_EQ(again.GetQuestionCount(), quiz.GetQuestionCount());
        const QString saved = save(again);
        Quiz third;
        third.HandleOpen(folder, saved);
        EXPECT_EQ(save(third).toStdString(), saved.toStdString());
    };
    int questionsRead = 0;
    for (qsizetype cut = 0; cut < body.size() + 97; cut += 97) {
        SCOPED_TRACE(cut);
        Quiz quiz;
        ErrorListenerSentry sentry;
        quiz.HandleOpen(folder, body.left(cut));
        // A longer part of the document never holds fewer questions, the whole one holds them all.
        EXPECT_GE(quiz.GetQuestionCount(), questionsRead);
        questionsRead = quiz.GetQuestionCount();
        quiz.ToHTML(true);
        expectStableRoundTrip(quiz);
    }
    EXPECT_EQ(questionsRead, original.GetQuestionCount());

    QRandomGenerator random(42);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        QByteArray junk(4096, '\0');
        for (char& byte : junk)
            byte = char(random.bounded(256));
        // Junk with real tags scattered through it.
        QString text = QString::fromUtf8(junk);
        text.insert(text.size() / 3, u"<QAPair><Answer type=\"cloze\"><Text>"_s);
        text.insert(text.size() / 2, u"<Choice index=\"0\">"_s);
        text.append(u"</Choice></Answer></QAPair>"_s);
        Quiz quiz;
        ErrorListenerSentry sentry;
        quiz.HandleOpen(folder, text);
        EXPECT_LE(quiz.GetQuestionCount(), 1);
        expectStableRoundTrip(quiz);
        quiz.ToHTML(false);
    }
    EXPECT_TRUE(mApp->mErrorMessages.isEmpty()) << mApp->mErrorMessages.join(u'\n').toStdString();
}

TEST_F(DocumentTest, ReadingAppendsToTheQuestionsAlreadyThere)
{
    Quiz quiz;
    quiz.AddQuestion(nullptr, AnswerType::Essay);
    quiz.MoveToQuestionAbsolute(1);
    quiz.HandleOpen(QString(), u"<QAPair><Answer type=\"short\">x</Answer></QAPair>"_s);
    ASSERT_EQ(quiz.GetQuestionCount(), 2);
    EXPECT_EQ(quiz.GetQuestionAtIndex(1)->GetIndex(), 1);
    EXPECT_EQ(quiz.GetCurrentIndex(), 1);
}

TEST_F(DocumentTest, CopiedQuestionCarriesItsMediaByPath)
{
    Quiz origin;
    const QuestionPtr q = origin.AddQuestion(nullptr, AnswerType::Essay);
    origin.AddMediaFileForQuestion(MakeFile(u"v.flv"_s), q.get());
    const QuestionPtr plain = origin.AddQuestion(nullptr, AnswerType::Essay);
    UberMemoryBlock copy(TextEncoding::UTF8);
    q->HandleSave(copy, origin, true);
    const QString text = copy.ToString();
    EXPECT_TRUE(text.contains(u"<MMObjectPath>"_s + origin.GetMediaFileForQuestion(q.get()) + u"</MMObjectPath>"_s));
    EXPECT_FALSE(text.contains(u"MMObjectIndex"_s));

    // Pasted into its own quiz it shares the entry; into another quiz it gets a working copy.
    const auto ownPaste = origin.AddQuestion(std::make_shared<Question>(text, origin), AnswerType::None);
    EXPECT_EQ(ownPaste->GetMMObjectIndex(), 0);
    EXPECT_EQ(origin.mMultiMediaContainer->GetObject(0)->GetRefCount(), 2);
    Quiz other;
    const Question foreign(text, other);
    EXPECT_EQ(foreign.GetMMObjectIndex(), 0);
    EXPECT_NE(other.GetMediaFileForQuestion(&foreign), origin.GetMediaFileForQuestion(q.get()));

    UberMemoryBlock noMedia(TextEncoding::UTF8);
    plain->HandleSave(noMedia, origin, true);
    EXPECT_FALSE(noMedia.ToString().contains(u"MMObject"_s));

    // After the quiz of origin has closed, the paste loses its media and says so.
    origin.PrepareForDestruction();
    ErrorListenerSentry sentry;
    const Question late(text, other);
    EXPECT_EQ(late.GetMMObjectIndex(), -1);
    EXPECT_EQ(sentry.mErrorType, ErrorHandler::ErrorType::PasteMediaNotCopied);
}

} // namespace
