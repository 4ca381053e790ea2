#pragma once

#include "undo/questionaction.h"

#include <QString>

#include <memory>

class MultiMediaContainer;
class MultiMediaObject;
class Quiz;

// Gives one question a media file, replacing the one it had, or takes its media away. Holds a
// reference on the media entries from before and after, so that undo and redo only switch the
// question between entries that stay alive while the action lives. Consecutive additions to
// the same question are one step.
class AddRemoveQuestionMultiMediaAction : public QuestionAction
{
public:
    // An empty file removes the question's media. A file the media table cannot take in makes
    // the action fail, after telling the user.
    AddRemoveQuestionMultiMediaAction(ActionWindow* mainWindow, Quiz* quiz, std::shared_ptr<Question> question,
        const QString& file);
    // Gives back both references; the quiz's media table must still exist.
    ~AddRemoveQuestionMultiMediaAction() override;

    bool Combine(Action* other) override;
    // Only a newer recorded action ends merging; the end of an editing run does not.
    void NoMoreCombines(bool byNewerAction) override;

protected:
    void UndoItData() override;
    void DoItData() override;
    MultiMediaContainer* GetMultiMediaContainer() const;

private:
    bool IsAddingMultiMedia() const;
    static QString GetMMFile(const std::shared_ptr<MultiMediaObject>& entry);

    bool mFirstTime = true;
    Quiz* mQuiz; // not owned; outlives the undo state
    std::shared_ptr<MultiMediaObject> mNewMMObject;
    std::shared_ptr<MultiMediaObject> mOriginalMMObject;
};
