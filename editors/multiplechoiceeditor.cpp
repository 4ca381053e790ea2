/*
 * Builds the page for a multiple-choice question and ties its controls together. The constructor
 * creates them once at fixed places; later UpdateUI hands the question's choice data to both the
 * choice list and the random toggle, and DataChanged passes a new default font or size on to the
 * question text and the list's cells. Tab leads from the question text into the list, and the
 * list's FocusNext and FocusPrevious signals lead back to the text or on to the next question. The
 * plus and minus buttons leave the change itself to the list.
 */
#include "editors/multiplechoiceeditor.h"

#include "controls/anchoring.h"
#include "controls/howgradedpopupmenu.h"
#include "controls/loadmultimediabutton.h"
#include "controls/questiontexteditfield.h"
#include "controls/randomtoggler.h"
#include "controls/uberbevelbutton.h"
#include "docwindow/editorhost.h"
#include "editors/multiplechoicelist.h"
#include "editors/optionswindow.h"
#include "model/answer.h"
#include "model/modeltypes.h"
#include "model/multiplechoicedata.h"
#include "model/question.h"

#include <QKeyEvent>
#include <QLabel>

#include <algorithm>

using namespace Qt::StringLiterals;
using Globals::IsAddRemoveOrChange;

namespace {

constexpr int kSmallestRowHeight = 16;

} // namespace

MultipleChoiceEditor::MultipleChoiceEditor(QWidget* parent)
    : QuestionEditor(parent)
{
    // The places in CreateControls are measured against this size and must change with it: the
    // question text starts at 12 and is 276 wide, which leaves the same margin of 12 at the right
    // of 300.
    resize(300, 270);
    CreateControls();
}

void MultipleChoiceEditor::CreateControls()
{
    Anchoring& anchoring = Anchoring::Of(this);
    using E = Anchoring::Edge;

    // Creation order is the tab order.
    mRTButton = new RandomToggler(this);
    mRTButton->setGeometry(73, 117, 22, 22);
    anchoring.Lock(mRTButton, E::Left | E::Top);

    mStaticText1 = new QLabel(u"Question:"_s, this);
    mStaticText1->setGeometry(12, 6, 100, 20);
    anchoring.Lock(mStaticText1, E::Left | E::Top);

    mQuestionTextEdit = new QuestionTextEditField(this);
    mQuestionTextEdit->setGeometry(12, 31, 276, 80);
    mQuestionTextEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    anchoring.Lock(mQuestionTextEdit, E::Left | E::Right);
    // A filter runs before the field's own event handling, so the modifiers of a key press are
    // stored before the field works on that key.
    mQuestionTextEdit->installEventFilter(this);
    connect(mQuestionTextEdit, &UberEditField::KeyDown, this, [this](const QString& key, bool* handled) {
        if (QuestionTextEdit_KeyDown(key))
            *handled = true;
    });

    mMCList = new MultipleChoiceList(this);
    mMCList->setGeometry(12, 142, 276, 85);
    anchoring.Lock(mMCList, E::Left | E::Top | E::Right | E::Bottom);
    connect(mMCList, &MultipleChoiceList::FocusNext, this, [this](bool goOn) { MCList_FocusNext(goOn); });
    connect(mMCList, &MultipleChoiceList::FocusPrevious, this, [this] { MCList_FocusPrevious(); });

    QFont buttonFont(u"Verdana"_s, 12);
    buttonFont.setBold(true);
    // The position in this table is the button's meaning: AddRemoveChoiceBtn_Action takes 0 as
    // adding and anything else as removing.
    const struct { const char16_t* caption; const char16_t* tip; int left; } buttons[] = {
        {u"+", u"Insert Choice", 12}, {u"-", u"Remove Choice", 39}};
    for (int index = 0; index < 2; ++index) {
        auto* button = new UberBevelButton(this);
        button->setText(QString::fromUtf16(buttons[index].caption));
        button->setToolTip(QString::fromUtf16(buttons[index].tip));
        button->setFont(buttonFont);
        // A click leaves the keys where they are, even in an open cell of the list, which
        // AddOrRemoveCurrentChoice then closes itself.
        button->setFocusPolicy(Qt::NoFocus);
        button->setGeometry(buttons[index].left, 238, 22, 22);
        anchoring.Lock(button, E::Bottom);
        connect(button, &UberBevelButton::Action, this, [this, index] { AddRemoveChoiceBtn_Action(index); });
        mAddRemoveChoiceBtn[index] = button;
    }

    mStaticText2 = new QLabel(u"Answers:"_s, this);
    mStaticText2->setGeometry(12, 117, 61, 20);
    anchoring.Lock(mStaticText2, E::Left | E::Top);

    mOptionsButton = NewOptionsButton(this, QRect(314, 238, 83, 22));
    anchoring.Lock(mOptionsButton, E::Right | E::Bottom);
    connect(mOptionsButton, &UberBevelButton::Action, this, [this] { OptionsButton_Action(); });

    mMultimediaButton = new LoadMultimediaButton(this);
    mMultimediaButton->setGeometry(266, 5, 22, 22);
    anchoring.Lock(mMultimediaButton, E::Right);

    mHowGradedPop = new HowGradedPopupMenu(true, this);
    mHowGradedPop->setGeometry(114, 238, 174, 22);
    anchoring.Lock(mHowGradedPop, E::Right | E::Bottom);
}

