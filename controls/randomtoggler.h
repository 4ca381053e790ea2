#pragma once

#include "controls/togglerbutton.h"

#include <memory>

class MultipleChoiceData;

// The multiple-choice editor's button that says whether the choices of the current question
// are shown in random order ("Random", on) or as given ("Ordered", off). A click changes the
// flag through an undoable action and makes the choice the default for new questions. It must
// sit inside a document window.
class RandomToggler : public TogglerButton
{
    Q_OBJECT

public:
    explicit RandomToggler(QWidget* parent = nullptr);

    // The data whose flag the button shows; the editor gives it each time it shows a question.
    void SetMultipleChoiceData(std::shared_ptr<MultipleChoiceData> data);
    // New default data (for a question without choices, or none).
    void Init();
    // Records the change of the current question's flag as an undoable action.
    void SetRandomizeProperty(bool randomize);

protected:
    bool IsOn() override;
    void SetOn(bool on) override;

private:
    std::shared_ptr<MultipleChoiceData> mMCData;
};
