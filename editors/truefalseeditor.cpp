/*
 * Edits a true-or-false question held as multiple-choice data with two options. UpdateUI(question)
 * takes the question's data, or fresh default data if there is none, and fills the controls with
 * events suppressed. User edits go the other way: the radio and explanation handlers wrap the
 * change and mTFData in an undo action instead of writing the data themselves. The layout rests on
 * a plate taller than the page: Page_Open measures the surplus, and ShowHideExplanations removes
 * or restores it, so Open has to come before explanations are first hidden.
 */
#include "editors/truefalseeditor.h"

#include "controls/anchoring.h"
#include "controls/howgradedpopupmenu.h"
#include "controls/loadmultimediabutton.h"
#include "controls/questiontexteditfield.h"
#include "controls/uberbevelbutton.h"
#include "docwindow/editorhost.h"
#include "editors/optionswindow.h"
#include "editors/pagekeyfilter.h"
#include "editors/singlelinefield.h"
#include "foundation/appservices.h"
#include "foundation/eventsuppressor.h"
#include "model/answer.h"
#include "model/mcoption.h"
#include "model/modeltypes.h"
#include "model/multiplechoicedata.h"
#include "model/question.h"
#include "undo/changemcdatchoiceaction.h"
#include "undo/changemcdatchoiceidxaction.h"
#include "undo/undostate.h"

#include <QFrame>
#include <QLabel>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using Globals::MCOptionComponent;

namespace {

// The member arrays in the header have a fixed length of 2. Raising this constant alone would make
// the loops index past their ends.
constexpr int kOptionCount = 2;

// Clears a radio button that its group would otherwise keep selected.
void Deselect(QRadioButton* radio)
{
    // A checked auto-exclusive button ignores setChecked(false), so exclusivity is lifted for the
    // call. It is restored afterwards, or both buttons could be selected together.
    radio->setAutoExclusive(false);
    radio->setChecked(false);
    radio->setAutoExclusive(true);
}

} // namespace

TrueFalseEditor::TrueFalseEditor(QWidget* parent)
    : QuestionEditor(parent)
{
    resize(300, 270);
    CreateControls();
    connect(this, &QuestionEditor::Open, this, [this] { Page_Open(); });
    // Has to follow CreateControls, since it fills the radio buttons and explanation fields. It
    // also gives mTFData its first object, which the handlers dereference without a check.
    Init();
}

