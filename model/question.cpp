#include "model/question.h"

#include "model/appquizsettings.h"
#include "model/modeltext.h"
#include "model/multimediacontainer.h"
#include "model/multimediaobject.h"
#include "model/printhtml.h"
#include "model/quiz.h"
#include "model/tempstorage.h"
#include "model/xmlform.h"

#include "foundation/appinfo.h"
#include "foundation/errorhandler.h"
#include "foundation/globals.h"
#include "foundation/textnumber.h"
#include "markup/styledtext.h"
#include "markup/styledtextextensions.h"
#include "markup/uberwriteable.h"
#include "markup/xmltoolbox.h"
#include "prefs/quizsettings.h"

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {
const QString kHowGradedKey = u"LastModStateHowGraded"_s;

bool IsClozeKind(AnswerType type)
{
    return type == AnswerType::FillIn || type == AnswerType::Cloze;
}

// A grading read as one of the usual ones becomes that literal, which takes no memory of its own
// for each question of a large quiz.
QString SharedHowGraded(const QString& value)
{
    for (const QString& usual : {u"AutoGrade"_s, u"HandGrade"_s, u"NoGrade"_s})
        if (value == usual)
            return usual;
    return value;
}
} // namespace

Question::Question(AnswerType type)
    : mAnswer(std::make_shared<Answer>(type)), mHowGraded(GetDefaultHowGradedProperty())
{
}

Question::Question(const QString& xml, Quiz& quiz, bool acceptMediaPath)
{
    HandleOpen(xml, quiz, acceptMediaPath);
}

StyledText Question::GetStyledText(bool useAbsoluteSizes, const StyleRun& defaultRun) const
{
    return StyledTextExtensions::HTMLToStyledText(mHTMLText, useAbsoluteSizes, defaultRun);
}

Question::DerivedTexts& Question::Derived() const
{
    if (!mDerived)
        mDerived = std::make_unique<DerivedTexts>();
    return *mDerived;
}

const QString& Question::GetPlainText() const
{
    DerivedTexts& derived = Derived();
    if (derived.plainText.isNull() || derived.plainTextOf != mHTMLText) {
        derived.plainTextOf = mHTMLText;
        derived.plainText = StyledTextExtensions::HTMLToPlainText(mHTMLText);
    }
    return derived.plainText;
}

void Question::SetHTMLText(const StyledText& text, bool useAbsoluteSizes)
{
    mHTMLText = StyledTextExtensions::ToHTML(text, useAbsoluteSizes);
}

QString Question::GetDefaultHowGradedProperty()
{
    return AppQuizSettings::Get().GetString(kHowGradedKey, u"AutoGrade"_s);
}

void Question::SetDefaultHowGradedProperty(const QString& value)
{
    AppQuizSettings::Get().Set(kHowGradedKey, false, value);
}

void Question::SetMMObjectIndex(MultiMediaContainer* container, qint32 index)
{
    const qint32 former = mMMObjectIndex;
    mMMObjectIndex = index;
    if (container)
        container->RemoveObjectIndex(former);
}

void Question::MarkMMsInUse(std::vector<bool>& inUse) const
{
    if (mMMObjectIndex == -1)
        return;
    if (Globals::Assert(mMMObjectIndex >= 0 && std::size_t(mMMObjectIndex) < inUse.size(),
                        u"MMMIU -- Index Out of Range"_s))
        inUse[std::size_t(mMMObjectIndex)] = true;
}

QString Question::GetQuestionTextForFile(Quiz& quiz)
{
    if (!IsClozeKind(mAnswer->mType))
        return CodedText();
    RenewClozeData(quiz);
    return {};
}

void Question::RenewClozeData(Quiz& quiz)
{
    // Reading the text is most of the work; an unchanged text keeps its blanks.
    const StyleRun run = quiz.GetDefaultStyleRun();
    const ClozeDataPtr& current = mAnswer->GetClozeData();
    std::shared_ptr<ClozeData> prepared = mDerived ? std::move(mDerived->preparedCloze) : nullptr;
    if (current && current->IsMadeFrom(mHTMLText, run)) {
        current->Reshuffle();
    } else if (prepared && prepared->IsMadeFrom(mHTMLText, run)) {
        prepared->Reshuffle();
        mAnswer->SetClozeData(prepared);
    } else {
        mAnswer->SetClozeData(std::make_shared<ClozeData>(mHTMLText, run));
    }
}

bool Question::HasClozeDataOf(const StyleRun& defaultRun) const
{
    const ClozeDataPtr current = mAnswer->GetClozeData();
    return (current && current->IsMadeFrom(mHTMLText, defaultRun))
        || (mDerived && mDerived->preparedCloze && mDerived->preparedCloze->IsMadeFrom(mHTMLText, defaultRun));
}

bool Question::NeedsDerivedTexts(const StyleRun& defaultRun, bool printable) const
{
    if (IsClozeKind(mAnswer->mType))
        return !HasClozeDataOf(defaultRun);
    return !HasCodedText() || (printable && !HasTextSubsetOf(defaultRun));
}

void Question::PrepareDerivedTexts(const StyleRun& defaultRun, bool printable)
{
    if (IsClozeKind(mAnswer->mType)) {
        if (!HasClozeDataOf(defaultRun))
            Derived().preparedCloze = std::make_shared<ClozeData>(mHTMLText, defaultRun, ClozeData::Unshuffled());
        return;
    }
    CodedText();
    if (printable)
        TextSubset(defaultRun);
}

