#include "model/clozedata.h"

#include "model/clozeblankfield.h"
#include "model/modelrandom.h"
#include "model/modeltext.h"
#include "model/printhtml.h"
#include "model/question.h"
#include "model/xmlform.h"

#include "foundation/appinfo.h"
#include "foundation/globals.h"
#include "foundation/textnumber.h"
#include "markup/styledtext.h"
#include "markup/styledtextextensions.h"
#include "markup/uberwriteable.h"
#include "markup/xmltoolbox.h"

using namespace Qt::StringLiterals;

namespace {
const QChar kBlankMarker = u'~';

// Replaces the first marker at or after position with the text; the position moves past it so
// that markers inside earlier replacements are never taken.
bool ReplaceNextMarker(QString& text, qsizetype& position, const QString& replacement)
{
    const qsizetype found = text.indexOf(kBlankMarker, position);
    if (found < 0)
        return false;
    text.replace(found, 1, replacement);
    position = found + replacement.size();
    return true;
}
} // namespace

ClozeData::ClozeData(const QString& html, const StyleRun& run)
    : ClozeData(html, run, Unshuffled())
{
    ModelRandom::Shuffle(mChoicesShuffled);
}

ClozeData::ClozeData(const QString& html, const StyleRun& run, Unshuffled)
    : mSource(std::make_unique<const Source>(Source{html, run}))
{
    QString source = html;
    source.replace(kBlankMarker, u'-');
    const StyledText styled = StyledTextExtensions::HTMLToStyledText(source, true, run);
    for (const StyleRun& part : styled.Runs()) {
        if (HasClozeBlankStyle(part)) {
            mChoices.push_back(part.mText);
            mHTMLText += kBlankMarker;
        } else {
            mHTMLText += StyledTextExtensions::ToHTML(part, true);
        }
    }
    mHTMLText = StyledTextExtensions::SimplifyHTML(mHTMLText);
    mChoicesShuffled = BankInBlankOrder();
}

ClozeData::ClozeData(const QString& answerContent, Question& question)
{
    HandleOpen(answerContent, question);
}

void ClozeData::Reshuffle()
{
    // The bank's entries are those the reading made, one for each blank; they go back to blank
    // order and are shuffled from there, which draws as a new reading would.
    if (mChoicesShuffled.size() != mChoices.size()) {
        ShuffleChoices();
        return;
    }
    std::vector<MCOptionPtr> inOrder(mChoices.size());
    for (const MCOptionPtr& option : mChoicesShuffled) {
        const qint32 index = option ? option->mIndex : -1;
        if (index < 0 || std::size_t(index) >= inOrder.size() || inOrder[std::size_t(index)]) {
            ShuffleChoices();
            return;
        }
        inOrder[std::size_t(index)] = option;
    }
    ModelRandom::Shuffle(inOrder);
    mChoicesShuffled = std::move(inOrder);
}

bool ClozeData::IsMadeFrom(const QString& html, const StyleRun& run) const
{
    return mSource && mSource->run == run && mSource->html == html;
}

std::vector<MCOptionPtr> ClozeData::BankInBlankOrder() const
{
    std::vector<MCOptionPtr> bank;
    bank.reserve(mChoices.size());
    for (std::size_t k = 0; k < mChoices.size(); ++k)
        bank.push_back(std::make_shared<MCOption>(qint32(k), mChoices[k], true, QString()));
    return bank;
}

void ClozeData::ShuffleChoices()
{
    mChoicesShuffled = BankInBlankOrder();
    ModelRandom::Shuffle(mChoicesShuffled);
}

bool ClozeData::IsValidChoiceIndex(qint32 index) const
{
    return index >= 0 && std::size_t(index) < mChoices.size();
}

void ClozeData::SortChoices()
{
    mChoices.resize(mChoicesShuffled.size());
    for (const MCOptionPtr& option : mChoicesShuffled)
        if (option && IsValidChoiceIndex(option->mIndex))
            mChoices[std::size_t(option->mIndex)] = option->mText;
}

