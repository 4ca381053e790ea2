#pragma once

#include "interchange/importengine.h"

#include <QWidget>

class ActionCancelButtons;
class QLabel;
class QPushButton;
class QTreeWidget;

// "Import iQuiz": lists every quiz of the iQuiz folder once per language it has a data file
// in, or takes any file through "Other...", and imports the chosen one into a new document
// window. Modeless; it deletes itself when closed.
class iQuizImportWindow : public QWidget
{
    Q_OBJECT

public:
    // newWindow makes the document window the import goes into.
    iQuizImportWindow(const QString& iQuizFolder, IXPort::NewImportWindow newWindow);

    QTreeWidget* QuizList() const { return mQuizList; }
    QLabel* QuizNameText() const { return mQuizNameText; }
    QPushButton* AskUserButton() const { return mAskUserButton; }
    ActionCancelButtons* ActionCancelButtons1() const { return mActionCancelButtons1; }
    // The chosen data file; "" until one is chosen.
    QString ImportItem() const { return mImportItem; }

protected:
    bool event(QEvent* event) override;

private:
    void CreateControls();
    void QuizList_Change();
    void AskUserButton_Action();
    void ActionCancelButtons1_ActionButtonPressed();
    void ActionCancelButtons1_CancelButtonPressed();
    void UpdateQuizList();
    void AddQuizToQuizList(const QString& quizFolder);
    void AddLocalizedQuizToQuizList(const QString& quizFolder, const QString& languageName);
    void SetImportItem(const QString& file);

    QString mImportItem;
    QString miQuizFolder;
    IXPort::NewImportWindow mNewWindow;

    QLabel* mStaticText1 = nullptr;
    QTreeWidget* mQuizList = nullptr;
    QLabel* mQuizNameText = nullptr;
    QPushButton* mAskUserButton = nullptr;
    ActionCancelButtons* mActionCancelButtons1 = nullptr;
};
