#include "model/quiz.h"

#include "model/appquizsettings.h"
#include "model/multimediacontainer.h"
#include "model/multimediaobject.h"
#include "model/tempstorage.h"
#include "model/xmlform.h"

#include "foundation/globals.h"
#include "markup/safepagebreaktag.h"
#include "markup/styledtext.h"
#include "markup/styledtextextensions.h"
#include "markup/uberwriteable.h"
#include "markup/xmltoolbox.h"
#include "prefs/quizsettings.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {
const QString kNoMediaTable = u"MultiMediaContainer not properly initialized"_s;
const QString kFontClose = u"</font>"_s;

bool IsNumbered(const Question& question)
{
    return question.mAnswer->mType != AnswerType::None && question.mAnswer->mType != AnswerType::TitleText;
}
} // namespace

// Numbers every question and reads the default style once for the length of a save or
// rendering, which asks for both for every question.
class Quiz::NumberingPass
{
public:
    explicit NumberingPass(Quiz& quiz) : mQuiz(quiz)
    {
        qint32 count = 0;
        mQuiz.mNumberingPass.reserve(mQuiz.mQuestions.size());
        for (const QuestionPtr& question : mQuiz.mQuestions)
            mQuiz.mNumberingPass.push_back(IsNumbered(*question) ? ++count : 0);
        mQuiz.mPassDefaultStyleRun = mQuiz.mQuizSettings->GetDefaultStyleRun();
    }
    ~NumberingPass()
    {
        mQuiz.mNumberingPass.clear();
        mQuiz.mPassDefaultStyleRun.reset();
        mQuiz.mPassNumberTextStart.clear();
    }

private:
    Quiz& mQuiz;
};

Quiz::Quiz()
    : mMultiMediaContainer(nullptr), mQuizSettings(nullptr), mTempFileStorage(std::make_unique<TempStorage>())
{
    mMultiMediaContainer = std::make_unique<MultiMediaContainer>(this, mTempFileStorage.get());
    mQuizSettings = std::make_unique<QuizSettings>(AppQuizSettings::Get());
}

Quiz::~Quiz()
{
    // A quiz let go without its window's preparation must not leave its working copies behind.
    if (mTempFileStorage)
        PrepareForDestruction();
}

QuestionPtr Quiz::GetCurrentQuestion() const
{
    return GetQuestionAtIndex(mCurrentQuestionIndex);
}

QuestionPtr Quiz::AddQuestion(QuestionPtr question, AnswerType type)
{
    return InsertQuestionAtPos(GetQuestionCount(), std::move(question), type);
}

QuestionPtr Quiz::InsertQuestionAtPos(qint32 position, QuestionPtr question, AnswerType type)
{
    if (!question)
        question = std::make_shared<Question>(type);
    position = std::clamp(position, 0, GetQuestionCount());
    mQuestions.insert(mQuestions.begin() + position, question);
    // Only the questions from the insertion on change place; appending stays linear.
    ReIndexQuestionsFrom(std::size_t(position));
    return question;
}

void Quiz::MoveToQuestionRelative(Globals::RelativePosition where)
{
    const qint32 last = GetLastIndexPlusOne();
    switch (where) {
    case Globals::RelativePosition::First:
        mCurrentQuestionIndex = 0;
        break;
    case Globals::RelativePosition::Previous:
        mCurrentQuestionIndex = std::max(0, mCurrentQuestionIndex - 1);
        break;
    case Globals::RelativePosition::Next:
        mCurrentQuestionIndex = std::min(last, mCurrentQuestionIndex + 1);
        break;
    case Globals::RelativePosition::Last:
        mCurrentQuestionIndex = last;
        break;
    }
}

void Quiz::MoveToQuestionAbsolute(qint32 index)
{
    mCurrentQuestionIndex = std::clamp(index, 0, GetLastIndexPlusOne());
}

void Quiz::ReIndexQuestions()
{
    ReIndexQuestionsFrom(0);
}

void Quiz::ReIndexQuestionsFrom(std::size_t first)
{
    for (std::size_t i = first; i < mQuestions.size(); ++i)
        mQuestions[i]->SetIndex(qint32(i));
}

void Quiz::RemoveQuestion(const QuestionPtr& question)
{
    // A question knows its place, so removing the last one (as undoing an insert does)
    // costs nothing; only a question whose index is off is searched for.
    const qint32 index = question ? question->GetIndex() : -1;
    auto found = index >= 0 && index < GetQuestionCount() && mQuestions[std::size_t(index)] == question
        ? mQuestions.begin() + index
        : std::find(mQuestions.begin(), mQuestions.end(), question);
    if (found == mQuestions.end()) {
        Globals::Assert(false, u"Question Indexing issue found in DeleteQuestion"_s);
        return;
    }
    const bool inPlace = Globals::Assert(qint32(found - mQuestions.begin()) == index,
                                         u"Question Indexing issue found in DeleteQuestion"_s);
    const std::size_t position = std::size_t(found - mQuestions.begin());
    mQuestions.erase(found);
    // Indexes that were already off may stand before the removed question as well.
    ReIndexQuestionsFrom(inPlace ? position : 0);
}

