#pragma once

#include "undo/questionaction.h"

#include <QString>

// Changes how a question is graded ("AutoGrade", "HandGrade", "NoGrade"). A run of changes to
// one question is one step back to the mode from before the run.
class SetHowGradedPropAction : public QuestionAction
{
public:
    SetHowGradedPropAction(ActionWindow* mainWindow, std::shared_ptr<Question> question, const QString& newHowGraded);

    bool Combine(Action* other) override;

protected:
    void UndoItData() override;
    void DoItData() override;

private:
    bool mFirstTime = true;
    bool mOriginalTaken = false;
    QString mNewHowGraded;
    QString mOriginalHowGraded; // read at the first do: the question may not exist before
};