void TrueFalseEditor::CreateControls()
{
    using E = Anchoring::Edge;
    const Anchoring::Edges allSides = E::Left | E::Top | E::Right | E::Bottom;

    // The plate reaches 104 pixels below the page: the hidden layout of the explanations.
    mControlLockingPlate = new QWidget(this);
    mControlLockingPlate->setGeometry(0, 0, 300, 374);
    mControlLockingPlate->setAutoFillBackground(true);
    mControlLockingPlate->setFocusPolicy(Qt::NoFocus);
    Anchoring::Of(this).Lock(mControlLockingPlate, allSides);
    Anchoring& plate = Anchoring::Of(mControlLockingPlate);

    mStaticText1 = new QLabel(u"Statement:"_s, mControlLockingPlate);
    mStaticText1->setGeometry(12, 6, 100, 20);
    plate.Lock(mStaticText1, E::Top | E::Left);

    mQuestionTextEdit = new QuestionTextEditField(mControlLockingPlate);
    mQuestionTextEdit->setGeometry(12, 31, 276, 173);
    mQuestionTextEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mQuestionTextEdit->setTabChangesFocus(true);
    plate.Lock(mQuestionTextEdit, allSides);
    PageKeyFilter::Install(mQuestionTextEdit, false, [this](const QString& key, Qt::KeyboardModifiers modifiers) {
        return QuestionTextEdit_KeyDown(key, modifiers);
    });

    const QString captions[kOptionCount] = {u"True"_s, u"False"_s};
    for (int index = 0; index < kOptionCount; ++index) {
        QRadioButton* radio = new QRadioButton(captions[index], mControlLockingPlate);
        radio->setGeometry(12, 216 + 22 * index, 100, 20);
        plate.Lock(radio, E::Bottom);
        // toggled(true) also comes when code selects the button.
        connect(radio, &QRadioButton::toggled, this, [this, index](bool on) {
            // The button losing the selection emits toggled(false) as well. Acting on true alone
            // gives one undo action per switch instead of two.
            if (on)
                TrueFalseChoiceRadio_Action(index);
        });
        mTrueFalseChoiceRadio[index] = radio;
    }

    mMultimediaButton = new LoadMultimediaButton(mControlLockingPlate);
    mMultimediaButton->setGeometry(266, 5, 22, 22);
    SetTextSize(mMultimediaButton, 12);
    mMultimediaButton->setFocusPolicy(Qt::NoFocus);
    plate.Lock(mMultimediaButton, E::Top | E::Right);

    const QString explanationCaptions[kOptionCount] = {u"Why is true correct?"_s, u"Why is false incorrect?"_s};
    for (int index = 0; index < kOptionCount; ++index) {
        if (index == 1) {
            // The separator comes between the two blocks in the focus order, as in the layout.
            mExplanationSeparator = new QFrame(mControlLockingPlate);
            mExplanationSeparator->setFrameShape(QFrame::HLine);
            mExplanationSeparator->setFrameShadow(QFrame::Sunken);
            mExplanationSeparator->setGeometry(12, 262, 276, 8);
            mExplanationSeparator->hide();
            plate.Lock(mExplanationSeparator, E::Left | E::Right | E::Bottom);
        }
        QLabel* text = new QLabel(explanationCaptions[index], mControlLockingPlate);
        // Captions start at 270 and 320 and fields at 292 and 342, all at or below the bottom of a
        // 270-pixel page. When the plate shrinks by 104 they rise to 166, 216, 188 and 238, and
        // the last field then ends at 260, inside the page.
        text->setGeometry(12, 270 + 50 * index, 276, 20);
        text->hide();
        plate.Lock(text, E::Left | E::Right | E::Bottom);
        mExplanationText[index] = text;

        UberEditField* field = new UberEditField(mControlLockingPlate);
        SetUpSingleLineField(field);
        field->setGeometry(12, 292 + 50 * index, 276, 22);
        field->hide();
        plate.Lock(field, E::Left | E::Right | E::Bottom);
        // The handler claims no key. The filter is installed for its own treatment of single-line
        // fields, which refuses Return.
        PageKeyFilter::Install(field, true, [](const QString&, Qt::KeyboardModifiers) { return false; });
        connect(field, &UberEditField::NotifyStateChanged, this, [this, index] { ExplanationField_NotifyStateChanged(index); });
        // An undone or redone change of a hidden explanation is shown, with the keys at it.
        connect(field, &UberEditField::ShowWanted, this, [this] {
            if (EditorHost* window = GetDocumentWindow())
                window->ShowHideExplanations(true);
        });
        mExplanationField[index] = field;
    }

    mHowGradedPop = new HowGradedPopupMenu(true, mControlLockingPlate);
    mHowGradedPop->setGeometry(114, 238, 174, 22);
    plate.Lock(mHowGradedPop, E::Right | E::Bottom);

    // A child of the page, not of the plate, so resizing the plate does not concern it. Its bottom
    // lies at -6, above the page's top edge, where Qt clips it.
    mOptionsButton = NewOptionsButton(this, QRect(0, -28, 83, 22));
    connect(mOptionsButton, &UberBevelButton::Action, this, [this] { OptionsButton_Action(); });
}

void TrueFalseEditor::Page_Open()
{
    // The page may have been resized while hidden; its plate catches up before it is measured.
    Anchoring::Of(this).Apply();
    // With the initial sizes this is 374 - 270 = 104. It must be taken while the plate has its
    // tall layout; with the plate shrunk to the page it would be 0, and hiding the explanations
    // would no longer push them out of view.
    mExplanationControlsSizeDelta = mControlLockingPlate->height() - height();
}

void TrueFalseEditor::UpdateUI(const std::shared_ptr<Question>& question)
{
    mMultimediaButton->UpdateButtonImage();
    mHowGradedPop->UpdateUI();
    ShowQuestionText(mQuestionTextEdit, question);
    std::shared_ptr<MultipleChoiceData> data = question && question->mAnswer ? question->mAnswer->GetTrueFalseData() : nullptr;
    if (data)
        SetTrueFalseData(std::move(data));
    else
        Init();
}

void TrueFalseEditor::Init()
{
    // Builds a new object instead of resetting the old one, which a question may still share.
    mTFData = std::make_shared<MultipleChoiceData>(true);
    UpdateUI();
}

void TrueFalseEditor::SetTrueFalseData(std::shared_ptr<MultipleChoiceData> data)
{
    mTFData = std::move(data);
    UpdateUI();
}

void TrueFalseEditor::UpdateUI()
{
    // Selecting a radio button below emits toggled at once. Without suppression, merely showing a
    // question would record an undo action as if the user had changed the answer. The scope object
    // ends the suppression on return.
    ScopedEventSuppression suppress(this);
    const int correct = mTFData->Get1Answer();
    // Only 0 and 1 name a button. Any other value, such as -1 or 2, would index outside the array
    // and takes the other branch.
    if (correct >= 0 && correct < kOptionCount) {
        mTrueFalseChoiceRadio[correct]->setChecked(true);
    } else {
        // No valid answer: neither is selected, rather than the previous question's choice.
        for (QRadioButton* radio : mTrueFalseChoiceRadio)
            Deselect(radio);
    }
    for (int index = 0; index < kOptionCount; ++index) {
        mExplanationText[index]->setText(mTFData->GetDetailedExplanationCaption(index));
        mExplanationField[index]->SetTextNoTextChange(
            mTFData->GetAnswerChoiceText(index, MCOptionComponent::Explanation), false, false);
    }
}

