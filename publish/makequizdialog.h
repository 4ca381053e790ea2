#pragma once

#include "controls/uberwindow.h"

class ActionCancelButtons;
class MainWindow;
class QComboBox;
class QLabel;
class QLineEdit;

// "Make Quiz": names the web quiz of a document window and chooses the folder in which its
// own folder is made; Make writes it there through the folder writer, shows the publishing
// instructions unless they were turned off, and reveals the new folder. It keeps nothing of its
// own: the name goes into the quiz, the chosen row into the window's mExportFolderListIndex,
// a folder chosen through "Other..." into the preference "SpecialExportFolderParent".
// Window-modal over its document window, which owns it; it deletes itself when closed.
class MakeQuizDialog : public UberWindow
{
    Q_OBJECT

public:
    // variant: "Make", the only one there is.
    MakeQuizDialog(MainWindow& window, const QString& variant);

    // Rebuilds the locations, selects the window's remembered row and shows the dialog.
    void ShowWithin();

    QLineEdit* ExportWebNameField() const { return mExportWebNameField; }
    QLabel* StaticText1() const { return mStaticText1; }
    QLabel* StaticText2() const { return mStaticText2; }
    QComboBox* ParentFolderPop() const { return mParentFolderPop; }
    ActionCancelButtons* ACButtons() const { return mACButtons; }

    // Closes the dialog and lets Quit go on.
    bool _FileQuit_Action();

    // The folder the remembered-location row stands for: the preference's folder while it
    // exists, else the Desktop (the home folder where there is no Desktop folder).
    static QString RememberedExportFolder();

protected:
    void Close() override;

private:
    void CreateControls();
    void AddMenuHandlers();
    void Event_Open();
    void ParentFolderPop_Change(int row);
    void ACButtons_ActionButtonPressed();
    void ACButtons_CancelButtonPressed();

    // The folder chooser, titled with the question where to put the new folder; "" when cancelled.
    QString ChooseExportParentFolder();
    void SetExportProjectName();
    // The selected row's folder, else one chosen now; "" when the chooser was cancelled.
    QString GetExportParentFolder();
    void AddParentFolderPopLocation(const QString& text, const QString& folder);
    // opening: select row 0; after "Other...": select the remembered-location row.
    void SetupSaveLocationPopup(bool opening);
    QString GetExportFolderName() const;
    bool IsKnownVariant() const;
    void ShowInstructionsThenReveal(const QString& destination);

    MainWindow* mMainWindow;
    QString mExportVariant;

    QLabel* mStaticText1 = nullptr;
    QLineEdit* mExportWebNameField = nullptr;
    QLabel* mStaticText2 = nullptr;
    QComboBox* mParentFolderPop = nullptr;
    ActionCancelButtons* mACButtons = nullptr;
};