void ClozeData::HandleSave(UberWriteable& writer) const
{
    writer.WriteLine(QString());
    if (mCodedPlainText.isNull())
        mCodedPlainText = XMLForm::Encode(StyledTextExtensions::HTMLToPlainText(mHTMLText));
    XMLForm::WriteRegion(writer, xmlTag_Text(), mCodedPlainText);
    for (const MCOptionPtr& option : mChoicesShuffled)
        XMLForm::WriteTextRegion(writer, xmlTag_Choice(), option->mText,
                                 {{xmlParam_index(), QString::number(option->mIndex)}});
}

void ClozeData::HandleOpen(const QString& answerContent, Question& question)
{
    mSource.reset();
    mCodedPlainText = QString();
    const QString text = XMLToolbox::XMLDecode(XMLToolbox::GetXMLTagRegion(answerContent, xmlTag_Text()));
    mHTMLText = StyledTextExtensions::ConvertToHTMLLineEndings(StyledTextExtensions::HTMLEncode(text));
    mChoices.clear();
    mChoicesShuffled.clear();
    int position = 0;
    for (;;) {
        const QString element = XMLToolbox::GetXMLTagRegion(answerContent, xmlTag_Choice(), position, true);
        if (element.isEmpty())
            break;
        const QString word = XMLToolbox::XMLDecode(XMLToolbox::GetXMLTagRegion(element, xmlTag_Choice()));
        const qint32 index =
            TextNumber::ValInt(XMLToolbox::GetXMLTagParamStr(element, xmlParam_index(), u"-1"_s));
        mChoicesShuffled.push_back(std::make_shared<MCOption>(index, word, true, QString()));
    }
    SortChoices();
    qsizetype markerPosition = 0;
    for (const QString& word : mChoices)
        if (!ReplaceNextMarker(mHTMLText, markerPosition, GetClozeBlankAsHTML(word)))
            break;
    question.SetHTMLText(mHTMLText);
}

QString ClozeData::ToHTML(bool wordBank, bool answerKey, const StyleRun& run) const
{
    QString html = mHTMLText;
    qsizetype position = 0;
    if (answerKey || !wordBank) {
        for (const QString& word : mChoices) {
            const QString blank = answerKey
                ? u"<b><u>"_s + StyledTextExtensions::PlainTextToHTML(word, run) + u"</u></b>"_s
                : PrintHTML::InputTag(ModelText::CharacterCount(word));
            if (!ReplaceNextMarker(html, position, blank))
                break;
        }
        return html + u"<br />"_s + AppInfo::EndOfLine();
    }
    html.replace(kBlankMarker, PrintHTML::InputTag(GetLengthOfLongestChoice()));
    html += u"<br />"_s + AppInfo::EndOfLine() + u"<ul>"_s;
    for (const MCOptionPtr& option : mChoicesShuffled)
        html += u"<li>"_s + StyledTextExtensions::PlainTextToHTML(u"["_s + option->mText + u"]"_s, run) + u"</li>"_s
            + AppInfo::EndOfLine();
    return html + u"</ul>"_s;
}

qint32 ClozeData::GetLengthOfLongestChoice() const
{
    qint32 longest = 0;
    for (const MCOptionPtr& option : mChoicesShuffled)
        longest = std::max(longest, ModelText::CharacterCount(option->mText));
    return longest;
}

QString ClozeData::TI_GetText(qint32 minorIndex) const
{
    Globals::Assert(minorIndex == 1,
                    u"The TextItemMinorIndex for a cloze/fill-in answer question should be 1.  It was "_s
                        + QString::number(minorIndex));
    return StyledTextExtensions::HTMLToPlainText(mHTMLText);
}

bool ClozeData::HasClozeBlankStyle(const StyleRun& run)
{
    return run.mUnderline;
}

bool ClozeData::HasClozeBlankStyle(const ClozeBlankField& field)
{
    return field.SelUnderline();
}

void ClozeData::SetClozeBlankStyle(ClozeBlankField& field)
{
    field.SetSelUnderline(true);
}

QString ClozeData::GetClozeBlankAsHTML(const QString& word)
{
    return u"<u>"_s + StyledTextExtensions::HTMLEncode(word) + u"</u>"_s;
}
