#pragma once

#include "editors/questioneditor.h"

class HowGradedPopupMenu;
class LoadMultimediaButton;
class QLabel;
class UberBevelButton;
class UberEditField;

// The page of fill-in-the-blank and cloze questions (the pane holds one of each). The
// teacher writes the text and marks its blanks: a blank is an underlined run, so underline
// is the only style with a meaning here. The toggle button turns the word at the insertion
// point, or the selection, into a blank or back, its caption telling which; a space typed in
// the blank style is inserted plain and so ends the blank; Ctrl+Tab moves to the next
// question. Every change of the text becomes the window's "Question Change" action.
//
// The text field is a plain UberEditField on purpose: the format strip never links to it,
// so bold, font and size commands cannot reach a blank text.
class ClozeEditor : public QuestionEditor
{
    Q_OBJECT

public:
    explicit ClozeEditor(QWidget* parent = nullptr);

    void DataChanged(Data* sender, const QString& key, const QVariant& oldValue, const QVariant& newValue) override;
    // The one text field, whatever the index.
    UberEditField* GetFieldWithMinorIndex(int minorIndex) override;
    void ResetFocus() override;
    void UpdateUI(const std::shared_ptr<Question>& question) override;

    // Controls.
    QLabel* StaticText1() const { return mStaticText1; }
    UberEditField* QuestionTextEdit() const { return mQuestionTextEdit; }
    UberBevelButton* ToggleClozeAnswerButton() const { return mToggleClozeAnswerButton; }
    UberBevelButton* OptionsButton() const { return mOptionsButton; }
    LoadMultimediaButton* MultimediaButton() const { return mMultimediaButton; }
    HowGradedPopupMenu* HowGradedPop() const { return mHowGradedPop; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls();
    void Page_Open();
    void QuestionTextEdit_SelChange();
    bool QuestionTextEdit_KeyDown(const QString& key);
    // Tab and Return, with the key event's modifiers, before the field or the focus chain.
    bool QuestionTextEdit_NavigationKey(const QString& key, Qt::KeyboardModifiers modifiers);
    void QuestionTextEdit_NotifyStateChanged();
    bool QuestionTextEdit_HandlePaste();
    void ToggleClozeAnswerButton_Action();
    // The caption and mMakeBlank follow whether the selection is a blank.
    void SetClozeToggleState();
    // The grading pop-up fills the room right of the toggle, at most 174 pixels wide.
    void UpdatePositionAndSizeOfHowGradedPop();
    // Types a space that ends the blank: inserted, then made plain.
    void InsertPlainSpace();

    bool mMakeBlank = true; // what the toggle does next: make a blank, or make plain text

    QLabel* mStaticText1 = nullptr;
    UberEditField* mQuestionTextEdit = nullptr;
    UberBevelButton* mToggleClozeAnswerButton = nullptr;
    UberBevelButton* mOptionsButton = nullptr;
    LoadMultimediaButton* mMultimediaButton = nullptr;
    HowGradedPopupMenu* mHowGradedPop = nullptr;
};
