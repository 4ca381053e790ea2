#include "model/multiplechoicedata.h"

#include "model/answer.h"
#include "model/appquizsettings.h"
#include "model/modelrandom.h"
#include "model/shortanswerdata.h"
#include "model/xmlform.h"

#include "foundation/appinfo.h"
#include "foundation/globals.h"
#include "markup/styledtextextensions.h"
#include "markup/uberwriteable.h"
#include "markup/xmltoolbox.h"
#include "prefs/quizsettings.h"

#include <cmath>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {
const QString kOptionCountKey = u"LastModStateMCOptionCount"_s;
const QString kOrderingKey = u"LastModStateMCOrdering"_s;
} // namespace

MultipleChoiceData::MultipleChoiceData(qint32 optionCount)
{
    if (optionCount == -1)
        optionCount = GetDefaultMCOptionCount();
    for (qint32 i = 0; i < optionCount; ++i)
        AddChoice(i, QString(), false);
    mCorrectAnswers.push_back(0);
    mRandomize = GetDefaultRandomizeProperty();
}

MultipleChoiceData::MultipleChoiceData(bool trueIsCorrect)
{
    AddChoice(0, u"True"_s, false);
    AddChoice(1, u"False"_s, false);
    mCorrectAnswers.push_back(trueIsCorrect ? 0 : 1);
}

MultipleChoiceData::MultipleChoiceData(const ShortAnswerData& shortAnswer) : MultipleChoiceData(qint32(-1))
{
    if (mChoices.empty())
        return;
    const qint32 place = ModelRandom::InRange(0, GetChoiceCount() - 1);
    mChoices[std::size_t(place)]->mText = shortAnswer.mText;
    Set1Answer(place);
}

MultipleChoiceData::MultipleChoiceData(const Answer& answer) : MultipleChoiceData(qint32(-1))
{
    if (const auto shortAnswer = answer.GetShortAnswerData())
        *this = MultipleChoiceData(*shortAnswer);
}

MultipleChoiceData::MultipleChoiceData(const QString& answerContent)
{
    HandleOpen(answerContent);
}

qint32 MultipleChoiceData::Get1Answer() const
{
    return mCorrectAnswers.empty() ? -1 : mCorrectAnswers.front();
}

void MultipleChoiceData::Set1Answer(qint32 index)
{
    if (mCorrectAnswers.empty())
        mCorrectAnswers.push_back(index);
    else
        mCorrectAnswers.front() = index;
}

bool MultipleChoiceData::IsAnswerCorrect(qint32 index) const
{
    return std::find(mCorrectAnswers.begin(), mCorrectAnswers.end(), index) != mCorrectAnswers.end();
}

bool MultipleChoiceData::IsValidIndex(qint32 index) const
{
    return index >= 0 && index < GetChoiceCount();
}

QString MultipleChoiceData::GetAnswerChoiceText(qint32 index, Globals::MCOptionComponent component) const
{
    if (!IsValidIndex(index) || !mChoices[std::size_t(index)])
        return {};
    const MCOption& option = *mChoices[std::size_t(index)];
    switch (component) {
    case Globals::MCOptionComponent::Text:
        return option.mText;
    case Globals::MCOptionComponent::Explanation:
        return option.mExplanation;
    }
    Globals::Assert(false, u"unknown choice component"_s);
    return {};
}

void MultipleChoiceData::SetAnswerChoiceText(qint32 index, Globals::MCOptionComponent component,
                                             const QString& text)
{
    if (component != Globals::MCOptionComponent::Text && component != Globals::MCOptionComponent::Explanation) {
        Globals::Assert(false, u"unknown optionComponent"_s);
        return;
    }
    if (!IsValidIndex(index) || !mChoices[std::size_t(index)])
        return;
    MCOption& option = *mChoices[std::size_t(index)];
    (component == Globals::MCOptionComponent::Text ? option.mText : option.mExplanation) = text;
}

qint32 MultipleChoiceData::GetIntendedIndex(Globals::IsAddRemoveOrChange kind, qint32 index) const
{
    const qint32 last = kind == Globals::IsAddRemoveOrChange::Add ? GetChoiceCount() : GetChoiceCount() - 1;
    return (index < 0 || index > last) ? last : index;
}