QuestionPtr Quiz::GetQuestionAtIndex(qint32 index) const
{
    if (index < 0 || index >= GetQuestionCount())
        return nullptr;
    return mQuestions[std::size_t(index)];
}

void Quiz::SwapQuestionIndexes(qint32 fromIndex, qint32 toIndex)
{
    if (fromIndex < 0 || fromIndex >= GetQuestionCount())
        return;
    QuestionPtr moved = mQuestions[std::size_t(fromIndex)];
    mQuestions.erase(mQuestions.begin() + fromIndex);
    toIndex = std::clamp(toIndex, 0, GetQuestionCount());
    mQuestions.insert(mQuestions.begin() + toIndex, moved);
    ReIndexQuestions();
}

QString Quiz::GetQuestionNumberText(qint32 index) const
{
    // The message is only made for a failure: this is asked for every question of a save.
    if (index >= GetQuestionCount()) {
        Globals::Assert(false, u"Out of bounds question index "_s + (index == 0 ? QString() : QString::number(index)));
        return {};
    }
    if (index < 0 || !IsNumbered(*mQuestions[std::size_t(index)]))
        return {};
    if (!mNumberingPass.empty()) {
        // The number and ". " are all that differ between questions and need no coding; the
        // span around them is made once.
        if (mPassNumberTextStart.isEmpty())
            mPassNumberTextStart = StyledTextExtensions::PlainTextToHTML(QString(), mPassDefaultStyleRun)
                                       .chopped(kFontClose.size());
        const QString number = QString::number(mNumberingPass[std::size_t(index)]);
        QString text;
        text.reserve(mPassNumberTextStart.size() + number.size() + 9);
        text += mPassNumberTextStart;
        text += number;
        text += u". </font>";
        return text;
    }
    qint32 number = 0;
    for (qint32 i = 0; i <= index; ++i)
        if (IsNumbered(*mQuestions[std::size_t(i)]))
            ++number;
    return StyledTextExtensions::PlainTextToHTML(QString::number(number) + u". "_s, GetDefaultStyleRun());
}

Globals::MediaType Quiz::GetMediaTypeForQuestion(const Question* question) const
{
    if (!question || !Globals::Assert(mMultiMediaContainer != nullptr, kNoMediaTable))
        return Globals::MediaType::None;
    const auto entry = mMultiMediaContainer->GetObject(question->GetMMObjectIndex());
    return entry ? entry->GetType() : Globals::MediaType::None;
}

QString Quiz::GetMediaFileForQuestion(const Question* question) const
{
    if (!question || !Globals::Assert(mMultiMediaContainer != nullptr, kNoMediaTable))
        return {};
    return mMultiMediaContainer->GetFile(question->GetMMObjectIndex());
}

std::shared_ptr<MultiMediaObject> Quiz::GetMediaObjectForQuestion(const Question* question) const
{
    if (!question || !Globals::Assert(mMultiMediaContainer != nullptr, kNoMediaTable))
        return nullptr;
    return mMultiMediaContainer->GetObject(question->GetMMObjectIndex());
}

void Quiz::AddMediaFileForQuestion(const QString& file, Question* question)
{
    if (!Globals::Assert(mMultiMediaContainer != nullptr, kNoMediaTable) || !question)
        return;
    const qint32 index = mMultiMediaContainer->AddFile(file);
    question->SetMMObjectIndex(mMultiMediaContainer.get(), index);
}

void Quiz::RemoveMediaFileForQuestion(Question* question)
{
    AddMediaFileForQuestion(QString(), question);
}

void Quiz::ValidateMMIndexes()
{
    if (!mMultiMediaContainer)
        return;
    for (const QuestionPtr& question : mQuestions) {
        const qint32 index = question->GetMMObjectIndex();
        if (index != -1 && !mMultiMediaContainer->IsIndexValid(index))
            question->SetMMObjectIndex(nullptr, -1);
    }
}

void Quiz::PrepareForDestruction()
{
    if (mMultiMediaContainer) {
        mMultiMediaContainer->PrepareForDestruction();
        mMultiMediaContainer.reset();
    }
    if (mTempFileStorage) {
        mTempFileStorage->PrepareForDestruction();
        mTempFileStorage.reset();
    }
}

void Quiz::CompileContainerObjectsInUseList(std::vector<bool>& inUse)
{
    std::fill(inUse.begin(), inUse.end(), false);
    for (const QuestionPtr& question : mQuestions)
        question->MarkMMsInUse(inUse);
}

