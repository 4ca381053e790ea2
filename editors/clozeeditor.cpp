/*
 * Builds the page and turns the signals of its text field into style changes, navigation and undo
 * actions. The style at the selection is what the handlers share: a selection change reads it into
 * mMakeBlank and the toggle's caption, and the toggle then acts on that flag. The key and paste
 * handlers answer whether they used the event, and the connections pass a yes back through the
 * handled flag. Without a document window the text can still be edited, but no action is recorded.
 */
#include "editors/clozeeditor.h"

#include "controls/anchoring.h"
#include "controls/howgradedpopupmenu.h"
#include "controls/loadmultimediabutton.h"
#include "controls/uberbevelbutton.h"
#include "controls/ubereditfield.h"
#include "docwindow/editorhost.h"
#include "editors/pagekeyfilter.h"
#include "model/clozedata.h"
#include "model/question.h"
#include "undo/changequestionaction.h"
#include "undo/undostate.h"

#include <QAction>
#include <QLabel>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The captions name what the next push does, not what the selection is now.
const QString kMakeBlankCaption = u"Current Word \u2794 Blank"_s;
const QString kMakeNormalCaption = u"Blank \u2794 Normal Text"_s;

} // namespace

ClozeEditor::ClozeEditor(QWidget* parent)
    : QuestionEditor(parent)
{
    // The fixed coordinates in CreateControls are laid out for this size, so it is set first. Qt
    // holds back the resize event of a widget not yet shown, so resizeEvent, which uses
    // mHowGradedPop without a null test, runs after that control exists.
    resize(300, 270);
    CreateControls();
    connect(this, &QuestionEditor::Open, this, [this] { Page_Open(); });
}

void ClozeEditor::CreateControls()
{
    Anchoring& anchoring = Anchoring::Of(this);
    using E = Anchoring::Edge;

    mStaticText1 = new QLabel(u"Text And Blanks:"_s, this);
    mStaticText1->setGeometry(12, 6, 149, 20);

    mQuestionTextEdit = new UberEditField(this);
    mQuestionTextEdit->setGeometry(12, 31, 276, 197);
    mQuestionTextEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the field instead of typing a tab character into the question's text.
    mQuestionTextEdit->setTabChangesFocus(true);
    // Fixed black on white, so the text does not follow a dark system palette.
    QPalette colours = mQuestionTextEdit->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    mQuestionTextEdit->setPalette(colours);
    anchoring.Lock(mQuestionTextEdit, E::Left | E::Top | E::Right | E::Bottom);
    connect(mQuestionTextEdit, &UberEditField::SelChange, this, [this] { QuestionTextEdit_SelChange(); });
    // The flag is only ever raised here, never cleared, so a yes already given by another receiver
    // stays.
    connect(mQuestionTextEdit, &UberEditField::KeyDown, this, [this](const QString& key, bool* handled) {
        if (QuestionTextEdit_KeyDown(key))
            *handled = true;
    });
    PageKeyFilter::Install(mQuestionTextEdit, false, [this](const QString& key, Qt::KeyboardModifiers modifiers) {
        return QuestionTextEdit_NavigationKey(key, modifiers);
    });
    connect(mQuestionTextEdit, &UberEditField::NotifyStateChanged, this,
            [this] { QuestionTextEdit_NotifyStateChanged(); });
    connect(mQuestionTextEdit, &UberEditField::HandlePaste, this, [this](bool* handled) {
        if (QuestionTextEdit_HandlePaste())
            *handled = true;
    });

    // Takes no focus, so that a click leaves the selection in the text field.
    mToggleClozeAnswerButton = new UberBevelButton(this);
    mToggleClozeAnswerButton->setGeometry(12, 238, 149, 22);
    mToggleClozeAnswerButton->setText(kMakeBlankCaption);
    mToggleClozeAnswerButton->setToolTip(u"Toggle cloze blank at the current position"_s);
    mToggleClozeAnswerButton->setFocusPolicy(Qt::NoFocus);
    SetTextSize(mToggleClozeAnswerButton, 12);
    anchoring.Lock(mToggleClozeAnswerButton, E::Left | E::Bottom);
    connect(mToggleClozeAnswerButton, &UberBevelButton::Action, this, [this] { ToggleClozeAnswerButton_Action(); });

    mOptionsButton = NewOptionsButton(this, QRect(362, 238, 83, 22));
    anchoring.Lock(mOptionsButton, E::Right | E::Bottom);

    mMultimediaButton = new LoadMultimediaButton(this);
    mMultimediaButton->setGeometry(266, 5, 22, 22);
    SetTextSize(mMultimediaButton, 12);
    anchoring.Lock(mMultimediaButton, E::Right | E::Top);

    // Its left and width follow the page's width; only its top is left to the anchoring.
    mHowGradedPop = new HowGradedPopupMenu(true, this);
    mHowGradedPop->setGeometry(173, 238, 115, 22);
    anchoring.Lock(mHowGradedPop, E::Bottom);

    setTabOrder(mQuestionTextEdit, mToggleClozeAnswerButton);
    setTabOrder(mToggleClozeAnswerButton, mOptionsButton);
    setTabOrder(mOptionsButton, mMultimediaButton);
    setTabOrder(mMultimediaButton, mHowGradedPop);
}

void ClozeEditor::Page_Open()
{
    // Matches the caption the button was created with.
    mMakeBlank = true;
}