qint32 MultipleChoiceData::AddChoice(qint32 position, MCOptionPtr option)
{
    const qint32 place = GetIntendedIndex(Globals::IsAddRemoveOrChange::Add, position);
    if (!option)
        option = std::make_shared<MCOption>();
    if (option->mText.isEmpty())
        option->mText = u"option "_s + IndexToLetter(GetChoiceCount());
    // Every correct entry keeps naming the same option, not only the first.
    for (qint32& correct : mCorrectAnswers)
        if (place <= correct)
            ++correct;
    mChoices.insert(mChoices.begin() + place, option);
    if (option->mIsCorrect)
        Set1Answer(place);
    return place;
}

qint32 MultipleChoiceData::AddChoice(qint32 position, const QString& text, bool isCorrect)
{
    return AddChoice(position, std::make_shared<MCOption>(position, text, isCorrect, QString()));
}

MCOptionPtr MultipleChoiceData::RemoveChoice(qint32 position)
{
    const qint32 place = GetIntendedIndex(Globals::IsAddRemoveOrChange::Remove, position);
    if (place < 0)
        return nullptr;
    const MCOptionPtr& stored = mChoices[std::size_t(place)];
    auto removed = std::make_shared<MCOption>(place, stored ? stored->mText : QString(), IsAnswerCorrect(place),
                                              stored ? stored->mExplanation : QString());
    // The removed option's entries go; later ones move down with their options.
    std::erase(mCorrectAnswers, place);
    for (qint32& correct : mCorrectAnswers)
        if (correct > place)
            --correct;
    mChoices.erase(mChoices.begin() + place);
    return removed;
}

void MultipleChoiceData::ChangeChoice(qint32 index, const MCOption& option)
{
    if (IsValidIndex(index) && mChoices[std::size_t(index)])
        mChoices[std::size_t(index)]->Copy(option);
}

MCOptionPtr MultipleChoiceData::GetMCOption(qint32 index) const
{
    return IsValidIndex(index) ? mChoices[std::size_t(index)] : nullptr;
}

qint32 MultipleChoiceData::GetChoiceCount() const
{
    return qint32(mChoices.size());
}

std::vector<qint32> MultipleChoiceData::GetMCIndexArray() const
{
    std::vector<qint32> order(mChoices.size());
    std::iota(order.begin(), order.end(), 0);
    if (mRandomize) {
        // The order follows from the options, so that a quiz and its answer key printed from the
        // same document list them alike.
        QByteArray key;
        for (const MCOptionPtr& option : mChoices)
            key += (option ? option->mText : QString()).toUtf8() + '\0';
        QRandomGenerator generator = ModelRandom::GeneratorForKey(key);
        ModelRandom::Shuffle(order, generator);
    }
    return order;
}

QString MultipleChoiceData::GetDetailedExplanationCaption(qint32 index) const
{
    QString caption = IsAnswerCorrect(index) ? u"Why is <option> correct?"_s : u"Why is <option> incorrect?"_s;
    const QString quoted = u"\""_s + GetAnswerChoiceText(index, Globals::MCOptionComponent::Text).toLower() + u"\""_s;
    return caption.replace(u"<option>"_s, quoted);
}

QString MultipleChoiceData::IndexToLetter(qint32 index)
{
    return QString(QChar(char16_t(97 + index)));
}

bool MultipleChoiceData::GetDefaultRandomizeProperty()
{
    return AppQuizSettings::Get().GetBool(kOrderingKey, true);
}

void MultipleChoiceData::SetDefaultRandomizeProperty(bool value)
{
    AppQuizSettings::Get().Set(kOrderingKey, false, value);
}

qint32 MultipleChoiceData::GetDefaultMCOptionCount()
{
    return AppQuizSettings::Get().GetInteger(kOptionCountKey, 4);
}

void MultipleChoiceData::SetDefaultMCOptionCount(qint32 count)
{
    AppQuizSettings::Get().Set(kOptionCountKey, false, count);
}

