#include "model/shortanswerdata.h"

#include "model/answer.h"
#include "model/multiplechoicedata.h"
#include "model/modeltext.h"
#include "model/printhtml.h"
#include "model/xmlform.h"

#include "foundation/appinfo.h"
#include "foundation/globals.h"
#include "markup/styledtextextensions.h"
#include "markup/uberwriteable.h"
#include "markup/xmltoolbox.h"

using namespace Qt::StringLiterals;

ShortAnswerData::ShortAnswerData(const MultipleChoiceData& choices)
    : mText(choices.GetAnswerChoiceText(choices.Get1Answer(), Globals::MCOptionComponent::Text))
{
}

ShortAnswerData::ShortAnswerData(const Answer& answer)
{
    if (const auto choices = answer.GetMultipleChoiceData())
        mText = ShortAnswerData(*choices).mText;
}

ShortAnswerData::ShortAnswerData(const QString& answerContent)
{
    HandleOpen(answerContent);
}

void ShortAnswerData::HandleSave(UberWriteable& writer) const
{
    writer.WriteCoded(mText);
}

void ShortAnswerData::HandleOpen(const QString& answerContent)
{
    mText = XMLToolbox::XMLDecode(answerContent);
}

QString ShortAnswerData::TI_GetText(qint32 minorIndex) const
{
    Globals::Assert(minorIndex == 1,
                    u"The TextItemMinorIndex for a short answer question should be 1.  It was "_s
                        + QString::number(minorIndex));
    return mText;
}

QString ShortAnswerData::ToHTML(const ShortAnswerData* data, bool answerKey, const StyleRun& run)
{
    QString expected = data ? data->mText : QString();
    const qint32 length = ModelText::CharacterCount(expected);
    if (expected.isEmpty())
        expected = u"[left blank]"_s;
    QString html = u"<ul><li>"_s;
    if (answerKey)
        html += u"<b><u>"_s + StyledTextExtensions::PlainTextToHTML(expected, run) + u"</u></b>"_s;
    else
        html += PrintHTML::InputTag(length + 20);
    return html + AppInfo::EndOfLine() + u"</li></ul>"_s;
}