void Quiz::ContainerObjectRemovedSoReIndex(MultiMediaContainer&, qint32 removedIndex)
{
    for (const QuestionPtr& question : mQuestions)
        if (question->GetMMObjectIndex() > removedIndex)
            question->MMObjectRemovedSoDecrementIndex();
}

void Quiz::GetMMMaxValues(qint32& maxWidth, qint32& maxHeight)
{
    maxWidth = mQuizSettings->GetInteger(u"MM_MaxWidth"_s, -1);
    maxHeight = mQuizSettings->GetInteger(u"MM_MaxHeight"_s, -1);
}

void Quiz::ReplaceFontAndSize(const QString& oldFace, const QString& oldSize, const QString& newFace,
                              const QString& newSize)
{
    for (const QuestionPtr& question : mQuestions)
        question->SetHTMLText(
            StyledTextExtensions::ReplaceHTMLStyle(question->GetHTMLText(), oldFace, oldSize, newFace, newSize, true));
}

StyleRun Quiz::GetDefaultStyleRun() const
{
    return mPassDefaultStyleRun ? *mPassDefaultStyleRun : mQuizSettings->GetDefaultStyleRun();
}

void Quiz::HandleSave(UberWriteable& writer)
{
    const NumberingPass numbering(*this);
    XMLForm::WriteTextRegion(writer, xmlTag_QuizName(), mName.isEmpty() ? UnnamedQuizName() : mName);
    if (mMultiMediaContainer)
        mMultiMediaContainer->HandleSaveMMTable(writer);
    mQuizSettings->HandleSave(writer);
    for (const QuestionPtr& question : mQuestions)
        question->HandleSave(writer, *this, false);
}

QString Quiz::GetOfferedName() const
{
    return mName == UnnamedQuizName() ? QString() : mName;
}

void Quiz::PrepareDerivedTexts(bool printable)
{
    const StyleRun run = GetDefaultStyleRun();
    // The work: the questions with something to read, then (for printing) the pictures' sizes.
    std::vector<std::function<void()>> jobs;
    for (const QuestionPtr& question : mQuestions) {
        if (question->NeedsDerivedTexts(run, printable))
            jobs.push_back([q = question.get(), &run, printable] { q->PrepareDerivedTexts(run, printable); });
    }
    if (printable && mMultiMediaContainer) {
        for (qint32 i = 0; i < mMultiMediaContainer->GetObjectCount(); ++i) {
            const MultiMediaObjectPtr entry = mMultiMediaContainer->GetObject(i);
            if (entry && entry->GetType() == Globals::MediaType::JpegImage)
                jobs.push_back([picture = entry.get()] { picture->PreparePictureSize(); });
        }
    }
    // Qt's pool hands out neighbouring jobs in blocks, so that long and short ones even out, and
    // this thread takes its share.
    QtConcurrent::blockingMap(jobs, [](const std::function<void()>& job) { job(); });
}

void Quiz::HandleOpen(const QString& folder, const QString& xml)
{
    mName = XMLToolbox::XMLDecode(XMLToolbox::GetXMLTagRegion(xml, xmlTag_QuizName()));
    if (mMultiMediaContainer)
        mMultiMediaContainer->HandleOpenMMTable(folder, xml);
    mQuizSettings->HandleOpen(xml);
    int position = 0;
    for (;;) {
        const QString element = XMLToolbox::GetXMLTagRegion(xml, Question::xmlTag(), position, true);
        if (element.isEmpty())
            break;
        // A document never names media by path: only its own table counts.
        AddQuestion(std::make_shared<Question>(element, *this, false), AnswerType::None);
    }
    if (mMultiMediaContainer)
        mMultiMediaContainer->PurgePlaceHolders();
    ValidateMMIndexes();
}

QString Quiz::ToHTML(bool answerKey)
{
    QString html;
    ToHTMLPieces(answerKey, [&html](const QString& piece) { html += piece; });
    return html;
}

void Quiz::ToHTMLPieces(bool answerKey, const std::function<void(const QString&)>& piece)
{
    const NumberingPass numbering(*this);
    const QString pageBreak = SafePageBreakTag::Tag();
    for (const QuestionPtr& question : mQuestions) {
        QString html = question->ToHTML(*this, answerKey);
        html += pageBreak;
        piece(html);
    }
}

std::optional<StyledText> Quiz::ToStyledText(bool answerKey)
{
    const NumberingPass numbering(*this);
    std::optional<StyledText> result;
    for (const QuestionPtr& question : mQuestions) {
        StyledText text =
            StyledTextExtensions::HTMLToStyledText(question->ToHTML(*this, answerKey), true, GetDefaultStyleRun());
        if (!result)
            result = std::move(text);
        else
            StyledTextExtensions::AppendStyledText(*result, &text);
    }
    return result;
}
