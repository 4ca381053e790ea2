#pragma once

#include <QString>

#include <functional>

class Quiz;

// The page "index.html" of a web quiz, made from the page template by filling its placeholders
// in a fixed order, each at every place it occurs at that step (so text put in by one step is
// seen by the later ones):
// 1. VT_LIVE_QUIZ_TITLE: the quiz's name, XML-encoded;
// 2. VT_LIVE_CREATE_YOUR_OWN_QUIZ_LINK: a link to the product's page when the quiz setting
//    "HypeCreateYourOwnLink" is on, else nothing;
// 3. VT_LIVE_PRODUCT_COMPANY_LINK: the plain line "Made with Veltrane Live, <year>" when the quiz
//    setting "HypeProductCompanyLink" is on, else nothing;
// 4. "vt_live.swf" gets "?version=<program version>" when the preference "ThwartBrowserCaching"
//    is on (its default);
// 5. VT_LIVE_NO_FLASH_PUZZLE: the quiz without answers for browsers without the player, in
//    relative font sizes and without page-break tags.
namespace WebQuizPage {

QString FillTemplate(const QString& pageTemplate, Quiz& quiz, int publishYear);
// Hands the same page to the sink in parts, the quiz question by question, so that the page of
// a large quiz is never held whole; the parts joined are FillTemplate's result.
void WriteFilledTemplate(const QString& pageTemplate, Quiz& quiz, int publishYear,
                         const std::function<void(const QString&)>& sink);

// The current year of the system clock.
int CurrentYear();

// Fixed texts of the page.
QString ProductName();
QString ProductPageAddress();

} // namespace WebQuizPage
