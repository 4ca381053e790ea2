#pragma once

#include "docwindow/editorpaneinterface.h"
#include "model/modeltypes.h"

#include <QHash>
#include <QList>

class ClozeEditor;
class FormatStripInterface;
class MultipleChoiceEditor;
class QComboBox;
class QGroupBox;
class QMimeData;
class QStackedWidget;
class QuestionEditor;
class ShortAnswerEditor;
class TextEditor;
class TrueFalseEditor;

// The editor area of a document window: the kind pop-up over a page panel with one editor
// page per question kind, and the format strip. The window shows its current question by
// switching the pane to the question's kind (a refresh: no action) and filling the page now
// shown; a pick in the pop-up by the user changes the current question's kind as one undoable
// step. The pane also answers the Change Question Type and Set / Toggle Correct Answer
// commands and takes dropped media for the current question. It reaches its window only
// through EditorHost.
class EditorPaneControl : public EditorPaneInterface
{
    Q_OBJECT

public:
    // The pane takes the format strip as its child.
    EditorPaneControl(QWidget* parent, FormatStripInterface* formatStrip);

    // EditorPaneInterface
    Globals::AnswerType GetCurrentAnswerType() const override;
    void SwitchToPanel(Globals::AnswerType type) override;
    void UpdateUI(const std::shared_ptr<Question>& question) override;
    void ShowHideExplanations(bool show) override;
    void ResetFocus() override;
    bool CarryKeysFrom(const QWidget* from) override;
    int EditorPanelLeft() const override { return 20; }
    UberEditField* GetFieldWithMinorIndex(int minorIndex) override;
    QLineEdit* GetCellEditorWithMinorIndex(int minorIndex) override;
    UberEditListener* GetFontStrip() override;
    void Event_Open() override;
    void Event_Close() override;

    // Selects a row of the kind pop-up as a refresh (no action, no window refresh).
    void SwitchToPopupIndex(int row);

    // Controls.
    QComboBox* EditorSwitcher() const { return mEditorSwitcher; }
    QGroupBox* DisplayGroupBox() const { return mDisplayGroupBox; }
    QStackedWidget* EditorPanel() const { return mEditorPanel; }
    MultipleChoiceEditor* MultipleChoiceEditorPane() const { return mMultipleChoiceEditorPane; }
    ShortAnswerEditor* ShortAnswerEditorPane() const { return mShortAnswerEditorPane; }
    ClozeEditor* ClozeEditorPane() const { return mClozeEditorPane; }
    TextEditor* EssayEditorPane() const { return mEssayEditorPane; }
    ClozeEditor* FillInBlankEditorPane() const { return mFillInBlankEditorPane; }
    TrueFalseEditor* TrueFalseEditorPane() const { return mTrueFalseEditorPane; }
    TextEditor* TextEditorPane() const { return mTextEditorPane; }
    FormatStripInterface* FontPane() const { return mFontPane; }

    // The menu commands the pane binds.
    bool _ConvertToMultipleChoice_Action();
    bool _ConvertToShortAnswer_Action();
    bool _ConvertToCloze_Action();
    bool _ConvertToTitleText_Action();
    bool _ConvertToFillInBlank_Action();
    bool _ConvertToTrueFalse_Action();
    bool _EditToggleCorrectAnswer_Action();
    bool _ConvertToEssay_Action();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateControls();
    void AddMenuHandlers();
    void Event_EnableMenuItems();
    void EditorSwitcher_Change();
    void EditorPanel_Change();
    // Shows the page; the page change follows also when the page was shown already.
    void ShowPage(int page);
    void EssayEditorPane_Open();
    void TextEditorPane_Open();
    // A Change Question Type command: with a current question it changes the question's kind
    // as a pick in the pop-up does; at the new-question position it only shows the page.
    bool ConvertTo(Globals::AnswerType type);
    void CorrelateUIandAnsTypeIndexes(const QString& rowText, int page, Globals::AnswerType type);
    void PopulateQuestionEditorsArray();
    QuestionEditor* GetQuestionEditor() const;
    // Whether a drag carries media the pane takes: a supported media file, a picture or PDF data.
    bool AcceptsDrag(const QMimeData* item) const;
    // Answers the drag Copy when it carries media and its source lets it be copied; false, leaving
    // it refused, otherwise. The pane attaches a copy, and a source answered Move deletes its file.
    bool AcceptAsCopy(QDropEvent* event) const;

    QHash<int, int> mPopupIdx2PanelIdx;
    QHash<int, Globals::AnswerType> mPanelIdx2AnsType;
    QHash<Globals::AnswerType, int> mAnsType2PopupIdx;
    QList<QuestionEditor*> mQuestionEditors;
    bool mOpened = false;

    QComboBox* mEditorSwitcher = nullptr;
    QGroupBox* mDisplayGroupBox = nullptr;
    QStackedWidget* mEditorPanel = nullptr;
    MultipleChoiceEditor* mMultipleChoiceEditorPane = nullptr;
    ClozeEditor* mFillInBlankEditorPane = nullptr;
    ShortAnswerEditor* mShortAnswerEditorPane = nullptr;
    TrueFalseEditor* mTrueFalseEditorPane = nullptr;
    ClozeEditor* mClozeEditorPane = nullptr;
    TextEditor* mEssayEditorPane = nullptr;
    TextEditor* mTextEditorPane = nullptr;
    FormatStripInterface* mFontPane = nullptr;
};
