#pragma once

#include "controls/controlswindow.h"
#include "undo/actionwindow.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class Quiz;
class UndoState;

// A document window for the controls' tests: a real quiz and undo state, views that count
// their refreshes, and media paste, strip and spelling answers that a test sets.
class FakeControlsWindow : public QMainWindow, public ControlsWindow, public ActionWindow
{
public:
    FakeControlsWindow();
    ~FakeControlsWindow() override;

    // ControlsWindow
    Quiz* GetQuiz() override { return mQuiz.get(); }
    UndoState* GetUndoState() override { return mUndoState.get(); }
    ActionWindow* GetActionWindow() override { return this; }
    std::shared_ptr<Question> GetCurrentQuestion() override;
    StyleRun GetDefaultStyleRun() override;
    bool PasteMultiMediaAvailable() override { return mPasteAvailable; }
    bool PasteMultiMedia() override;
    QString GetSupportedMultiMediaFormatNames() override { return mFormatNames; }
    UberEditListener* GetFontStrip() override { return mFontStrip; }
    void SpellingTextChanged() override { ++mSpellingNotices; }

    // ActionWindow
    void SetDirtyFlag() override { mDirty = true; }
    void SetDirtyFlag(bool dirty) override { mDirty = dirty; }
    void UpdateDataViews() override;
    void UpdateQuestionList() override {}
    void NavigatorMoveToAbsolute(int index) override;
    void NavigatorUpdateEnabledState() override {}
    Globals::AnswerType EditorPaneCurrentAnswerType() override { return mEditorPaneType; }
    void NoteKeys() override {}
    void ReturnKeys(const StepKeys&) override {}
    std::shared_ptr<QPrinter> GetPrinterSetup() override { return nullptr; }
    std::shared_ptr<PageSetup> GetPageSetup() override { return nullptr; }
    bool HandlePageMargins() override { return false; }
    void Act_SetPageSetup(std::shared_ptr<QPrinter>, std::shared_ptr<PageSetup>) override {}

    // Gives the window the application's menu bar and binds Undo and Redo to its undo state,
    // as a document window does, for tests that press the menus' keys.
    void BindUndoMenuCommands();

    std::unique_ptr<Quiz> mQuiz;
    std::unique_ptr<UndoState> mUndoState;
    bool mDirty = false;
    int mViewUpdates = 0;
    // Runs at each refresh of the views, for a test whose controls show the current question.
    std::function<void()> mOnUpdateDataViews;
    int mSpellingNotices = 0;
    bool mPasteAvailable = false;
    bool mPasteResult = true;
    int mPastes = 0;
    // PasteMultiMedia attaches the clipboard's picture to the current question (an undoable
    // "Add Question Multimedia") instead of only counting.
    bool mAttachClipboardPicture = false;
    QString mFormatNames;
    UberEditListener* mFontStrip = nullptr;
    Globals::AnswerType mEditorPaneType;
};
