/*
 * Edits a short-answer question, whose answer is one line of text in a shared ShortAnswerData.
 * UpdateUI(question) loads the question's answer, or a fresh empty one when there is none, and
 * writes it to the field without announcing a text change. An edit by the user travels the other
 * way: the field's notification becomes an undo action that carries the new text and mSAData, so
 * this page never writes the data itself. mSAData is set from the constructor on and is
 * dereferenced without a check, so it must never become null.
 */
#include "editors/shortanswereditor.h"

#include "controls/anchoring.h"
#include "controls/howgradedpopupmenu.h"
#include "controls/loadmultimediabutton.h"
#include "controls/questiontexteditfield.h"
#include "controls/uberbevelbutton.h"
#include "docwindow/editorhost.h"
#include "editors/pagekeyfilter.h"
#include "editors/singlelinefield.h"
#include "foundation/globals.h"
#include "model/answer.h"
#include "model/question.h"
#include "model/shortanswerdata.h"
#include "undo/changesadattxtaction.h"
#include "undo/undostate.h"

#include <QLabel>

using namespace Qt::StringLiterals;

ShortAnswerEditor::ShortAnswerEditor(QWidget* parent)
    : QuestionEditor(parent)
    , mSAData(std::make_shared<ShortAnswerData>())
{
    resize(300, 270);
    CreateControls();
    // Opening the page resets it to an empty answer. A question has to be loaded after Open, or
    // Init would replace its data with a fresh object.
    connect(this, &QuestionEditor::Open, this, [this] { Init(); });
}

void ShortAnswerEditor::CreateControls()
{
    using E = Anchoring::Edge;
    Anchoring& page = Anchoring::Of(this);

    mStaticText1 = new QLabel(u"Question:"_s, this);
    mStaticText1->setGeometry(12, 6, 100, 20);
    page.Lock(mStaticText1, E::Top | E::Left);

    mQuestionTextEdit = new QuestionTextEditField(this);
    mQuestionTextEdit->setGeometry(12, 31, 276, 143);
    mQuestionTextEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mQuestionTextEdit->setTabChangesFocus(true);
    page.Lock(mQuestionTextEdit, E::Left | E::Top | E::Right | E::Bottom);

    mStaticText2 = new QLabel(u"Answer:"_s, this);
    mStaticText2->setGeometry(12, 180, 100, 20);
    page.Lock(mStaticText2, E::Bottom | E::Left);

    mAnswerTextEdit = new UberEditField(this);
    SetUpSingleLineField(mAnswerTextEdit);
    mAnswerTextEdit->setGeometry(12, 205, 276, 22);
    page.Lock(mAnswerTextEdit, E::Left | E::Right | E::Bottom);
    connect(mAnswerTextEdit, &UberEditField::NotifyStateChanged, this, [this] { AnswerTextEdit_NotifyStateChanged(); });
    PageKeyFilter::Install(mAnswerTextEdit, true, [this](const QString& key, Qt::KeyboardModifiers modifiers) {
        return AnswerTextEdit_KeyDown(key, modifiers);
    });

    // At y -28 and 22 pixels high, the button ends 6 pixels above the page's top edge, where Qt
    // clips it.
    mBevelButton5 = NewOptionsButton(this, QRect(0, -28, 83, 22));

    mMultimediaButton = new LoadMultimediaButton(this);
    mMultimediaButton->setGeometry(266, 5, 22, 22);
    mMultimediaButton->setFocusPolicy(Qt::NoFocus);
    page.Lock(mMultimediaButton, E::Top | E::Right);

    mHowGradedPop = new HowGradedPopupMenu(true, this);
    mHowGradedPop->setGeometry(114, 238, 174, 22);
    page.Lock(mHowGradedPop, E::Right | E::Bottom);
}

void ShortAnswerEditor::UpdateUI(const std::shared_ptr<Question>& question)
{
    mMultimediaButton->UpdateButtonImage();
    mHowGradedPop->UpdateUI();
    ShowQuestionText(mQuestionTextEdit, question);
    // Either a null question or a question without an answer gives null here, as may an answer
    // without short-answer data; all lead to Init, so the previous question's answer does not stay
    // on the page.
    std::shared_ptr<ShortAnswerData> data = question && question->mAnswer ? question->mAnswer->GetShortAnswerData() : nullptr;
    if (data)
        SetShortAnswerData(std::move(data));
    else
        Init();
}

void ShortAnswerEditor::Init()
{
    // A new object rather than a cleared one: the old data may still belong to a question, and
    // emptying it would erase that answer.
    mSAData = std::make_shared<ShortAnswerData>();
    mAnswerTextEdit->SetTextNoTextChange(QString(), false, false);
}

void ShortAnswerEditor::SetShortAnswerData(std::shared_ptr<ShortAnswerData> data)
{
    mSAData = std::move(data);
    UpdateUI();
}

void ShortAnswerEditor::UpdateUI()
{
    mAnswerTextEdit->SetTextNoTextChange(mSAData->mText, false, false);
}

void ShortAnswerEditor::AnswerTextEdit_NotifyStateChanged()
{
    // Without a document window there is no undo state to record the edit, so the notification is
    // dropped and the data stays as it was.
    EditorHost* window = GetDocumentWindow();
    if (!window)
        return;
    window->GetUndoState()->DoAction(std::make_unique<ChangeSADatTxtAction>(
        window->GetActionWindow(), window->GetCurrentQuestion(), TextSource(static_cast<ActionEditField*>(mAnswerTextEdit)), mSAData));
}

bool ShortAnswerEditor::AnswerTextEdit_KeyDown(const QString& key, Qt::KeyboardModifiers modifiers)
{
    const bool isTab = key == QString(QChar(9));
    const bool isReturn = key == QString(QChar(13));
    if (!isTab && !isReturn)
        return false;
    // Return moves on with or without Ctrl, Tab only with it. Plain Tab skips this step and just
    // puts the focus back on the question text below.
    if (isReturn || modifiers.testFlag(Qt::ControlModifier)) {
        if (EditorHost* window = GetDocumentWindow())
            window->GoToNextQuestion();
    }
    ResetFocus();
    return true;
}

UberEditField* ShortAnswerEditor::GetFieldWithMinorIndex(int minorIndex)
{
    switch (minorIndex) {
    case 0:
        return mQuestionTextEdit;
    case 1:
        return mAnswerTextEdit;
    default:
        Globals::Assert(false, u"Unknown minor index"_s);
        return nullptr;
    }
}

void ShortAnswerEditor::ResetFocus()
{
    FocusIfShown(mQuestionTextEdit);
}

void ShortAnswerEditor::DataChanged(Data* sender, const QString& key, const QVariant&, const QVariant& newValue)
{
    // The change is decoded once, then offered to both text fields, since each can show text in
    // the default style.
    const DefaultTextChange change = ReadDefaultTextChange(sender, key, newValue);
    ApplyDefaultTextChange(mQuestionTextEdit, change);
    ApplyDefaultTextChange(mAnswerTextEdit, change);
}