void TrueFalseEditor::TrueFalseChoiceRadio_Action(int index)
{
    // Stops selections made by UpdateUI; a selection by the user passes on to the undo action.
    if (CoreApp().mEventSuppressor->AreEventsSuppressed(mTrueFalseChoiceRadio[index]))
        return;
    EditorHost* window = GetDocumentWindow();
    if (!window)
        return;
    window->GetUndoState()->DoAction(std::make_unique<ChangeMCDatChoiceIdxAction>(
        window->GetActionWindow(), window->GetCurrentQuestion(), mTFData, index, Globals::AnswerType::TrueFalse));
}

void TrueFalseEditor::ExplanationField_NotifyStateChanged(int index)
{
    UberEditField* field = mExplanationField[index];
    if (CoreApp().mEventSuppressor->AreEventsSuppressed(field))
        return;
    EditorHost* window = GetDocumentWindow();
    if (!window)
        return;
    // The action takes a whole option, not just an explanation. Text and correctness are therefore
    // copied from the current data, and only the explanation comes from the field; leaving them
    // out would change them along with it.
    auto option = std::make_shared<MCOption>(index, mTFData->GetAnswerChoiceText(index, MCOptionComponent::Text),
                                             mTFData->IsAnswerCorrect(index), field->GetText(false, false));
    window->GetUndoState()->DoAction(std::make_unique<ChangeMCDatChoiceAction>(
        window->GetActionWindow(), window->GetCurrentQuestion(), mTFData, Globals::IsAddRemoveOrChange::Change, index, option,
        field));
}

bool TrueFalseEditor::QuestionTextEdit_KeyDown(const QString& key, Qt::KeyboardModifiers modifiers)
{
    // Claims Ctrl+Tab alone. Plain Tab follows the focus chain, and Return stays available for
    // line breaks in the statement.
    if (key != QString(QChar(9)) || !modifiers.testFlag(Qt::ControlModifier))
        return false;
    if (EditorHost* window = GetDocumentWindow())
        window->GoToNextQuestion();
    ResetFocus();
    return true;
}

void TrueFalseEditor::ShowHideExplanations(bool show)
{
    // Sizes the page took while hidden reach the plate first, so they are not applied twice.
    Anchoring::Of(this).Apply();
    // For a page 400 high with a surplus of 104, the plate becomes 400 to show the explanations
    // and 504 to hide them. Both heights derive from the page, not from the plate's present
    // height, so repeating a call changes nothing.
    mControlLockingPlate->resize(mControlLockingPlate->width(),
                                 show ? height() : height() + mExplanationControlsSizeDelta);
    // Moves the anchored controls to suit the new plate height before the explanations become
    // visible, so they do not first appear at their old places.
    Anchoring::Of(mControlLockingPlate).Apply();
    mExplanationSeparator->setVisible(show);
    for (int index = 0; index < kOptionCount; ++index)
        mExplanationText[index]->setVisible(show);
    for (int index = 0; index < kOptionCount; ++index)
        mExplanationField[index]->setVisible(show);
}

void TrueFalseEditor::OptionsButton_Action()
{
    GetOptionsWindow()->ShowOver(this);
}

UberEditField* TrueFalseEditor::GetFieldWithMinorIndex(int minorIndex)
{
    // Index 2 gives (2 - 1) % 2 = 1 and option 0; index 4 gives option 1. Index 6 gives option 2
    // and fails the bound, while 1 and 3 are option texts, so these return null. A negative index
    // also ends in null, because its remainder is 0 or -1.
    if (minorIndex == 0)
        return mQuestionTextEdit;
    // 1 + 2k is the text of option k, which has no field here; 2 + 2k its explanation.
    if ((minorIndex - 1) % 2 == 1) {
        const int option = (minorIndex - 1) / 2;
        if (option < kOptionCount)
            return mExplanationField[option];
    }
    return nullptr;
}

void TrueFalseEditor::ResetFocus()
{
    FocusIfShown(mQuestionTextEdit);
}

void TrueFalseEditor::DataChanged(Data* sender, const QString& key, const QVariant&, const QVariant& newValue)
{
    // Only the statement follows changes of the default text style; the explanation fields are
    // left as they are.
    ApplyDefaultTextChange(mQuestionTextEdit, ReadDefaultTextChange(sender, key, newValue));
}
