#pragma once

#include "controls/uberwindow.h"

class ActionCancelButtons;
class QuestionOptions;

// The "Options" dialog of a question's instructions. Its choices are not read anywhere: the
// editor pages keep the buttons that open it hidden. OK and Cancel close it.
class OptionsWindow : public UberWindow
{
    Q_OBJECT

public:
    explicit OptionsWindow(QWidget* parent = nullptr);

    QuestionOptions* QuestionOptions1() const { return mQuestionOptions1; }
    ActionCancelButtons* ActionCancelButtons1() const { return mActionCancelButtons1; }

    // Shows the dialog window-modal over the window that holds the page.
    void ShowOver(QWidget* page);

private:
    QuestionOptions* mQuestionOptions1;
    ActionCancelButtons* mActionCancelButtons1;
};

// The dialog's one instance, made on first use.
OptionsWindow* GetOptionsWindow();
