#pragma once

#include "undo/actionwindow.h"
#include "undo/undostate.h"
#include "tests/undo/qtprinters.h"

#include <QStringList>

// A document window that records what the undo state and the actions asked of it.
class FakeActionWindow : public ActionWindow
{
public:
    Quiz* GetQuiz() override { return mQuiz; }
    void SetDirtyFlag() override
    {
        mDirty = true;
        mCalls.append(QStringLiteral("dirty"));
        if (mUndoState)
            mUndoState->NoteDocumentChanged();
    }
    void SetDirtyFlag(bool dirty) override
    {
        mDirty = dirty;
        mCalls.append(dirty ? QStringLiteral("dirty(true)") : QStringLiteral("dirty(false)"));
        if (!dirty && mUndoState)
            mUndoState->SetLastSaveUndoStackPosition();
    }
    void UpdateDataViews() override { mCalls.append(QStringLiteral("views")); }
    void UpdateQuestionList() override { mCalls.append(QStringLiteral("list")); }
    void NavigatorMoveToAbsolute(int index) override;
    void NavigatorUpdateEnabledState() override { mCalls.append(QStringLiteral("nav")); }
    Globals::AnswerType EditorPaneCurrentAnswerType() override { return mEditorAnswerType; }
    void NoteKeys() override {}
    void ReturnKeys(const StepKeys&) override {}
    std::shared_ptr<QPrinter> GetPrinterSetup() override { return mPrinterSetup; }
    std::shared_ptr<PageSetup> GetPageSetup() override { return mPageSetup; }
    bool HandlePageMargins() override;
    void Act_SetPageSetup(std::shared_ptr<QPrinter> printerSetup, std::shared_ptr<PageSetup> pageSetup) override
    {
        mPrinterSetup = std::move(printerSetup);
        mPageSetup = std::move(pageSetup);
        SetDirtyFlag();
    }

    // Saves: the window is clean and the undo state remembers the save point.
    void Save() { SetDirtyFlag(false); }

    Quiz* mQuiz = nullptr;
    UndoState* mUndoState = nullptr;
    bool mDirty = false;
    QStringList mCalls;
    Globals::AnswerType mEditorAnswerType{};
    std::shared_ptr<QPrinter> mPrinterSetup;
    std::shared_ptr<PageSetup> mPageSetup;
    // What the margins dialog answers: null for Cancel.
    std::shared_ptr<QPrinter> mDialogPrinterSetup;
    std::shared_ptr<PageSetup> mDialogPageSetup;
    int mMarginsDialogsShown = 0;
};
