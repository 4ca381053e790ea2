#pragma once

#include "tests/support/appfixture.h"
#include "tests/controls/fakecontrolswindow.h"

#include <memory>

// A run of the application with one fake document window, shown, for the controls to sit in.
// The emphasis pause of undo is skipped and the system beep is counted.
class ControlsFixture : public AppFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts the control into the window's central widget at the place given and returns it.
    template <class Control>
    Control* Place(Control* control, const QRect& place = QRect(10, 10, 120, 24))
    {
        control->setParent(mWindow->centralWidget());
        control->setGeometry(place);
        control->show();
        return control;
    }
    // Adds a question of the kind and makes it the current one.
    std::shared_ptr<Question> AddCurrentQuestion(Globals::AnswerType type);

    std::unique_ptr<FakeControlsWindow> mWindow;
    int mBeeps = 0;
};