void ClozeEditor::DataChanged(Data* sender, const QString& key, const QVariant&, const QVariant& newValue)
{
    // A change may carry a font, a size or neither; with neither, it does not concern this page
    // and nothing is refreshed.
    const DefaultTextChange change = ReadDefaultTextChange(sender, key, newValue);
    if (!change.font && !change.size)
        return;
    ApplyDefaultTextChange(mQuestionTextEdit, change);
    // Text without a font of its own shows in the field's: the views read it anew.
    if (EditorHost* window = GetDocumentWindow())
        window->DataViewsNeedUpdate();
}

UberEditField* ClozeEditor::GetFieldWithMinorIndex(int)
{
    return mQuestionTextEdit;
}

void ClozeEditor::ResetFocus()
{
    FocusIfShown(mQuestionTextEdit);
}

void ClozeEditor::UpdateUI(const std::shared_ptr<Question>& question)
{
    mMultimediaButton->UpdateButtonImage();
    mHowGradedPop->UpdateUI();
    ShowQuestionText(mQuestionTextEdit, question);
}

void ClozeEditor::QuestionTextEdit_SelChange()
{
    SetClozeToggleState();
}

void ClozeEditor::SetClozeToggleState()
{
    // Flag and caption are set together here, so that the button cannot promise one thing and do
    // the other.
    mMakeBlank = !ClozeData::HasClozeBlankStyle(*mQuestionTextEdit);
    mToggleClozeAnswerButton->setText(mMakeBlank ? kMakeBlankCaption : kMakeNormalCaption);
}

// Works on the selection, or on the current word when nothing is selected. Pushing twice on a
// plain word makes it a blank and then plain again, because the state is read anew after each
// style change.
void ClozeEditor::ToggleClozeAnswerButton_Action()
{
    if (mQuestionTextEdit->SelLength() == 0)
        mQuestionTextEdit->SelectCurrentWord();
    if (mMakeBlank)
        ClozeData::SetClozeBlankStyle(*mQuestionTextEdit);
    else
        mQuestionTextEdit->SetSelPlain();
    // A change of style need not move the selection, so the state is refreshed here and not left
    // to SelChange.
    SetClozeToggleState();
}

// Takes over only a space typed where the blank style holds. The answer true keeps the field from
// adding a second space of its own; for other keys the field goes on as usual.
bool ClozeEditor::QuestionTextEdit_KeyDown(const QString& key)
{
    if (key != u" "_s || !ClozeData::HasClozeBlankStyle(*mQuestionTextEdit))
        return false;
    InsertPlainSpace();
    return true;
}

bool ClozeEditor::QuestionTextEdit_NavigationKey(const QString& key, Qt::KeyboardModifiers modifiers)
{
    // Only Ctrl has to be among the modifiers; others may be held as well. A plain Tab is left to
    // the focus chain.
    if (key != u"\t"_s || !modifiers.testFlag(Qt::ControlModifier))
        return false;
    if (EditorHost* window = GetDocumentWindow())
        window->GoToNextQuestion();
    // When the next question is of another kind this page is hidden and keeps no focus.
    ResetFocus();
    return true;
}

void ClozeEditor::InsertPlainSpace()
{
    // The inserted space takes the style at the caret, so it arrives underlined and must be made
    // plain afterwards. With the caret at 5, the space fills 5 to 6 and after is 6; the selection
    // starts at 5 with length 1, is made plain, and the start returns to 6. Text that was selected
    // is replaced by the space.
    mQuestionTextEdit->insertPlainText(u" "_s);
    const int after = mQuestionTextEdit->SelStart();
    mQuestionTextEdit->SetSelStart(after - 1);
    mQuestionTextEdit->SetSelLength(1);
    mQuestionTextEdit->SetSelPlain();
    mQuestionTextEdit->SetSelStart(after);
}

void ClozeEditor::QuestionTextEdit_NotifyStateChanged()
{
    // No window means no undo state to record the change in.
    EditorHost* window = GetDocumentWindow();
    if (!window)
        return;
    // At the position of a question not yet created the question is null: the action makes it.
    window->GetUndoState()->DoAction(std::make_unique<ChangeQuestionAction>(
        window->GetActionWindow(), window->GetCurrentQuestion(),
        TextSource(static_cast<ActionEditField*>(mQuestionTextEdit))));
}

bool ClozeEditor::QuestionTextEdit_HandlePaste()
{
    return mQuestionTextEdit->HandlePasteMultiMedia();
}

void ClozeEditor::resizeEvent(QResizeEvent* event)
{
    QuestionEditor::resizeEvent(event);
    UpdatePositionAndSizeOfHowGradedPop();
}

// The left edge stays at 173 until the width reaches its limit, and then the right margin of 12 is
// kept. A page 300 wide gives min(115, 174) = 115 and a left of 173; one 400 wide gives 174 and a
// left of 214. Below 185 the width is held at 0 and does not turn negative. Top and height are
// passed back as they are, because the anchoring moves the top.
void ClozeEditor::UpdatePositionAndSizeOfHowGradedPop()
{
    const int pageWidth = width();
    const int popWidth = std::max(0, std::min(pageWidth - 185, 174));
    mHowGradedPop->setGeometry(pageWidth - 12 - popWidth, mHowGradedPop->y(), popWidth, mHowGradedPop->height());
}
