#pragma once

#include "controls/uberwindow.h"

#include <QString>

class ActionCancelButtons;
class IntegerField;
class MainWindow;
class QComboBox;
class QLineEdit;

// "Export iQuiz": the game settings of a document window's quiz (title, group, language,
// counts, messages), offering the quizzes and groups of the iQuiz folder. OK stores them in
// the quiz's settings, chooses the data file in the folder and exports into it. Window-modal
// over its document window, which owns it; it deletes itself when closed.
class iQuizExportWindow : public UberWindow
{
    Q_OBJECT

public:
    // iQuizFolder: the iQuiz folder, or a folder the user picked.
    iQuizExportWindow(MainWindow& window, const QString& iQuizFolder);

    void ShowWithin();

    QComboBox* QuizList() const { return mQuizList; }
    QComboBox* GroupList() const { return mGroupList; }
    QComboBox* LanguagePop() const { return mLanguagePop; }
    IntegerField* AskCountField() const { return mAskCountField; }
    IntegerField* LoseCountField() const { return mLoseCountField; }
    QLineEdit* WinMessageField() const { return mWinMessageField; }
    QLineEdit* LoseMessageField() const { return mLoseMessageField; }
    ActionCancelButtons* OKCancelButtons() const { return mOKCancelButtons; }
    // The data file of the last OK; "" until then or when it found none.
    QString ExportItem() const { return mExportItem; }

protected:
    void Activate() override;
    void Close() override;

private:
    void CreateControls();
    void LanguagePop_Open();
    void OKCancelButtons_ActionButtonPressed();
    void OKCancelButtons_CancelButtonPressed();
    void UpdateQuizList();
    void UpdateGroupList();
    // The folder of the listed quiz that the title names, the chosen row first; empty when the
    // title names none.
    QString ListedQuizFolder(const QString& title) const;
    // The data files of every quiz folder (hidden ones too), folder by folder.
    QStringList GetLocalizedQuizFiles() const;
    bool FolderExists() const;

    QString mExportItem;
    QString miQuizFolder;
    MainWindow* mMainWindow;
    QString mSuggestedQuizName;

    QComboBox* mQuizList = nullptr;
    QComboBox* mGroupList = nullptr;
    QComboBox* mLanguagePop = nullptr;
    IntegerField* mAskCountField = nullptr;
    IntegerField* mLoseCountField = nullptr;
    QLineEdit* mWinMessageField = nullptr;
    QLineEdit* mLoseMessageField = nullptr;
    ActionCancelButtons* mOKCancelButtons = nullptr;
};
