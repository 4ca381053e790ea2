/*
 * Keeps a combo box and the current question's grading in step, in both directions. UpdateUI reads
 * the question and selects the matching row, with events suppressed so that showing a question
 * records no action. A user's choice goes through Event_Change into an undoable action and then
 * becomes the default for new questions.
 */
#include "controls/howgradedpopupmenu.h"

#include "app/app.h"
#include "controls/controlswindow.h"
#include "controls/getmainwindow.h"
#include "foundation/eventsuppressor.h"
#include "model/question.h"
#include "undo/sethowgradedpropaction.h"
#include "undo/undostate.h"

using namespace Qt::StringLiterals;

HowGradedPopupMenu::HowGradedPopupMenu(bool questionTypeCanBeAutoGraded, QWidget* parent)
    : QComboBox(parent)
    , mQuestionTypeCanBeAutoGraded(questionTypeCanBeAutoGraded)
{
    if (mQuestionTypeCanBeAutoGraded)
        addItem(u"Automatically Graded"_s, u"AutoGrade"_s);
    addItem(u"Graded By Hand"_s, u"HandGrade"_s);
    addItem(u"Not Graded"_s, u"NoGrade"_s);
    // Connected after the rows are added: the first addItem moves the current index from -1 to 0,
    // which would otherwise run Event_Change during construction.
    connect(this, &QComboBox::currentIndexChanged, this, &HowGradedPopupMenu::Event_Change);
}

void HowGradedPopupMenu::UpdateUI()
{
    EventSuppressor& suppressor = *App().mEventSuppressor;
    suppressor.Suppress(this);
    const QString value = GetHowGradedProperty();
    int row = 0;
    for (int i = 0; i < count(); ++i) {
        // Documents may spell the value in another case.
        if (itemData(i).toString().compare(value, Qt::CaseInsensitive) == 0) {
            // "handgrade" gives row 1 when the automatic row is present and row 0 when it is left
            // out, so rows are found by their data.
            row = i;
            break;
        }
    }
    setCurrentIndex(row);
    suppressor.Unsuppress(this);
}

QString HowGradedPopupMenu::GetHowGradedProperty()
{
    ControlsWindow* window = GetMainWindow(this);
    const std::shared_ptr<Question> question = window ? window->GetCurrentQuestion() : nullptr;
    return question ? question->GetHowGradedProperty() : Question::GetDefaultHowGradedProperty();
}

void HowGradedPopupMenu::SetHowGradedProperty(const QString& howGraded)
{
    ControlsWindow* window = GetMainWindow(this);
    if (!window)
        return;
    window->GetUndoState()->DoAction(std::make_unique<SetHowGradedPropAction>(
        window->GetActionWindow(), window->GetCurrentQuestion(), howGraded));
}

void HowGradedPopupMenu::Event_Change()
{
    if (App().mEventSuppressor->AreEventsSuppressed(this))
        return; // the change came from UpdateUI
    if (currentIndex() < 0)
        return;
    const QString howGraded = currentData().toString();
    SetHowGradedProperty(howGraded);
    // Done here and not in SetHowGradedProperty, so a direct call of that method leaves the
    // default alone.
    Question::SetDefaultHowGradedProperty(howGraded);
}
