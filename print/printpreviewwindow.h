#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class ActionCancelButtons;
class EditPrintPreviewMessage;
class HTMLCanvas;
class HTMLGraphics;
class MainWindow;
class PageSetup;
class QPrinter;
class QPushButton;
class QScrollBar;
class QStackedWidget;
class QTextEdit;
class QuizSettings;

// Prints the print HTML of a quiz or of its answer key, each page numbered at its foot, or,
// made to preview, shows the pages first with Print, Cancel and the HTML source to edit for
// this printing only. Made with new; it closes and deletes itself, and deletes the
// scratch folder when it closes. Application-modal while shown.
class PrintPreviewWindow : public QDialog
{
    Q_OBJECT

public:
    // Runs the editing notice modally; empty: exec().
    using NoticeRunner = std::function<void(EditPrintPreviewMessage& notice)>;

    // The printer and page setups are the window's own objects, not copies; missing ones are
    // replaced by defaults after an assertion.
    PrintPreviewWindow(MainWindow& window, const QString& html, const QString& scratchFolder,
                       std::shared_ptr<QPrinter> printerSetup, std::shared_ptr<PageSetup> pageSetup,
                       bool preview, NoticeRunner showEditNotice = {});
    ~PrintPreviewWindow() override;

    QStackedWidget* PreviewSwitcher() const { return mPreviewSwitcher; }
    QTextEdit* QuizField() const { return mQuizField; }
    HTMLCanvas* PrintPreviewCanvas() const { return mPrintPreviewCanvas; }
    QScrollBar* VScroller() const { return mVScroller; }
    ActionCancelButtons* PrintCancelButtons() const { return mPrintCancelButtons; }
    QPushButton* EditPreview() const { return mEditPreview; }

    // Prints what the canvas holds through the print dialog.
    void PrintQuiz();
    // Fills the canvas anew from the source field; nothing while a fill runs.
    void SynchronizePrintPreviewCanvas();
    // Draws one page number: width and bottom of the page in layout units, the page from 0.
    void PrintFooter(HTMLGraphics& g, int width, int bottom, int page);
    // Scrolls by wheel notches (down positive), 10 pixels each.
    void HandleMouseWheel(int deltaX, int deltaY);
    // True while the canvas fills or the pages print: the window holds off its commands.
    bool IsBusy() const { return mBusy > 0; }

    // Lets the next switch to the source show the notice again, as in a new run.
    static void ResetEditNoticeForTesting();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the window, as Cancel does.
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void AddMenuHandlers();
    void SizeAndCenter();
    void SetBusy(bool busy);
    void PrintPreviewCanvas_HeightComputed(int height);
    void VScroller_ValueChanged(int value);
    void EditPreview_Action();
    void PrintCancelButtons_ActionButtonPressed();
    // The Format commands on the source field's selection.
    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();
    void ChangeTextSize(int by);

    MainWindow& mMainWindow;
    QuizSettings* mQuizSettings;
    QString mParentFolder;
    std::shared_ptr<QPrinter> mPrinterSetup;
    std::shared_ptr<PageSetup> mPageSetup;
    NoticeRunner mShowEditNotice;
    int mBusy = 0;
    int mScrollUnits = 0;

    QStackedWidget* mPreviewSwitcher;
    QTextEdit* mQuizField;
    HTMLCanvas* mPrintPreviewCanvas;
    QScrollBar* mVScroller;
    ActionCancelButtons* mPrintCancelButtons;
    QPushButton* mEditPreview;
};
