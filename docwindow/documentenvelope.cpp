/*
 * Writes a document's outer XML around the quiz body and reads the page setup back from it.
 * HandleSaveCore encodes the printer setup as base64 lines with the margins beside it, and
 * ReadPageSetup undoes exactly that. When ReadPageSetup declines a text, KeptPageSetup cuts out
 * the same elements unread, and a later HandleSaveCore writes them back through the source's
 * GetKeptPageSetup.
 */
#include "docwindow/documentenvelope.h"

#include "docwindow/printersetupstring.h"
#include "docwindow/savesource.h"

#include "app/app.h"
#include "foundation/appinfo.h"
#include "foundation/pagesetup.h"
#include "foundation/textnumber.h"
#include "markup/uberwriteable.h"
#include "markup/xmltoolbox.h"
#include "model/quiz.h"

#include <QPrinter>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace DocumentEnvelope {

namespace {

constexpr int kSuggestedVTLVersion = 10;
constexpr qsizetype kBase64LineLength = 76;
// Far beyond any paper; keeps the rounding of absurd values defined.
constexpr double kLargestMargin = 1.0e6;

// Puts line breaks between the lines only, none at the end: 60 bytes make 80 characters, so one
// line of 76 and one of 4. No bytes give an empty text.
QString Base64Lines(const QByteArray& bytes)
{
    const QByteArray base64 = bytes.toBase64();
    QString text;
    text.reserve(base64.size() + base64.size() / kBase64LineLength + 1);
    for (qsizetype at = 0; at < base64.size(); at += kBase64LineLength) {
        if (at > 0)
            text += AppInfo::EndOfLine();
        text += QString::fromLatin1(base64.mid(at, kBase64LineLength));
    }
    return text;
}

void WritePageSetup(UberWriteable& writer, QPrinter& printerSetup, const PageSetup& pageSetup)
{
    // The platform written with the content is what ReadPageSetup compares before it tries to
    // decode anything.
    const QString content = XMLToolbox::XMLEncodeStrict(Base64Lines(PrinterSetupString::Get(printerSetup)));
    writer.WriteLine(XMLToolbox::MakeXMLTagRegion(xmlTag_PageSetupString(), content,
                                                  xmlParam_platform(), App::GetPlatformString()));
    writer.WriteLine(XMLToolbox::MakeXMLEmptyTag(
        xmlTag_MarginPoints(), xmlParam_top(), pageSetup.TopMargin(), xmlParam_left(), pageSetup.LeftMargin(),
        xmlParam_right(), pageSetup.RightMargin(), xmlParam_bottom(), pageSetup.BottomMargin()));
}

// The attribute as whole points: its leading number rounded, 0 for none, never below 0.
int MarginValue(const QString& tag, const QString& name, const QString& defaultText)
{
    const double value = TextNumber::Val(XMLToolbox::GetXMLTagParamStr(tag, name, defaultText));
    // Tested before the clamp, which would pass a NaN on to lround and turn infinity into the
    // largest margin instead of 0.
    if (!std::isfinite(value))
        return 0;
    // 12.6 becomes 13 and -5 becomes 0.
    return int(std::lround(std::clamp(value, 0.0, kLargestMargin)));
}

// Takes all four margins or none. On a page 612 wide, left 300 and right 250 leave 62, less than
// 72, so top and bottom are dropped as well and the page setup keeps the margins it had.
void ApplyMarginPoints(const QString& tag, PageSetup& pageSetup)
{
    const int top = MarginValue(tag, xmlParam_top(), u"18"_s);
    const int left = MarginValue(tag, xmlParam_left(), u"18"_s);
    const int bottom = MarginValue(tag, xmlParam_bottom(), u"40"_s);
    const int right = MarginValue(tag, xmlParam_right(), u"18"_s);
    // The upper bound in MarginValue also keeps these subtractions within the range of int.
    if (pageSetup.PageWidth() - left - right < kMinimumPrintablePoints
        || pageSetup.PageHeight() - top - bottom < kMinimumPrintablePoints)
        return;
    pageSetup.SetTopMargin(top);
    pageSetup.SetLeftMargin(left);
    pageSetup.SetBottomMargin(bottom);
    pageSetup.SetRightMargin(right);
}

} // namespace

