#include "docwindow/webquizpage.h"

#include "foundation/appinfo.h"
#include "markup/safepagebreaktag.h"
#include "markup/styledtextextensions.h"
#include "markup/xmltoolbox.h"
#include "model/quiz.h"
#include "prefs/prefs.h"
#include "prefs/quizsettings.h"

#include <QDate>

#include <cstring>

using namespace Qt::StringLiterals;

namespace WebQuizPage {

namespace {

QString CreateYourOwnQuizLink()
{
    return u"<a href=\""_s + ProductPageAddress() + u"\">"_s
        + XMLToolbox::XMLEncode(u"Make Your Own Quizzes"_s) + u"</a>"_s;
}

QString ProductCompanyLine(int publishYear)
{
    QString line = u"Made with VT_LIVE_PRODUCT_NAME, VT_LIVE_PUBLISH_YEAR"_s;
    line.replace(u"VT_LIVE_PRODUCT_NAME"_s, XMLToolbox::TrimAndEncode(ProductName()));
    line.replace(u"VT_LIVE_PUBLISH_YEAR"_s, QString::number(publishYear));
    return line;
}

// QString::remove(tag) for a tag that starts with its only "<": the tags cannot overlap, so only
// the "<" need be looked at.
void RemoveTags(QString& text, const QString& tag)
{
    const auto find = [&text, &tag](qsizetype from) {
        qsizetype at = text.indexOf(u'<', from);
        while (at >= 0 && !QStringView(text).mid(at).startsWith(tag))
            at = text.indexOf(u'<', at + 1);
        return at;
    };
    qsizetype at = find(0);
    if (at < 0)
        return;
    // The text moves down over each tag; what is still to be searched lies after what is kept.
    qsizetype kept = at;
    while (at >= 0) {
        const qsizetype from = at + tag.size();
        at = find(from);
        const qsizetype end = at < 0 ? text.size() : at;
        memmove(text.data() + kept, text.constData() + from, size_t(end - from) * sizeof(QChar));
        kept += end - from;
    }
    text.truncate(kept);
}

// Hands the quiz without answers to the sink in parts. Each question's HTML ends with its
// page-break tag, so a part ends where a tag could neither have begun nor been cut.
void WriteNoPlayerQuiz(Quiz& quiz, const std::function<void(const QString&)>& sink)
{
    sink(u"<br />"_s + AppInfo::EndOfLine()
         + u"<style>ul{margin-top:0px;margin-bottom:0px;list-style-type:none;padding-left:20px;}</style>"_s
         + AppInfo::EndOfLine());
    const QString pageBreak = SafePageBreakTag::Tag();
    StyledTextExtensions::SizeConverter sizes(false);
    QString part;
    const auto send = [&] {
        RemoveTags(part, pageBreak);
        sink(part);
        // Emptied, not freed: the next question's HTML goes into the same room.
        part.resize(0);
    };
    quiz.ToHTMLPieces(false, [&](const QString& piece) {
        sizes.Add(piece, part);
        send();
    });
    sizes.Finish(part);
    send();
}

} // namespace

QString FillTemplate(const QString& pageTemplate, Quiz& quiz, int publishYear)
{
    QString page;
    WriteFilledTemplate(pageTemplate, quiz, publishYear, [&page](const QString& part) { page += part; });
    return page;
}

void WriteFilledTemplate(const QString& pageTemplate, Quiz& quiz, int publishYear,
                         const std::function<void(const QString&)>& sink)
{
    QString page = pageTemplate;
    page.replace(u"VT_LIVE_QUIZ_TITLE"_s, XMLToolbox::XMLEncode(quiz.mName));
    page.replace(u"VT_LIVE_CREATE_YOUR_OWN_QUIZ_LINK"_s,
                 quiz.mQuizSettings->GetBool(u"HypeCreateYourOwnLink"_s, false) ? CreateYourOwnQuizLink()
                                                                                : QString());
    page.replace(u"VT_LIVE_PRODUCT_COMPANY_LINK"_s,
                 quiz.mQuizSettings->GetBool(u"HypeProductCompanyLink"_s, false) ? ProductCompanyLine(publishYear)
                                                                                 : QString());
    if (Prefs::GetBool(u"ThwartBrowserCaching"_s, true))
        page.replace(u"vt_live.swf"_s, u"vt_live.swf?version="_s + AppInfo::Version());
    // The quiz is rendered once, also for a page without its place, and written at every place.
    const QStringList around = page.split(u"VT_LIVE_NO_FLASH_PUZZLE"_s);
    QString again;
    sink(around.first());
    WriteNoPlayerQuiz(quiz, [&](const QString& part) {
        if (around.size() > 1)
            sink(part);
        if (around.size() > 2)
            again += part;
    });
    for (qsizetype i = 1; i < around.size(); ++i) {
        if (i > 1)
            sink(again);
        sink(around.at(i));
    }
}

int CurrentYear()
{
    return QDate::currentDate().year();
}

QString ProductName()
{
    return u"Veltrane Live"_s;
}

QString ProductPageAddress()
{
    return u"https://veltrane.example/"_s;
}

} // namespace WebQuizPage