void MultipleChoiceData::HandleSave(UberWriteable& writer) const
{
    writer.WriteLine(QString());
    for (qint32 i = 0; i < GetChoiceCount(); ++i) {
        const MCOptionPtr& option = mChoices[std::size_t(i)];
        XMLForm::WriteTextRegion(writer, xmlTag_Choice(), option ? option->mText : QString(),
                                 {{xmlParam_isCorrect(), XMLForm::Bool(IsAnswerCorrect(i))},
                                  {xmlParam_explanation(), XMLForm::Encode(option ? option->mExplanation : QString())}});
    }
    if (mRandomize)
        XMLForm::WriteRegion(writer, xmlTag_Randomize(), XMLForm::Bool(true));
}

void MultipleChoiceData::HandleOpen(const QString& answerContent)
{
    mChoices.clear();
    mCorrectAnswers.clear();
    int position = 0;
    for (;;) {
        const QString element = XMLToolbox::GetXMLTagRegion(answerContent, xmlTag_Choice(), position, true);
        if (element.isEmpty())
            break;
        auto option = std::make_shared<MCOption>();
        option->mText = XMLToolbox::XMLDecode(XMLToolbox::GetXMLTagRegion(element, xmlTag_Choice()));
        option->mExplanation =
            XMLToolbox::XMLDecode(XMLToolbox::GetXMLTagParamStr(element, xmlParam_explanation(), QString()));
        option->mIsCorrect = XMLForm::ReadBool(XMLToolbox::GetXMLTagParamStr(element, xmlParam_isCorrect(), QString()));
        mChoices.push_back(option);
        if (option->mIsCorrect)
            mCorrectAnswers.push_back(GetChoiceCount() - 1);
    }
    mRandomize = XMLForm::ReadBool(XMLToolbox::GetXMLTagRegion(answerContent, xmlTag_Randomize()));
}

QString MultipleChoiceData::GetChoiceLetterText(qint32 index) const
{
    return IndexToLetter(index) + u". "_s;
}

QString MultipleChoiceData::GetChoiceBoxText(qint32 index, bool answerKey) const
{
    return (answerKey && IsAnswerCorrect(index)) ? u"[x] "_s : u"[   ] "_s;
}

QString MultipleChoiceData::ToHTML(bool answerKey, const StyleRun& run) const
{
    QString html = u"<ul>"_s;
    for (const qint32 i : GetMCIndexArray()) {
        QString choice = mRandomize ? QString() : GetChoiceLetterText(i);
        if (const MCOptionPtr& option = mChoices[std::size_t(i)])
            choice += option->mText;
        // A printed line takes the direction of its first strong character: a mark gives a
        // right-to-left choice its own where the key's "x" would turn it left to right. No other box
        // turns it, and a browser, which lays every item out left to right, would show a marked
        // choice's box after its text.
        const QString box = GetChoiceBoxText(i, answerKey);
        const bool turned = choice.isRightToLeft() && !QString(box + choice).isRightToLeft();
        const QString direction = turned ? u"\u200F"_s : QString();
        html += u"<li>";
        html += StyledTextExtensions::PlainTextToHTML(direction + box + choice, run);
        html += u"</li>";
        html += AppInfo::EndOfLine();
    }
    html += u"</ul>";
    return html;
}

qint32 MultipleChoiceData::TI_GetNextMinorIndex(qint32 minorIndex) const
{
    return minorIndex < 2 * GetChoiceCount() ? minorIndex + 1 : -1;
}

QString MultipleChoiceData::TI_GetText(qint32 minorIndex) const
{
    qint32 option = 0;
    qint32 part = 0;
    GetChoiceIndexFromMinorIndex(minorIndex, option, part);
    return GetAnswerChoiceText(option, part == 0 ? Globals::MCOptionComponent::Text
                                                 : Globals::MCOptionComponent::Explanation);
}

void MultipleChoiceData::GetChoiceIndexFromMinorIndex(qint32 minorIndex, qint32& option, qint32& part)
{
    option = qint32(std::trunc((double(minorIndex) - 1.0) / 2.0));
    part = (minorIndex - 1) % 2;
}