void HandleSaveCore(UberWriteable& writer, const QString& rootName, SaveSource& source)
{
    writer.WriteLine(u"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>"_s);
    writer.WriteLine(XMLToolbox::MakeXMLTag(rootName, App::xmlParam_version(),
                                            XMLToolbox::TrimAndEncode(AppInfo::Version()),
                                            App::xmlParam_suggestedVTLVersion(), kSuggestedVTLVersion));
    if (rootName == ProjectDocumentKind()) {
        // A kept setup wins over the source's printer. It is split at the same line ending that
        // KeptPageSetup joins with. With neither a kept setup nor a printer, the document gets no
        // page setup at all.
        if (const QString kept = source.GetKeptPageSetup(); !kept.isEmpty()) {
            for (const QString& line : kept.split(AppInfo::EndOfLine()))
                writer.WriteLine(line);
        } else if (const std::shared_ptr<QPrinter> printerSetup = source.GetPrinterSetup()) {
            std::shared_ptr<PageSetup> pageSetup = source.GetPageSetup();
            // A window keeps both together; without its page setup the printer's own margins stand.
            if (!pageSetup)
                pageSetup = std::make_shared<PageSetup>(printerSetup->pageLayout());
            WritePageSetup(writer, *printerSetup, *pageSetup);
        }
    }
    // Without a quiz the document is still well formed, with the end tag following directly.
    if (Quiz* quiz = source.GetQuiz())
        quiz->HandleSave(writer);
    writer.WriteLine(XMLToolbox::MakeXMLEndTag(rootName));
}

bool ReadPageSetup(const QString& text, std::shared_ptr<QPrinter>& printerSetup,
                   std::shared_ptr<PageSetup>& pageSetup)
{
    const QString setupTag = XMLToolbox::GetXMLTag(text, xmlTag_PageSetupString());
    if (XMLToolbox::GetXMLTagParamStr(setupTag, xmlParam_platform(), QString()) != App::GetPlatformString())
        return false;
    const QString content = XMLToolbox::GetXMLTagRegion(text, xmlTag_PageSetupString());
    if (content.isEmpty())
        return false;
    QByteArray base64 = XMLToolbox::XMLDecode(content).toLatin1();
    // Base64Lines put line breaks into the content, and the strict decoding below fails on any
    // character outside the base64 alphabet, so white space has to go first.
    base64.removeIf([](char c) { return c == '\n' || c == '\r' || c == ' ' || c == '\t'; });
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    auto newPrinterSetup = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (!PrinterSetupString::Set(*newPrinterSetup, *decoded))
        return false;
    // Starts from the margins in the decoded printer setup; they stand when the text has no
    // MarginPoints or when ApplyMarginPoints rejects them.
    auto newPageSetup = std::make_shared<PageSetup>(newPrinterSetup->pageLayout());
    const QString marginsTag = XMLToolbox::GetXMLTag(text, xmlTag_MarginPoints());
    if (!marginsTag.isEmpty())
        ApplyMarginPoints(marginsTag, *newPageSetup);
    // The outputs are assigned only here, after the last step that can fail, so the caller never
    // gets a new printer with an old page setup.
    printerSetup = std::move(newPrinterSetup);
    pageSetup = std::move(newPageSetup);
    return true;
}

QString KeptPageSetup(const QString& text)
{
    int position = 0;
    QStringList lines;
    if (const QString setup = XMLToolbox::GetXMLTagRegion(text, xmlTag_PageSetupString(), position, true);
        !setup.isEmpty())
        lines.append(setup);
    // The tag text comes without its opening bracket, which is put back so that the line can be
    // written out as it is. Either element may be missing; the other is then kept alone.
    if (const QString margins = XMLToolbox::GetXMLTag(text, xmlTag_MarginPoints()); !margins.isEmpty())
        lines.append(u'<' + margins);
    return lines.join(AppInfo::EndOfLine());
}

} // namespace DocumentEnvelope
