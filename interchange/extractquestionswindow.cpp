#include "interchange/extractquestionswindow.h"

#include "app/app.h"
#include "app/documentwindow.h"
#include "controls/actioncancelbuttons.h"
#include "foundation/textnumber.h"
#include "markup/ubermemoryblock.h"
#include "model/answer.h"
#include "model/modelrandom.h"
#include "model/question.h"
#include "model/quiz.h"
#include "undo/actionwindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <numeric>

using namespace Qt::StringLiterals;

ExtractQuestionsWindow::ExtractQuestionsWindow(const QList<DocumentWindow*>& windows, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(u"Make a New Quiz"_s);
    setFixedSize(447, 126);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    CreateControls();
    for (DocumentWindow* window : windows) {
        mQuizMenu->addItem(window->GetCoreWindowName());
        mQuizzes.push_back(window->GetQuiz());
    }
    connect(mQuizMenu, &QComboBox::currentIndexChanged, this, &ExtractQuestionsWindow::QuizMenu_Change);
    if (!mQuizzes.empty())
        QuizMenu_Change(0);
}

void ExtractQuestionsWindow::CreateControls()
{
    auto* staticText1 = new QLabel(u"Randomly choose questions from:"_s, this);
    staticText1->setGeometry(20, 14, 222, 20);
    staticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mQuizMenu = new QComboBox(this);
    mQuizMenu->setGeometry(248, 13, 179, 22);

    auto* staticText2 = new QLabel(u"New quiz question count:"_s, this);
    staticText2->setGeometry(20, 45, 222, 20);
    staticText2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mExtractCountField = new QLineEdit(this);
    mExtractCountField->setGeometry(248, 43, 48, 22);

    mActionCancelButtons1 = new ActionCancelButtons(this);
    mActionCancelButtons1->setGeometry(-3, 76, 450, 50);
    mActionCancelButtons1->ActionButton()->setText(u"New Quiz"_s);

    // The count is what the teacher changes most: it takes the keys first.
    setTabOrder(mExtractCountField, mQuizMenu);
    mExtractCountField->setFocus();
    connect(mActionCancelButtons1, &ActionCancelButtons::ActionButtonPressed, this,
            &ExtractQuestionsWindow::ActionCancelButtons1_ActionButtonPressed);
    connect(mActionCancelButtons1, &ActionCancelButtons::CancelButtonPressed, this, &QDialog::reject);
}

void ExtractQuestionsWindow::QuizMenu_Change(int row)
{
    mQuiz = row >= 0 && row < int(mQuizzes.size()) ? mQuizzes[std::size_t(row)] : nullptr;
    if (!mQuiz)
        return;
    mExtractCountField->setText(QString::number(mQuiz->GetQuestionCount()));
    mExtractCountField->selectAll();
}

void ExtractQuestionsWindow::ActionCancelButtons1_ActionButtonPressed()
{
    // Without a source quiz there is nothing to draw from: the dialog only closes.
    if (mQuiz)
        MakeNewQuiz();
    accept();
}

void ExtractQuestionsWindow::MakeNewQuiz()
{
    const int count = mQuiz->GetQuestionCount();
    std::vector<int> order(std::size_t(count), 0);
    std::iota(order.begin(), order.end(), 0);
    ModelRandom::Shuffle(order);
    const int wanted = std::clamp(TextNumber::ValInt(mExtractCountField->text()), 0, count);

    DocumentWindow* window = App().HandleNew();
    Quiz& quiz = *window->GetQuiz();
    for (int i = 0; i < wanted; ++i) {
        const QuestionPtr source = mQuiz->GetQuestionAtIndex(order[std::size_t(i)]);
        // The clipboard's form names the media file by its path, so the copy brings it along.
        UberMemoryBlock buffer(TextEncoding::UTF8);
        source->HandleSave(buffer, *mQuiz, true);
        auto copy = std::make_shared<Question>(buffer.ToString(), quiz);
        quiz.AddQuestion(copy, copy->mAnswer ? copy->mAnswer->mType : Globals::AnswerType::None);
    }
    window->GetActionWindow()->UpdateDataViews();
    window->GetActionWindow()->NavigatorUpdateEnabledState();
    window->SetDirtyFlag();
}
