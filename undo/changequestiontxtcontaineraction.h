#pragma once

#include "undo/editfieldselections.h"
#include "undo/questionaction.h"

#include <QString>

#include <variant>

class ActionEditField;

// Where a text edit takes its new text from: the field in which the text changed, or the text.
using TextSource = std::variant<std::monostate, ActionEditField*, QString>;

// The base of a change typed into a text field of one question. Consecutive changes in the same
// field of the same question merge into the first action of the run, which keeps the text and
// selection from before the run.
class ChangeQuestionTxtContainerAction : public QuestionAction
{
public:
    bool Combine(Action* other) override;
    ActionEditField* GetEditfield() const { return mSelections.Field(); }
    bool GivesKeysToItsField() const override { return mSelections.GivesKeys(); }
    ChangePlace PlaceOfChange(bool undone) const override { return mSelections.PlaceOfChange(undone); }

protected:
    // An empty source has no new text to give: the action fails rather than erase the text.
    ChangeQuestionTxtContainerAction(ActionWindow* mainWindow, const QString& description,
        std::shared_ptr<Question> question, const TextSource& source);

    void UndoItData() override;
    void DoItData() override;
    // Write mNewText or mOriginalText into the model.
    virtual void DoItDataTxtContainer();
    virtual void UndoItDataTxtContainer();

    QString mNewText;
    QString mOriginalText; // set by the concrete class's constructor

private:
    EditFieldSelections mSelections;
    bool mFirstTime = true;
};
