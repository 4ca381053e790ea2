#include "docwindow/webquizpage.h"

#include "foundation/appinfo.h"
#include "markup/safepagebreaktag.h"
#include "markup/styledtextextensions.h"
#include "markup/xmltoolbox.h"
#include "model/quiz.h"
#include "prefs/prefs.h"
#include "prefs/quizsettings.h"

#include <QDate>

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

QString NoPlayerQuiz(Quiz& quiz)
{
    QString html = u"<br />"_s + AppInfo::EndOfLine()
        + u"<style>ul{margin-top:0px;margin-bottom:0px;list-style-type:none;padding-left:20px;}</style>"_s
        + AppInfo::EndOfLine()
        + StyledTextExtensions::ToHTMLWithRelativeOrAbsoluteSize(quiz.ToHTML(false), false);
    html.remove(SafePageBreakTag::Tag());
    return html;
}

} // namespace

QString FillTemplate(const QString& pageTemplate, Quiz& quiz, int publishYear)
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
    page.replace(u"VT_LIVE_NO_FLASH_PUZZLE"_s, NoPlayerQuiz(quiz));
    return page;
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
