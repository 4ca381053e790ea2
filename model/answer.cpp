/*
 * Holds the answer to a question and passes opening, saving, HTML and indexed text on to the data
 * object that fits its type. Multiple choice, true/false, short and cloze data sit in separate
 * pointers, so a change of type leaves the others in place. The first two are made on demand,
 * while short and cloze data may be null and are checked where used. mEmpty stays set until a
 * setter has stored data, and tells the conversion that there is nothing to build from.
 */
#include "model/answer.h"

#include "model/xmlform.h"

#include "foundation/appinfo.h"
#include "foundation/globals.h"
#include "markup/uberwriteable.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {
// The type strings, in the order the document names were introduced.
const std::array<std::pair<QString, AnswerType>, 8>& TypeStrings()
{
    // Built on the first call. The one table serves both directions, so the strings read and
    // written stay the same.
    static const std::array<std::pair<QString, AnswerType>, 8> table{{
        {u"multiple"_s, AnswerType::Multiple},
        {u"short"_s, AnswerType::Short},
        {u"fillin"_s, AnswerType::FillIn},
        {u"cloze"_s, AnswerType::Cloze},
        {u"trueFalse"_s, AnswerType::TrueFalse},
        {u"essay"_s, AnswerType::Essay},
        {u"text"_s, AnswerType::TitleText},
        {u"none"_s, AnswerType::None},
    }};
    return table;
}

QString UnknownTypeMessage(AnswerType type)
{
    return u"Unknown AnswerType "_s + QString::number(qint32(type));
}
} // namespace

Answer::Answer(AnswerType type)
    : mType(type)
{
}

// Delegating first gives the members their starting values; HandleOpen then sets the type and
// fills the data.
Answer::Answer(const QString& answerContent, AnswerType type, Question& question) : Answer(AnswerType::None)
{
    HandleOpen(answerContent, type, question);
}

// Creates the data even on a const answer, so saving and HTML need no null check. Data made this
// way does not clear mEmpty.
MultipleChoiceDataPtr Answer::GetMultipleChoiceData() const
{
    if (!mMultipleChoiceData)
        mMultipleChoiceData = std::make_shared<MultipleChoiceData>(qint32(-1));
    return mMultipleChoiceData;
}

MultipleChoiceDataPtr Answer::GetTrueFalseData() const
{
    if (!mTrueFalseData)
        mTrueFalseData = std::make_shared<MultipleChoiceData>(true);
    return mTrueFalseData;
}

// The current type picks the pointer to fill, so mType must be set before the call, as HandleOpen
// does. With another type the assertion is reached and the data is not stored.
void Answer::SetMultipleChoiceData(MultipleChoiceDataPtr data)
{
    mEmpty = false;
    if (mType == AnswerType::Multiple)
        mMultipleChoiceData = std::move(data);
    else if (mType == AnswerType::TrueFalse)
        mTrueFalseData = std::move(data);
    else
        Globals::Assert(false, u"Unknown MultipleChoice Type Question"_s);
}

void Answer::SetShortAnswerData(ShortAnswerDataPtr data)
{
    mShortAnswerData = std::move(data);
    mEmpty = false;
}

void Answer::SetClozeData(ClozeDataPtr data)
{
    mClozeData = std::move(data);
    mEmpty = false;
}

// The type changes even when the answer is empty. Only a change to Short builds data, and only
// when there is none: going from Multiple to Short, back, and to Short again keeps the first short
// data.
void Answer::ConvertAnswerData(AnswerType newType)
{
    mType = newType;
    if (mEmpty)
        return;
    switch (newType) {
    case AnswerType::Short:
        if (!mShortAnswerData)
            SetShortAnswerData(std::make_shared<ShortAnswerData>(*this));
        return;
    case AnswerType::Multiple:
    case AnswerType::TrueFalse:
    case AnswerType::FillIn:
    case AnswerType::Cloze:
    case AnswerType::Essay:
    case AnswerType::TitleText:
    case AnswerType::None:
        return;
    }
    // Reached only by a value outside the listed ones. The switch has no default, so a compiler
    // can warn when a new enumerator is not handled.
    Globals::Assert(false, UnknownTypeMessage(newType));
}

// The comparison is case-sensitive: "trueFalse" is found, while "truefalse" gives None, as does a
// string not in the table.
AnswerType Answer::GetTypeFromString(const QString& typeString)
{
    for (const auto& [name, type] : TypeStrings())
        if (name == typeString)
            return type;
    return AnswerType::None;
}