bool Question::HasCodedText() const
{
    return mDerived && !mDerived->codedText.isNull() && mDerived->codedTextOf == mHTMLText;
}

const QString& Question::CodedText()
{
    DerivedTexts& derived = Derived();
    if (!HasCodedText()) {
        derived.codedTextOf = mHTMLText;
        derived.codedText = XMLForm::Encode(mHTMLText);
    }
    return derived.codedText;
}

bool Question::HasTextSubsetOf(const StyleRun& defaultRun) const
{
    return mDerived && mDerived->textSubset && mDerived->textSubset->html == mHTMLText
        && mDerived->textSubset->defaultRun == defaultRun;
}

const QString& Question::TextSubset(const StyleRun& defaultRun)
{
    std::optional<DerivedTexts::TextSubsetOf>& kept = Derived().textSubset;
    if (!HasTextSubsetOf(defaultRun))
        kept = DerivedTexts::TextSubsetOf{mHTMLText, defaultRun, PrintHTML::QuestionTextSubset(mHTMLText, defaultRun)};
    return kept->subset;
}

void Question::HandleSave(UberWriteable& writer, Quiz& quiz, bool oneQuestionForm)
{
    XMLForm::WriteStartTag(writer, xmlTag(), {}, true);
    if (mMMObjectIndex != -1) {
        if (!oneQuestionForm) {
            XMLForm::WriteRegion(writer, xmlTag_MMObjectIndex(), QString::number(mMMObjectIndex));
        } else {
            const QString file = quiz.GetMediaFileForQuestion(this);
            if (!file.isEmpty())
                XMLForm::WriteRegion(writer, xmlTag_MMObjectPath(), file);
        }
    }
    XMLForm::WriteTextRegion(writer, xmlTag_HowGraded(), mHowGraded);
    XMLForm::WriteTextRegion(writer, xmlTag_QNumText(), quiz.GetQuestionNumberText(mIndex));
    XMLForm::WriteRegion(writer, xmlTag_Question(), GetQuestionTextForFile(quiz));
    mAnswer->HandleSave(writer);
    XMLForm::WriteEndTag(writer, xmlTag());
}

void Question::HandleOpen(const QString& xml, Quiz& quiz, bool acceptMediaPath)
{
    mMMObjectIndex = -1;
    const QString path = acceptMediaPath ? XMLToolbox::GetXMLTagRegion(xml, xmlTag_MMObjectPath()) : QString();
    MultiMediaContainer* container = quiz.mMultiMediaContainer.get();
    if (path.isEmpty()) {
        const QString index = XMLToolbox::GetXMLTagRegion(xml, xmlTag_MMObjectIndex());
        if (!index.isEmpty() && container)
            mMMObjectIndex = container->IncrementObjectIndex(TextNumber::ValInt(index));
    } else {
        // Only a working copy of a quiz open in this run may be taken in by path.
        if (container && TempStorage::IsInLiveStorage(path))
            mMMObjectIndex = container->AddFile(path);
        if (mMMObjectIndex == -1)
            ErrorHandler::ReportError(ErrorHandler::ErrorType::PasteMediaNotCopied);
    }

    mHowGraded = SharedHowGraded(XMLToolbox::XMLDecode(XMLToolbox::GetXMLTagRegion(xml, xmlTag_HowGraded())));
    if (mHowGraded.isEmpty())
        mHowGraded = XMLForm::ReadBool(XMLToolbox::GetXMLTagRegion(xml, xmlTag_GradedByHand())) ? u"HandGrade"_s
                                                                                               : u"AutoGrade"_s;
    mHTMLText = XMLToolbox::XMLDecode(XMLToolbox::GetXMLTagRegion(xml, xmlTag_Question()));

    int position = 0;
    const QString answerTag = XMLToolbox::GetXMLTag(xml, Answer::xmlTag(), position);
    const AnswerType type =
        Answer::GetTypeFromString(XMLToolbox::GetXMLTagParamStr(answerTag, Answer::xmlParam_type(), u"unknown"_s));
    const QString content = XMLToolbox::GetXMLTagRegion(xml, Answer::xmlTag());
    mAnswer = content.isEmpty() ? std::make_shared<Answer>(type) : std::make_shared<Answer>(content, type, *this);
}

QString Question::ToHTML(Quiz& quiz, bool answerKey)
{
    QString html;
    if (const auto media = quiz.GetMediaObjectForQuestion(this);
        media && media->GetType() == Globals::MediaType::JpegImage) {
        qint32 width = 0;
        qint32 height = 0;
        media->GetConstrainedWidthHeight(width, height);
        html += PrintHTML::PictureTag(media->GetSaveFileName(mMMObjectIndex), width, height) + u"<br />"_s
            + AppInfo::EndOfLine();
    }
    html += quiz.GetQuestionNumberText(mIndex);
    if (IsClozeKind(mAnswer->mType))
        RenewClozeData(quiz);
    else
        html += TextSubset(quiz.GetDefaultStyleRun()) + u"<br />"_s + AppInfo::EndOfLine();
    return html + mAnswer->ToHTML(answerKey, quiz.GetDefaultStyleRun()) + u"<br /><br />"_s + AppInfo::EndOfLine();
}

qint32 Question::TI_GetNextMinorIndex(qint32 minorIndex) const
{
    return mAnswer->TI_GetNextMinorIndex(minorIndex);
}

QString Question::TI_GetText(qint32 minorIndex) const
{
    if (minorIndex == 0)
        return GetPlainText();
    return mAnswer->TI_GetText(minorIndex);
}
