#pragma once

#include <QDialog>

#include <vector>

class ActionCancelButtons;
class DocumentWindow;
class QComboBox;
class QLineEdit;
class Quiz;

// "Make a New Quiz": draws a chosen number of distinct questions at random from the quiz of an
// open document window and copies them, with their media, into a new untitled window, which is
// left changed with nothing to undo. The source quiz is left as it was. Application-modal; the
// document windows must stay open while it runs.
class ExtractQuestionsWindow : public QDialog
{
    Q_OBJECT

public:
    // windows: the document windows to offer, front-most first (the first is the default source).
    explicit ExtractQuestionsWindow(const QList<DocumentWindow*>& windows, QWidget* parent = nullptr);

    QComboBox* QuizMenu() const { return mQuizMenu; }
    QLineEdit* ExtractCountField() const { return mExtractCountField; }
    ActionCancelButtons* ActionCancelButtons1() const { return mActionCancelButtons1; }

private:
    void CreateControls();
    void QuizMenu_Change(int row);
    void ActionCancelButtons1_ActionButtonPressed();
    void MakeNewQuiz();

    // The quiz of each row of the menu.
    std::vector<Quiz*> mQuizzes;
    Quiz* mQuiz = nullptr;

    QComboBox* mQuizMenu = nullptr;
    QLineEdit* mExtractCountField = nullptr;
    ActionCancelButtons* mActionCancelButtons1 = nullptr;
};
