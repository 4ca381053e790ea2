/*
 * Shows one question's text with a media button, a grading pop-up and alignment controls that
 * start hidden. UpdateUI refreshes the controls and the text from the question; no answer data is
 * read or kept. ShowHowGraded divides the page's height between the text and the pop-up, so it
 * works from the current layout. Ctrl+Tab in the text arrives through the page key filter and
 * moves to the next question, while a change of alignment goes straight to the field's selection.
 */
#include "editors/texteditor.h"

#include "controls/anchoring.h"
#include "controls/howgradedpopupmenu.h"
#include "controls/loadmultimediabutton.h"
#include "controls/questiontexteditfield.h"
#include "controls/uberbevelbutton.h"
#include "docwindow/editorhost.h"
#include "editors/misspellinghighlighter.h"
#include "editors/pagekeyfilter.h"
#include "model/question.h"

#include <QComboBox>
#include <QLabel>

using namespace Qt::StringLiterals;

TextEditor::TextEditor(QWidget* parent)
    : QuestionEditor(parent)
{
    resize(300, 270);
    CreateControls();
}

void TextEditor::CreateControls()
{
    using E = Anchoring::Edge;
    Anchoring& page = Anchoring::Of(this);

    mTextEditorLabel = new QLabel(u"Text:"_s, this);
    mTextEditorLabel->setGeometry(12, 6, 119, 20);
    page.Lock(mTextEditorLabel, E::Top | E::Left);

    mQuestionTextEdit = new QuestionTextEditField(this);
    mQuestionTextEdit->setGeometry(12, 31, 276, 195);
    mQuestionTextEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mQuestionTextEdit->setTabChangesFocus(true);
    mQuestionTextEdit->HideSelectionWithoutFocus();
    new MisspellingHighlighter(mQuestionTextEdit->document());
    page.Lock(mQuestionTextEdit, E::Left | E::Top | E::Right | E::Bottom);
    PageKeyFilter::Install(mQuestionTextEdit, false, [this](const QString& key, Qt::KeyboardModifiers modifiers) {
        return QuestionTextEdit_KeyDown(key, modifiers);
    });

    mAligmentPop = new QComboBox(this);
    mAligmentPop->addItems({u"Left"_s, u"Center"_s, u"Right"_s});
    mAligmentPop->setCurrentIndex(0);
    SetTextSize(mAligmentPop, 10);
    mAligmentPop->setGeometry(176, 7, 80, 20);
    mAligmentPop->hide();
    page.Lock(mAligmentPop, E::Top | E::Right);
    // Connected only after the list is filled and its first row selected, because both can emit
    // currentIndexChanged and would apply an alignment before the user chose one.
    connect(mAligmentPop, &QComboBox::currentIndexChanged, this, [this] { AligmentPop_Change(); });

    mStaticText2 = new QLabel(u"Align:"_s, this);
    mStaticText2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetTextSize(mStaticText2, 10);
    mStaticText2->setGeometry(120, 6, 51, 20);
    mStaticText2->hide();
    page.Lock(mStaticText2, E::Top | E::Right);

    mMultimediaButton = new LoadMultimediaButton(this);
    mMultimediaButton->setGeometry(266, 5, 22, 22);
    mMultimediaButton->setFocusPolicy(Qt::NoFocus);
    page.Lock(mMultimediaButton, E::Top | E::Right);

    mHowGradedPop = new HowGradedPopupMenu(false, this);
    mHowGradedPop->setGeometry(114, 238, 174, 22);
    page.Lock(mHowGradedPop, E::Right | E::Bottom);
}

void TextEditor::UpdateUI(const std::shared_ptr<Question>& question)
{
    mMultimediaButton->UpdateButtonImage();
    mHowGradedPop->UpdateUI();
    ShowQuestionText(mQuestionTextEdit, question);
}

void TextEditor::ShowHowGraded(bool show)
{
    // Sizes the page took while hidden reach its controls first.
    Anchoring::Of(this).Apply();
    mHowGradedPop->setVisible(show);
    const int top = mQuestionTextEdit->y();
    // At the initial height of 270 the pop-up's top is 238, so the text ends at 224 with it and at
    // 258 without it. From a top of 31 that makes the field 193 or 227 pixels high.
    const int bottom = show ? mHowGradedPop->y() - 14 : height() - 12;
    mQuestionTextEdit->resize(mQuestionTextEdit->width(), bottom - top);
}

bool TextEditor::QuestionTextEdit_KeyDown(const QString& key, Qt::KeyboardModifiers modifiers)
{
    // Plain Tab is not claimed here: setTabChangesFocus lets it move the focus instead of entering
    // a tab character.
    if (key != QString(QChar(9)) || !modifiers.testFlag(Qt::ControlModifier))
        return false;
    if (EditorHost* window = GetDocumentWindow())
        window->GoToNextQuestion();
    ResetFocus();
    return true;
}

void TextEditor::AligmentPop_Change()
{
    const int row = mAligmentPop->currentIndex();
    // Alignment codes are the row plus one: "Left" gives 1, "Center" 2 and "Right" 3. An empty
    // selection, row -1, gives 0.
    mQuestionTextEdit->SetSelAlignment(row >= 0 && row <= 2 ? row + 1 : 0);
}

UberEditField* TextEditor::GetFieldWithMinorIndex(int)
{
    return mQuestionTextEdit;
}

void TextEditor::ResetFocus()
{
    FocusIfShown(mQuestionTextEdit);
}

void TextEditor::DataChanged(Data* sender, const QString& key, const QVariant&, const QVariant& newValue)
{
    ApplyDefaultTextChange(mQuestionTextEdit, ReadDefaultTextChange(sender, key, newValue));
}
