/*
 * Builds the document windows that the spelling tests work on and reads back what their fields and
 * quizzes hold. Questions go in through AddQuestions; where a kind needs answer data, it is set on
 * the current question straight afterwards, so that order must be kept. The readers take either
 * kind of editor field, or turn the quiz's HTML into plain text, so that tests can compare words
 * without markup.
 */
#include "tests/spellcheck/spellcheckfixture.h"

#include "app/splash.h"
#include "controls/ubereditfield.h"
#include "docwindow/mainwindow.h"
#include "model/answer.h"
#include "model/modeltypes.h"
#include "markup/styledtextextensions.h"
#include "model/question.h"
#include "model/quiz.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

void SpellcheckFixture::SetUp()
{
    DocWindowFixture::SetUp();
    // The start-up splash is modal and would keep the keys from the windows.
    Splash()->close();
}

MainWindow* SpellcheckFixture::EveryKindWindow()
{
    MainWindow* window = NewWindow();
    window->ShowHideExplanations(true);
    // The character outside the Basic Multilingual Plane takes two QChars, so the position of
    // "yess" differs from a count of visible characters.
    AddQuestions(window, {u"Is teh &quot;sky&quot; blue?<br>Say \U0001D11E yess"_s}, AnswerType::Multiple);
    // The first option has a mistake in its text and another in its explanation; the second is
    // correct and has no explanation set.
    auto choices = std::make_shared<MultipleChoiceData>(2);
    choices->SetAnswerChoiceText(0, Globals::MCOptionComponent::Text, u"Yes teh sky"_s);
    choices->SetAnswerChoiceText(0, Globals::MCOptionComponent::Explanation, u"Becuase of air"_s);
    choices->SetAnswerChoiceText(1, Globals::MCOptionComponent::Text, u"No"_s);
    // Reaches the question just added only because it is the current one; after the next
    // AddQuestions the data would land on another question.
    window->GetCurrentQuestion()->mAnswer->SetMultipleChoiceData(choices);
    AddQuestions(window, {u"Water is wett"_s}, AnswerType::TrueFalse);
    AddQuestions(window, {u"Capitol of France?"_s}, AnswerType::Short);
    auto expected = std::make_shared<ShortAnswerData>();
    expected->mText = u"Parris"_s;
    window->GetCurrentQuestion()->mAnswer->SetShortAnswerData(expected);
    AddQuestions(window, {u"Fill teh blank"_s}, AnswerType::FillIn);
    AddQuestions(window, {u"A clozee passage"_s}, AnswerType::Cloze);
    AddQuestions(window, {u"Discus freely"_s}, AnswerType::Essay);
    // "won", like "Capitol" and "Discus" above, is an English word in the wrong place, which a
    // check against a word list need not report.
    AddQuestions(window, {u"Chapter won"_s}, AnswerType::TitleText);
    // The answer data was set on the model directly, so the views are brought up to date once
    // everything is in.
    window->UpdateDataViews();
    return window;
}

MainWindow* SpellcheckFixture::EssayWindow(const QStringList& htmlTexts)
{
    MainWindow* window = NewWindow();
    AddQuestions(window, htmlTexts, AnswerType::Essay);
    return window;
}

// A null pointer or a widget of another class gives an empty string, as both casts then yield
// null.
QString SpellcheckFixture::FieldText(QWidget* field)
{
    if (auto* edit = qobject_cast<UberEditField*>(field))
        return edit->toPlainText();
    if (auto* cell = qobject_cast<QLineEdit*>(field))
        return cell->text();
    return QString();
}

QString SpellcheckFixture::SelectedText(QWidget* field)
{
    if (auto* edit = qobject_cast<UberEditField*>(field))
        return edit->SelText();
    if (auto* cell = qobject_cast<QLineEdit*>(field))
        return cell->selectedText();
    return QString();
}

QStringList SpellcheckFixture::PlainTexts(MainWindow* window)
{
    QStringList texts;
    for (const QString& html : Texts(*window->GetQuiz()))
        texts.append(StyledTextExtensions::HTMLToPlainText(html));
    return texts;
}