QString Answer::GetStringFromType(AnswerType type)
{
    for (const auto& [name, kind] : TypeStrings())
        if (kind == type)
            return name;
    // Not in the table, so reading this string back gives None.
    return u"unknown"_s;
}

// The type is set first because SetMultipleChoiceData depends on it. Essay, title text and none
// ignore the content and leave the answer marked empty.
void Answer::HandleOpen(const QString& answerContent, AnswerType type, Question& question)
{
    mType = type;
    switch (type) {
    case AnswerType::Multiple:
    case AnswerType::TrueFalse:
        SetMultipleChoiceData(std::make_shared<MultipleChoiceData>(answerContent));
        break;
    case AnswerType::Short:
        SetShortAnswerData(std::make_shared<ShortAnswerData>(answerContent));
        break;
    case AnswerType::FillIn:
    case AnswerType::Cloze:
        SetClozeData(std::make_shared<ClozeData>(answerContent, question));
        break;
    default:
        break;
    }
}

// Both tags are written whatever the data, so a short answer without data is saved as an element
// holding only its type. Multiple choice and true/false write default data in that case.
void Answer::HandleSave(UberWriteable& writer) const
{
    XMLForm::WriteStartTag(writer, xmlTag(), {{xmlParam_type(), GetStringFromType(mType)}}, false);
    switch (mType) {
    case AnswerType::Multiple:
        GetMultipleChoiceData()->HandleSave(writer);
        break;
    case AnswerType::TrueFalse:
        GetTrueFalseData()->HandleSave(writer);
        break;
    case AnswerType::Short:
        if (mShortAnswerData)
            mShortAnswerData->HandleSave(writer);
        break;
    case AnswerType::FillIn:
    case AnswerType::Cloze:
        if (mClozeData)
            mClozeData->HandleSave(writer);
        break;
    default:
        break;
    }
    XMLForm::WriteEndTag(writer, xmlTag());
}

QString Answer::ToHTML(bool answerKey, const StyleRun& run) const
{
    switch (mType) {
    case AnswerType::Multiple:
        return GetMultipleChoiceData()->ToHTML(answerKey, run);
    case AnswerType::TrueFalse:
        return GetTrueFalseData()->ToHTML(answerKey, run);
    case AnswerType::Short:
        // Called without an object, so a null pointer can be passed for missing data.
        return ShortAnswerData::ToHTML(mShortAnswerData.get(), answerKey, run);
    // Fill-in and cloze share one data object; the first argument tells it which form to write.
    case AnswerType::FillIn:
        return mClozeData ? mClozeData->ToHTML(false, answerKey, run) : QString();
    case AnswerType::Cloze:
        return mClozeData ? mClozeData->ToHTML(true, answerKey, run) : QString();
    case AnswerType::Essay:
        return u"<ul><li><textarea cols=80 rows=10></textarea></li></ul>"_s + AppInfo::EndOfLine();
    default:
        return {};
    }
}

// Gives the index after the one passed in, or -1 when there is none. A short answer goes from 0 to
// 1 and then to -1; multiple choice asks its data.
qint32 Answer::TI_GetNextMinorIndex(qint32 minorIndex) const
{
    switch (mType) {
    case AnswerType::Multiple:
        return GetMultipleChoiceData()->TI_GetNextMinorIndex(minorIndex);
    case AnswerType::Short:
        return minorIndex == 0 ? 1 : -1;
    case AnswerType::FillIn:
    case AnswerType::Cloze:
    case AnswerType::TrueFalse:
    case AnswerType::Essay:
    case AnswerType::TitleText:
    case AnswerType::None:
        return -1;
    }
    Globals::Assert(false, UnknownTypeMessage(mType));
    return -1;
}

// Takes the same index as TI_GetNextMinorIndex. Missing short or cloze data gives an empty string,
// as do the types that hold no indexed text here.
QString Answer::TI_GetText(qint32 minorIndex) const
{
    switch (mType) {
    case AnswerType::Multiple:
        return GetMultipleChoiceData()->TI_GetText(minorIndex);
    case AnswerType::Short:
        return mShortAnswerData ? mShortAnswerData->TI_GetText(minorIndex) : QString();
    case AnswerType::FillIn:
    case AnswerType::Cloze:
        return mClozeData ? mClozeData->TI_GetText(minorIndex) : QString();
    case AnswerType::TrueFalse:
    case AnswerType::Essay:
    case AnswerType::TitleText:
    case AnswerType::None:
        return {};
    }
    Globals::Assert(false, UnknownTypeMessage(mType));
    return {};
}
