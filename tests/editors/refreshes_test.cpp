// Refreshes of a window whose pages of every kind hold texts: marking misspellings again, a
// language, font or preference changed, pages shown and hidden. None is an edit: no question's
// text changes and the history stays empty, whichever question is shown.
#include "tests/editors/editorsfixture.h"

#include "controls/ubereditfield.h"
#include "docwindow/mainwindow.h"
#include "docwindow/recordnavigator.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "platform/systemspellchecker.h"
#include "prefs/quizsettings.h"
#include "spelling/dictionarycore.h"
#include "undo/undostate.h"

#include <QApplication>
#include <QSyntaxHighlighter>
#include <QTextDocument>

#include <functional>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

// Runs a table of refreshes against a quiz with one question of each kind listed here, and
// compares the quiz's texts and the undo list before and after. The questions are added in the
// order of this table, so a row number is also the index to which the navigator moves. Each pair
// of refresh and shown question gets a window of its own. The fonts, word lists and checker
// language that the refreshes change belong to the whole process, so they are put back between
// passes or in TearDown.
const std::pair<AnswerType, QString> kQuestions[] = {
    {AnswerType::Multiple, u"Which sky is teh bluest"_s}, {AnswerType::TrueFalse, u"Water is wett"_s},
    {AnswerType::Short, u"Name teh capital"_s},           {AnswerType::FillIn, u"Fill in teh blank"_s},
    {AnswerType::Cloze, u"Read teh passage"_s},           {AnswerType::Essay, u"Discus it freely"_s},
    {AnswerType::TitleText, u"Chaptr one"_s},
};

// Puts back the process-wide state that the refreshes change, so that later tests in the same run
// start from the usual dictionary, language and font.
class RefreshesTest : public EditorsFixture
{
protected:
    void TearDown() override
    {
        // The word lists are static members: a word left in them would change which words count as
        // misspelled in another test.
        DictionaryCore::mUserDictionary.clear();
        DictionaryCore::mIgnoreWordList.clear();
        SystemSpellChecker::Shared().SetLanguage(u"en_US"_s);
        QApplication::setFont(mApplicationFont);
        EditorsFixture::TearDown();
    }

    // Read while the fixture object is built, before a test body can change the font, so it is the
    // value to return to.
    QFont mApplicationFont = QApplication::font();
};

TEST_F(RefreshesTest, NoRefreshWritesAFieldIntoAQuestion)
{
    struct Refresh
    {
        const char* name;
        std::function<void(MainWindow*)> run;
    };
    const auto reMarkPagesNotShown = [](MainWindow* window) {
        // Qt's own marking again, which the document reports as a change of its contents, in
        // the fields of the pages kept for other kinds.
        for (UberEditField* field : window->findChildren<UberEditField*>()) {
            // The highlighter is a child of the document it marks. isVisibleTo asks whether the
            // field would show if the window did, so it picks out the fields on pages behind the
            // current one even when the window itself is hidden.
            auto* highlighter = field->document()->findChild<QSyntaxHighlighter*>();
            if (highlighter && !field->isVisibleTo(window))
                highlighter->rehighlight();
        }
    };
    const Refresh kRefreshes[] = {
        {"a word learned and forgotten",
         [](MainWindow*) {
             // The two calls cancel out: the word list ends as it began, while the marks of "teh"
             // have had reason to go and come back.
             DictionaryCore::LearnWord(u"teh"_s);
             DictionaryCore::ForgetWord(u"teh"_s);
         }},
        {"a word ignored", [](MainWindow*) { DictionaryCore::IgnoreWord(u"wett"_s); }},
        {"the checker's language changed",
         [](MainWindow*) {
             // A language without a dictionary, then the usual one again, so the marks are taken
             // away and set anew.
             SystemSpellChecker::Shared().SetLanguage(u"zz_ZZ"_s);
             SystemSpellChecker::Shared().SetLanguage(u"en_US"_s);
         }},
        {"the quiz's default font and size changed",
         [](MainWindow* window) {
             QuizSettings* settings = window->GetQuiz()->mQuizSettings.get();
             settings->Set(u"DefaultTextFont"_s, false, u"DejaVu Serif"_s);
             settings->Set(u"DefaultTextSize"_s, false, u"17"_s);
         }},
        {"the application's font changed", [](MainWindow*) { QApplication::setFont(QFont(u"DejaVu Serif"_s, 15)); }},
        {"explanations hidden and shown",
         [](MainWindow* window) {
             window->ShowHideExplanations(false);
             window->ShowHideExplanations(true);
         }},
        {"the views refreshed", [](MainWindow* window) { window->UpdateDataViews(); }},
        {"every page shown in turn, then the question again",
         [](MainWindow* window) {
             // The walk ends on the question it started from, so each page has been filled and
             // left once before the texts are compared.
             const int shown = window->GetCurrentQuestion()->GetIndex();
             for (int i = 0; i < int(std::size(kQuestions)); ++i)
                 window->RecordNavigatorPane()->MoveToAbsolute(i);
             window->RecordNavigatorPane()->MoveToAbsolute(shown);
         }},
        {"pages kept for other kinds marked again by Qt", reMarkPagesNotShown},
    };
    for (const Refresh& refresh : kRefreshes) {
        // Nine refreshes times seven shown questions make 63 windows; the trace names the pair
        // that failed.
        for (int shown = 0; shown < int(std::size(kQuestions)); ++shown) {
            SCOPED_TRACE(testing::Message() << refresh.name << ", showing " << kQuestions[shown].second.toStdString());
            MainWindow* window = NewWindow();
            for (const auto& [type, text] : kQuestions)
                AddQuestions(window, {text}, type);
            window->RecordNavigatorPane()->MoveToAbsolute(shown);
            // Emptied after the set-up, so an entry found below can only come from the refresh.
            window->GetUndoState()->ClearAll();
            const QStringList before = Texts(*window->GetQuiz());

            refresh.run(window);
            // Lets events queued by the refresh arrive before the comparison; a late write into a
            // question would otherwise go unseen.
            QCoreApplication::processEvents();

            EXPECT_EQ(Texts(*window->GetQuiz()), before);
            EXPECT_TRUE(window->GetUndoState()->UndoListEmpty()) << window->GetUndoState()->GetNextUndoText().toStdString();
            window->ClearDirtyFlag();
            window->close();
            // Undone inside the loop as well as in TearDown, because the next pass would otherwise
            // begin with this pass's font and ignored word.
            QApplication::setFont(mApplicationFont);
            DictionaryCore::mIgnoreWordList.clear();
        }
    }
}

} // namespace
