#pragma once

#include <QComboBox>

// The question editors' pop-up that shows how the current question is graded ("AutoGrade",
// "HandGrade" or "NoGrade", each row's data) and changes it through an undoable action; a
// choice also becomes the grading of new questions. Editors of kinds that cannot be graded
// automatically leave the automatic row out. It must sit inside a document window.
class HowGradedPopupMenu : public QComboBox
{
    Q_OBJECT

public:
    explicit HowGradedPopupMenu(bool questionTypeCanBeAutoGraded, QWidget* parent = nullptr);

    // Selects the row of the current question's grading (the first row when none matches),
    // with the pop-up's events suppressed. Editors call it whenever they show a question.
    void UpdateUI();
    // The current question's grading, or the default of new questions at the new-question
    // position.
    QString GetHowGradedProperty();
    // Sets the current question's grading through the window's undo state.
    void SetHowGradedProperty(const QString& howGraded);

private:
    void Event_Change();

    const bool mQuestionTypeCanBeAutoGraded;
};