void MultipleChoiceEditor::Event_Open()
{
    // The list's Event_Open sets the standard row height, so after the base class it would undo
    // the height that belongs to the quiz's text size.
    mMCList->Event_Open();
    QuestionEditor::Event_Open();
}

void MultipleChoiceEditor::DataChanged(Data* sender, const QString& key, const QVariant&, const QVariant& newValue)
{
    const DefaultTextChange change = ReadDefaultTextChange(sender, key, newValue);
    ApplyDefaultTextChange(mQuestionTextEdit, change);
    if (change.font)
        mMCList->SetCellTextFont(*change.font);
    if (change.size) {
        mMCList->SetCellTextSize(*change.size);
        // Rows are half as high again as the text, in whole numbers: size 12 gives 18, while size
        // 10 gives 15 and is raised to 16. The scroll bar is adjusted afterwards because the
        // height decides how many rows fit.
        mMCList->SetDefaultRowHeight(std::max(*change.size * 3 / 2, kSmallestRowHeight));
        mMCList->AdjustVScrollbarVisibility();
    }
}

UberEditField* MultipleChoiceEditor::GetFieldWithMinorIndex(int minorIndex)
{
    return minorIndex == 0 ? mQuestionTextEdit : nullptr;
}

QLineEdit* MultipleChoiceEditor::GetCellEditorWithMinorIndex(int minorIndex)
{
    if (minorIndex < 1)
        return nullptr;
    qint32 choice = 0;
    qint32 component = 0;
    MultipleChoiceData::GetChoiceIndexFromMinorIndex(minorIndex, choice, component);
    // Column 0 of the list holds the correct mark, so a component lies one column further right: 0
    // in column 1 and 1 in column 2. The check below turns the latter away while explanations are
    // hidden.
    const int column = component + 1;
    if (!mMCList->AreRowAndColumnValid(choice, column))
        return nullptr;
    mMCList->EditCell(choice, column);
    return mMCList->ActiveCellEditor();
}

void MultipleChoiceEditor::ResetFocus()
{
    FocusIfShown(mQuestionTextEdit);
}

void MultipleChoiceEditor::UpdateUI(const std::shared_ptr<Question>& question)
{
    mMultimediaButton->UpdateButtonImage();
    mHowGradedPop->UpdateUI();
    ShowQuestionText(mQuestionTextEdit, question);
    // A missing question, a missing answer and an answer without multiple-choice data all count as
    // no data; list and toggle are then both reset, so neither keeps the previous question's
    // choices.
    const MultipleChoiceDataPtr data =
        question && question->mAnswer ? question->mAnswer->GetMultipleChoiceData() : MultipleChoiceDataPtr();
    if (data) {
        mMCList->SetMultipleChoiceData(data);
        mRTButton->SetMultipleChoiceData(data);
    } else {
        mMCList->Init();
        mRTButton->Init();
    }
}

void MultipleChoiceEditor::ShowHideExplanations(bool show)
{
    mMCList->ShowHideExplanationColumn(show);
}

bool MultipleChoiceEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mQuestionTextEdit && event->type() == QEvent::KeyPress)
        mQuestionKeyModifiers = static_cast<QKeyEvent*>(event)->modifiers();
    return QuestionEditor::eventFilter(watched, event);
}

bool MultipleChoiceEditor::QuestionTextEdit_KeyDown(const QString& key)
{
    if (key != u"\t"_s)
        return false;
    // The modifiers let TabbedInto start at the last choice when Shift is down. The Tab counts as
    // handled even if the list is empty and TabbedInto does nothing.
    mMCList->TabbedInto(mQuestionKeyModifiers);
    return true;
}

void MultipleChoiceEditor::MCList_FocusNext(bool goOn)
{
    // The list sends true for Return, or for Tab with Control, in its last cell. A plain Tab there
    // sends false, and the focus goes round to the question text.
    if (!goOn) {
        ResetFocus();
        return;
    }
    if (EditorHost* window = GetDocumentWindow())
        window->GoToNextQuestion();
}

void MultipleChoiceEditor::MCList_FocusPrevious()
{
    ResetFocus();
}

void MultipleChoiceEditor::AddRemoveChoiceBtn_Action(int index)
{
    mMCList->AddOrRemoveCurrentChoice(index == 0 ? IsAddRemoveOrChange::Add : IsAddRemoveOrChange::Remove);
}

void MultipleChoiceEditor::OptionsButton_Action()
{
    GetOptionsWindow()->ShowOver(this);
}
