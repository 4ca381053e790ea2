#pragma once

#include "app/documentwindow.h"
#include "app/windowparent.h"
#include "docwindow/docwindowparts.h"
#include "docwindow/editorhost.h"
#include "docwindow/packageguard.h"
#include "docwindow/savesource.h"
#include "docwindow/spellingtextwatcher.h"
#include "prefs/datalistener.h"
#include "undo/actionwindow.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>

#include <memory>

class EditorPaneInterface;
class PageSetup;
class QMimeData;
class QuestionList;
class RecordNavigator;
class UberBevelButton;

// The window and controller of one quiz: it owns the quiz, its undo state and its page setup,
// shows the questions in a list beside the editor pane, and is the object through which the
// shell, the controls and the actions reach the document. It deletes itself when closed.
class MainWindow : public QMainWindow,
                   public DocumentWindow,
                   public EditorHost,
                   public ActionWindow,
                   public SaveSource,
                   public DataListener,
                   public WindowParent
{
    Q_OBJECT

public:
    explicit MainWindow(DocWindowParts parts);
    ~MainWindow() override;

    // Controls of the window.
    QuestionList* QList() const { return mQList; }
    EditorPaneInterface* EditorPane() const { return mEditorPane; }
    QWidget* ViewDivider() const { return mViewDivider; }
    RecordNavigator* RecordNavigatorPane() const { return mRecordNavigatorPane; }
    UberBevelButton* PreviewQuizButton() const { return mPreviewQuizButton; }
    UberBevelButton* InsertQuestionButton() const { return mInsertQuestionButton; }
    UberBevelButton* DeleteQuestionButton() const { return mDeleteQuestionButton; }
    UberBevelButton* QuizSettingsButton() const { return mQuizSettingsButton; }
    // The area the controls are laid out in (the window below its menu bar).
    QWidget* ContentArea() const { return centralWidget(); }

    // DocumentWindow
    QMainWindow* GetWindow() override { return this; }
    QString GetCoreWindowName() const override { return mCoreWindowName; }
    void SetWindowName(const QString& name) override;
    bool InUse() const override { return mInUse; }
    QString GetProjectFolder() const override { return mProjectFolder; }
    void SetProjectFolder(const QString& packageFolder, const QString& dataFile, const FolderState& asRead) override;
    bool PackageChangedOnDisk() const override { return mPackageGuard.ChangedOnDisk(); }
    bool HoldsPackage(const QString& folder) const override { return mPackageGuard.Holds(folder); }
    bool HandleOpen(QString content, const QString& packageFolder) override;
    void SaveAsAtNextSave() override { mSaveAsAtNextSave = true; }
    bool GetDirtyFlag() const override;
    void SetDirtyFlag() override;
    void ClearDirtyFlag() override;
    bool HandleSave(const QString& packageFolder) override;
    UndoState* GetUndoState() override { return mUndoState.get(); }
    ActionWindow* GetActionWindow() override { return this; }
    void HandleInsertQuestion(std::shared_ptr<Question> question, bool selectIt, const QString& description,
                              Globals::AnswerType answerType) override;

    // ControlsWindow (through EditorHost) and SaveSource
    Quiz* GetQuiz() override { return mQuiz.get(); }
    std::shared_ptr<Question> GetCurrentQuestion() override;
    StyleRun GetDefaultStyleRun() override;
    bool PasteMultiMediaAvailable() override;
    bool PasteMultiMedia() override;
    QString GetSupportedMultiMediaFormatNames() override;
    UberEditListener* GetFontStrip() override;
    // Tells the attached system spelling check, when there is one.
    void SpellingTextChanged() override;

    // EditorHost
    void GoToNextQuestion() override;
    // Attaches the drop's file, PDF or picture to the current question; nothing without one.
    void PasteMultiMediaFromDrag(const QMimeData* item) override;
    void DataViewsNeedUpdate() override { mDataViewsNeedUpdate = true; }

    // ActionWindow (the printer and page setups also for SaveSource; UpdateDataViews also
    // for EditorHost)
    void SetDirtyFlag(bool dirty) override;
    void UpdateDataViews() override;
    void UpdateQuestionList() override;
    void NavigatorMoveToAbsolute(int index) override;
    void NavigatorUpdateEnabledState() override;
    Globals::AnswerType EditorPaneCurrentAnswerType() override;
    void NoteKeys() override;
    void ReturnKeys(const StepKeys& step) override;
    std::shared_ptr<QPrinter> GetPrinterSetup() override { return mPrinterSetup; }
    std::shared_ptr<PageSetup> GetPageSetup() override { return mPageSetup; }
    QString GetKeptPageSetup() override { return mKeptPageSetup; }
    bool HandlePageMargins() override;
    void Act_SetPageSetup(std::shared_ptr<QPrinter> printerSetup, std::shared_ptr<PageSetup> pageSetup) override;

    // DataListener, on the quiz's settings.
    void DataChanged(Data* sender, const QString& key, const QVariant& oldValue, const QVariant& newValue) override;
    void AllListenersNotifiedOfChange() override;
    // WindowParent: the quiz-settings window closes.
    void ChildWindowClosing(QWidget* window) override;

    // Current question, insertion and deletion.
    int GetInsertionIndex() const;
    // A new question of the kind (None: the kind of the editor page shown) after the current one.
    void HandleInsertQuestion(Globals::AnswerType answerType, const QString& description);
    // A question built from one QAPair element (the clipboard's form), after the current one.
    void HandleInsertQuestion(const QString& questionXML, const QString& description);
    // Deletes the current question as one undoable step; beeps without one.
    void HandleDeleteQuestion(const QString& description);
    // The control with the window's focus becomes the one that RestoreFocus gives the focus back
    // to; a control of the window that takes the focus later replaces it.
    void StoreFocus();
    void RestoreFocus() override;
    void ResetFocus();
    void ExportOptionsDialogDisplayed() { mExportOptionsDisplayedOnce = true; }
    bool ExportOptionsDisplayedOnce() const { return mExportOptionsDisplayedOnce; }

    // The extensions of the accepted media types, ";"-separated (".jpg;.jpeg;.gif;...").
    QString GetAllMultiMediaFormatExtensions();
    // Makes the shared media viewer (hidden when new) show the current question's media.
    void UpdateMultiMediaViewer();

    // Settings, explanations and page setup.
    void HandleShowQuizSettings();
    QWidget* QuizSettingsWindow() const { return mQuizSettingsWindow; }
    void ShowHideExplanations(bool show) override;
    bool AreExplanationsShown() const { return mShowExplanations; }
    // Writes the quiz as a web quiz into a new scratch folder, which becomes the preview folder
    // in place of the last one, and opens its page in the browser.
    void HandlePreview();
    // The name a web quiz or an export is offered: the quiz's name unless it is empty or
    // "untitled", then the package's base name, then "untitled".
    QString GetExportProjectName() const;
    // Prints the quiz or its answer key through the print preview, shown first when preview is
    // true or Alt is held.
    void HandlePrint(bool answerKey, bool preview);

    // Moves the divider between the question list and the editor pane to x (content pixels).
    void SetViewDividerPosition(int x);
    // Deletes the folder of the last preview, asking to try again while that fails.
    void DeletePreviewQuiz();
    void SetPreviewFolder(const QString& folder) { mPreviewFolderItem = folder; }
    QString GetPreviewFolder() const { return mPreviewFolderItem; }

    // The menu commands the window binds for itself.
    bool _EditUndo_Action();
    bool _EditRedo_Action();
    bool _FileSave_Action();
    bool _FileSaveAs_Action();
    bool _FileClose_Action();
    bool _EditDeleteQuestion_Action();
    bool _FileMakeQuiz_Action();
    bool _FilePreviewQuiz_Action();
    bool _FilePrint_Action();
    bool _FilePageSetup_Action();
    bool _FilePrintAnswerKey_Action();
    bool _FilePrintPreview_Action();
    bool _FilePrintAnswerKeyPreview_Action();
    bool _FileQuizSettings_Action();
    bool _EditCheckSpelling_Action();
    bool _ViewShowExplanation_Action();
    bool _FilePageMargins_Action();

    QString mCoreWindowName;
    QString mProjectName;
    int mExportFolderListIndex = 0;
    // The system spelling check attached to the spelling panel, not owned: the check sets it
    // and clears it before it lets the window go or goes away.
    SpellingTextWatcher* mCocoaSpellingThread = nullptr;
    // The system checker's language of this window's last check; kept in memory only.
    QString mSpellCheckerLanguage;
    QImage mDividerWidgetPicture;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void AddMenuHandlers();
    // The focus moved: a control of this window that took it is the one to give it back to.
    void FollowFocus(QWidget* now);
    void EditorPane_EnableMenuItems();
    void Event_EnableMenuItems();
    bool Event_CancelClose();
    // Whether to save over the package that was changed on disk since this window read or wrote it;
    // when the window could not read it whole then (unreadBefore), that it may have been.
    // recovered: the package at that name is a version that a save cut short left, put there since.
    bool WantToReplaceChangedPackage(const QString& package, const FileFailure& unreadBefore = FileFailure(),
                                     bool recovered = false);
    // SetProjectFolder; tellShared says whether to tell that another copy holds the package too,
    // which an open tells and a save, whose user answered for the package already, does not.
    void TakeProjectFolder(const QString& packageFolder, const QString& dataFile, const FolderState& asRead,
                           bool tellShared);
    void Event_Close();
    // Closes the settings window without its checks, before its quiz goes.
    void CloseQuizSettingsWindow();
    void PrepareForDestruction();
    // The media file of the clipboard's or a drop's data: the file taken from it, else its PDF
    // or picture saved as a new JPEG of the quiz's temporary storage; "" when none.
    QString MediaFileFrom(const QMimeData* data, QString file);
    // Gives the current question the file as one undoable step and shows the media viewer.
    void AttachMultiMedia(const QString& file);
    // The question text of the page shown takes the keys: at the place when it lies there, else
    // at the text's end.
    void GiveKeysToQuestionText(const ChangePlace& place);

    DocWindowParts mParts;
    std::unique_ptr<Quiz> mQuiz;
    std::unique_ptr<UndoState> mUndoState;
    QString mProjectFolder;
    PackageGuard mPackageGuard;
    QString mPreviewFolderItem;
    std::shared_ptr<QPrinter> mPrinterSetup;
    std::shared_ptr<PageSetup> mPageSetup;
    // Another platform's page setup elements of the opened document, written back as read until
    // the user sets a page setup or margins here.
    QString mKeptPageSetup;
    // Set after a salvaged open: the next save asks for a package as Save As does.
    bool mSaveAsAtNextSave = false;
    bool mExportOptionsDisplayedOnce = false;
    QPointer<QWidget> mFocusControl;
    // Where the keys were as the present undo or redo step began (in a text field, its
    // selection and its text too), and the question then shown.
    QPointer<QWidget> mKeysBeforeStep;
    int mSelStartBeforeStep = 0;
    int mSelLengthBeforeStep = 0;
    QString mTextBeforeStep;
    std::shared_ptr<Question> mQuestionBeforeStep;
    bool mInUse = false;
    QPointer<QWidget> mQuizSettingsWindow;
    bool mShowExplanations = false;
    bool mOpeningFile = false;
    bool mDataViewsNeedUpdate = false;
    bool mClosed = false;

    QuestionList* mQList = nullptr;
    EditorPaneInterface* mEditorPane = nullptr;
    QWidget* mViewDivider = nullptr;
    RecordNavigator* mRecordNavigatorPane = nullptr;
    UberBevelButton* mPreviewQuizButton = nullptr;
    UberBevelButton* mInsertQuestionButton = nullptr;
    UberBevelButton* mDeleteQuestionButton = nullptr;
    UberBevelButton* mQuizSettingsButton = nullptr;
};
