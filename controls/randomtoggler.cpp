/*
 * Binds the two-state button to the flag of a shared multiple-choice data object. The state is
 * read from mMCData whenever the base class asks for it; a click comes in through SetOn, which
 * runs an undo action on the window and then sets the default.
 */
#include "controls/randomtoggler.h"

#include "app/resourcefiles.h"
#include "controls/controlswindow.h"
#include "controls/getmainwindow.h"
#include "model/answer.h"
#include "model/multiplechoicedata.h"
#include "model/question.h"
#include "undo/setmcdatrandpropaction.h"
#include "undo/undostate.h"

using namespace Qt::StringLiterals;

RandomToggler::RandomToggler(QWidget* parent)
    : TogglerButton(u"Random"_s, Image(randomAC_image(), randomAC_mask()),
                    u"Ordered"_s, Image(ordered_image(), ordered_mask()), parent)
{
    Init();
}

void RandomToggler::SetMultipleChoiceData(std::shared_ptr<MultipleChoiceData> data)
{
    mMCData = std::move(data);
    Refresh();
}

void RandomToggler::Init()
{
    // Gives the button data of its own, so that an action has an object to work on when the
    // question has none.
    mMCData = std::make_shared<MultipleChoiceData>(-1);
    Refresh();
}

bool RandomToggler::IsOn()
{
    return mMCData && mMCData->GetRandomizeProperty();
}

void RandomToggler::SetOn(bool on)
{
    SetRandomizeProperty(on);
    MultipleChoiceData::SetDefaultRandomizeProperty(on);
}

void RandomToggler::SetRandomizeProperty(bool randomize)
{
    ControlsWindow* window = GetMainWindow(this);
    if (!window)
        return;
    const std::shared_ptr<Question> question = window->GetCurrentQuestion();
    // The data the question's answer holds now take precedence over those the button was last
    // given. With no question, answer or data, the button's own go into the action.
    if (question && question->mAnswer) {
        if (std::shared_ptr<MultipleChoiceData> data = question->mAnswer->GetMultipleChoiceData())
            mMCData = std::move(data);
    }
    window->GetUndoState()->DoAction(
        std::make_unique<SetMCDatRandPropAction>(window->GetActionWindow(), question, mMCData, randomize));
}
