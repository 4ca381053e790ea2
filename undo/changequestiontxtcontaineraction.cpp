#include "undo/changequestiontxtcontaineraction.h"

#include "foundation/globals.h"
#include "undo/actioneditfield.h"
#include "undo/actionwindow.h"

#include <typeinfo>

using namespace Qt::StringLiterals;

ChangeQuestionTxtContainerAction::ChangeQuestionTxtContainerAction(ActionWindow* mainWindow,
    const QString& description, std::shared_ptr<Question> question, const TextSource& source)
    : QuestionAction(mainWindow, description, std::move(question))
{
    if (auto* field = std::get_if<ActionEditField*>(&source); field && *field) {
        mSelections = EditFieldSelections(*field);
        mNewText = (*field)->GetText(true, true);
    } else if (auto* text = std::get_if<QString>(&source)) {
        mNewText = *text;
    } else {
        mFailed = true;
    }
}

bool ChangeQuestionTxtContainerAction::Combine(Action* other)
{
    auto* edit = dynamic_cast<ChangeQuestionTxtContainerAction*>(other);
    // Without fields, only the same kind of text tells that it is the same text.
    if (!mCanCombine || !edit || typeid(*edit) != typeid(*this) || edit->mQuestion != mQuestion
        || edit->GetEditfield() != GetEditfield())
        return false;
    if (ActionEditField* field = GetEditfield()) {
        mSelections.TakeNewFromField();
        mNewText = field->GetText(true, true);
    } else {
        mNewText = edit->mNewText;
    }
    mFirstTime = true;
    return true;
}

void ChangeQuestionTxtContainerAction::DoItData()
{
    DoItDataTxtContainer();
    if (mFirstTime) {
        // The field shows the text already; its caret is left alone.
        mFirstTime = false;
        mMainWindow->UpdateQuestionList();
        return;
    }
    ShowActionContext();
    mMainWindow->UpdateDataViews();
    mSelections.ShowNew();
}

void ChangeQuestionTxtContainerAction::UndoItData()
{
    ShowActionContext();
    UndoItDataTxtContainer();
    mMainWindow->UpdateDataViews();
    mSelections.ShowOriginal();
}

void ChangeQuestionTxtContainerAction::DoItDataTxtContainer()
{
    Globals::Assert(false, u"CQTCA-DIDTC-ABSTRACT"_s);
}

void ChangeQuestionTxtContainerAction::UndoItDataTxtContainer()
{
    Globals::Assert(false, u"CQTCA-UDIDTC-ABSTRACT"_s);
}
