#include "tests/support/fakeapp.h"
#include "tests/undo/fakeactionwindow.h"
#include "undo/action.h"
#include "undo/emphasisdelay.h"
#include "undo/macroactionsentry.h"
#include "undo/undostate.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A tiny document of named fields that the fake actions change.
struct FakeDoc
{
    QMap<QString, QString> mFields;
    QStringList mLog;
};

// Sets one field; merges a later edit of the same field, as typing does.
class SetFieldAction : public Action
{
public:
    SetFieldAction(ActionWindow* window, FakeDoc* doc, const QString& field, const QString& value,
        const QString& description = u"Edit"_s)
        : Action(window, description)
        , mDoc(doc)
        , mField(field)
        , mValue(value)
    {
    }
    void DoIt() override
    {
        if (mFirstTime)
            mOriginal = mDoc->mFields.value(mField);
        mFirstTime = false;
        mDoc->mFields[mField] = mValue;
        mDoc->mLog.append(u"do "_s + mField);
    }
    void UndoIt() override
    {
        mDoc->mFields[mField] = mOriginal;
        mDoc->mLog.append(u"undo %1 delay %2"_s.arg(mField).arg(mDelayTicks));
    }
    bool Combine(Action* other) override
    {
        auto* edit = dynamic_cast<SetFieldAction*>(other);
        if (!mCanCombine || !edit || edit->mField != mField)
            return false;
        mValue = edit->mValue;
        return true;
    }

private:
    FakeDoc* mDoc;
    QString mField;
    QString mValue;
    QString mOriginal;
    bool mFirstTime = true;
};

// Fails before being done, or while first being done (a cancelled dialog).
class FailingAction : public Action
{
public:
    FailingAction(ActionWindow* window, FakeDoc* doc, bool failAtOnce)
        : Action(window, u"Fails"_s)
        , mDoc(doc)
    {
        mFailed = failAtOnce;
    }
    void DoIt() override
    {
        mDoc->mLog.append(u"do failing"_s);
        mFailed = true;
    }
    void UndoIt() override { mDoc->mLog.append(u"undo failing"_s); }

private:
    FakeDoc* mDoc;
};

class UndoStateTest : public ::testing::Test
{
protected:
    UndoStateTest()
    {
        mWindow.mUndoState = &mUndo;
        EmphasisDelay::SetWaiter([](int) {});
    }
    ~UndoStateTest() override { EmphasisDelay::SetWaiter({}); }

    void Set(const QString& field, const QString& value, const QString& description = u"Edit"_s)
    {
        mUndo.DoAction(std::make_unique<SetFieldAction>(&mWindow, &mDoc, field, value, description));
    }

    ScopedFakeApp mApp;
    FakeDoc mDoc;
    FakeActionWindow mWindow;
    UndoState mUndo{&mWindow};
};

TEST_F(UndoStateTest, FreshStateHasNothingToUndoAndTellsTheWindowNothing)
{
    EXPECT_TRUE(mUndo.UndoListEmpty());
    EXPECT_TRUE(mUndo.RedoListEmpty());
    EXPECT_EQ(mUndo.GetLastAction(), nullptr);
    EXPECT_EQ(mUndo.GetNextUndoText(), u"&Undo"_s);
    EXPECT_EQ(mUndo.GetNextRedoText(), u"&Redo"_s);
    mUndo.UndoIt();
    mUndo.RedoIt();
    mUndo.LastActionNoMoreCombines();
    EXPECT_TRUE(mWindow.mCalls.isEmpty());
    EXPECT_TRUE(mUndo.IsAtLastSavePosition());
}

TEST_F(UndoStateTest, MissingWindowIsReportedAndCallsGoOn)
{
    UndoState orphan(nullptr);
    ASSERT_EQ(mApp->mErrorMessages.size(), 1);
    EXPECT_TRUE(mApp->mErrorMessages.first().endsWith(u"UndoState Constructor requires a valid main window"_s));
    orphan.DoAction(std::make_unique<SetFieldAction>(nullptr, &mDoc, u"a"_s, u"1"_s));
    orphan.UndoIt();
    EXPECT_EQ(mDoc.mFields.value(u"a"_s), QString());
}

TEST_F(UndoStateTest, MenuTextsNameTheNextStepInEachDirection)
{
    Set(u"a"_s, u"1"_s, u"Question Change"_s);
    EXPECT_EQ(mUndo.GetNextUndoText(), u"&Undo Question Change"_s);
    EXPECT_EQ(mUndo.GetNextRedoText(), u"&Redo"_s);
    mUndo.UndoIt();
    EXPECT_EQ(mUndo.GetNextUndoText(), u"&Undo"_s);
    EXPECT_EQ(mUndo.GetNextRedoText(), u"&Redo Question Change"_s);

    mUndo.LastActionNoMoreCombines();
    Set(u"b"_s, u"1"_s, QString());
    EXPECT_EQ(mUndo.GetNextUndoText(), u"&Undo"_s) << "an empty description gives the bare verb";
    {
        MacroActionSentry group(&mUndo, u"Import"_s);
        Set(u"c"_s, u"1"_s, u"Add New Question"_s);
    }
    EXPECT_EQ(mUndo.GetNextUndoText(), u"&Undo Import"_s);
    mUndo.UndoIt();
    EXPECT_EQ(mUndo.GetNextRedoText(), u"&Redo Import"_s);
}

TEST_F(UndoStateTest, RunOfEditsInOneFieldIsOneStepUntilTheRunEnds)
{
    Set(u"a"_s, u"x"_s);
    Set(u"a"_s, u"xy"_s);
    Set(u"a"_s, u"xyz"_s);
    EXPECT_EQ(mDoc.mFields.value(u"a"_s), u"xyz"_s);
    mUndo.UndoIt();
    EXPECT_EQ(mDoc.mFields.value(u"a"_s), QString());
    EXPECT_TRUE(mUndo.UndoListEmpty());
    mUndo.RedoIt();
    EXPECT_EQ(mDoc.mFields.value(u"a"_s), u"xyz"_s);

    // After the run ends, or after another action, the next edit is a step of its own.
    mUndo.LastActionNoMoreCombines();
    Set(u"a"_s, u"xyz1"_s);
    Set(u"b"_s, u"b"_s);
    Set(u"a"_s, u"xyz12"_s);
    mUndo.UndoIt();
    EXPECT_EQ(mDoc.mFields.value(u"a"_s), u"xyz1"_s);
    mUndo.UndoIt();
    mUndo.UndoIt();
    EXPECT_EQ(mDoc.mFields.value(u"a"_s), u"xyz"_s);
}

TEST_F(UndoStateTest, NewActionAfterUndoDropsTheRedoStack)
{
    Set(u"a"_s, u"1"_s);
    mUndo.UndoIt();
    ASSERT_FALSE(mUndo.RedoListEmpty());
    Set(u"b"_s, u"1"_s);
    EXPECT_TRUE(mUndo.RedoListEmpty());
    mUndo.RedoIt();
    EXPECT_EQ(mDoc.mFields.value(u"a"_s), QString());
}

TEST_F(UndoStateTest, ActionThatFailsLeavesNoTraceAndKeepsTheRedoStack)
{
    for (bool failAtOnce : {true, false}) {
        SCOPED_TRACE(failAtOnce ? "fails before being done" : "fails while first done");
        Set(u"a"_s, u"1"_s);
        Set(u"b"_s, u"1"_s);
        mUndo.UndoIt();
        mWindow.mCalls.clear();

        mUndo.DoAction(std::make_unique<FailingAction>(&mWindow, &mDoc, failAtOnce));
        EXPECT_TRUE(mWindow.mCalls.isEmpty()) << "no dirty mark";
        EXPECT_EQ(mUndo.GetNextUndoText(), u"&Undo Edit"_s);
        EXPECT_FALSE(mUndo.RedoListEmpty());
        mUndo.UndoIt();
        EXPECT_TRUE(mUndo.UndoListEmpty());
        EXPECT_FALSE(mDoc.mLog.contains(u"undo failing"_s));

        // Nor does it end a run of typing.
        mUndo.ClearAll();
        Set(u"c"_s, u"1"_s);
        mUndo.DoAction(std::make_unique<FailingAction>(&mWindow, &mDoc, failAtOnce));
        Set(u"c"_s, u"12"_s);
        mUndo.UndoIt();
        EXPECT_TRUE(mUndo.UndoListEmpty());
        mUndo.ClearAll();
    }
}

TEST_F(UndoStateTest, GroupIsUndoneAndRedoneAsOneStepWithOneRefresh)
{
    Set(u"before"_s, u"1"_s);
    mDoc.mLog.clear();
    mWindow.mCalls.clear();
    {
        MacroActionSentry group(&mUndo, u"Import"_s, &mWindow);
        EXPECT_TRUE(mWindow.mCalls.isEmpty()) << "opening a group tells the window nothing";
        Set(u"a1"_s, u"1"_s);
        Set(u"a1"_s, u"2"_s); // never merged across the begin marker, but within the group
        Set(u"a2"_s, u"1"_s);
    }
    EXPECT_EQ(mWindow.mCalls, (QStringList{u"dirty"_s, u"dirty"_s, u"dirty"_s, u"views"_s, u"nav"_s, u"dirty"_s}));

    mDoc.mLog.clear();
    mWindow.mCalls.clear();
    mUndo.UndoIt();
    EXPECT_EQ(mDoc.mLog, (QStringList{u"undo a2 delay 0"_s, u"undo a1 delay 0"_s}));
    EXPECT_EQ(mWindow.mCalls, (QStringList{u"views"_s, u"nav"_s, u"dirty(true)"_s}));
    EXPECT_EQ(mDoc.mFields.value(u"before"_s), u"1"_s);
    EXPECT_EQ(mDoc.mFields.value(u"a1"_s), QString());

    mDoc.mLog.clear();
    mWindow.mCalls.clear();
    mUndo.RedoIt();
    EXPECT_EQ(mDoc.mLog, (QStringList{u"do a1"_s, u"do a2"_s}));
    EXPECT_EQ(mWindow.mCalls, (QStringList{u"views"_s, u"nav"_s, u"dirty(true)"_s}));
    EXPECT_EQ(mDoc.mFields.value(u"a1"_s), u"2"_s);

    // A single action outside a group keeps its pause.
    mUndo.UndoIt();
    mDoc.mLog.clear();
    mUndo.UndoIt();
    EXPECT_EQ(mDoc.mLog, (QStringList{u"undo before delay 10"_s}));
}

TEST_F(UndoStateTest, NestedAndEmptyGroupsAreOneStepEach)
{
    {
        MacroActionSentry outer(&mUndo, u"Outer"_s);
        Set(u"a"_s, u"1"_s);
        {
            MacroActionSentry inner(&mUndo, u"Move Choice"_s);
            Set(u"b"_s, u"1"_s);
        }
        mUndo.LastActionNoMoreCombines();
        Set(u"c"_s, u"1"_s);
    }
    {
        MacroActionSentry empty(&mUndo, u"Empty"_s);
    }
    EXPECT_TRUE(mWindow.mDirty);
    mUndo.UndoIt();
    EXPECT_EQ(mUndo.GetNextUndoText(), u"&Undo Outer"_s);
    EXPECT_EQ(mDoc.mFields.value(u"c"_s), u"1"_s);
    mUndo.UndoIt();
    EXPECT_TRUE(mUndo.UndoListEmpty());
    EXPECT_TRUE(mDoc.mFields.value(u"a"_s).isEmpty() && mDoc.mFields.value(u"b"_s).isEmpty()
        && mDoc.mFields.value(u"c"_s).isEmpty());
    EXPECT_FALSE(mWindow.mDirty);
    mUndo.RedoIt();
    EXPECT_EQ(mDoc.mFields.value(u"b"_s), u"1"_s);
    EXPECT_EQ(mDoc.mFields.value(u"c"_s), u"1"_s);
    EXPECT_EQ(mUndo.GetNextRedoText(), u"&Redo Empty"_s);
}

// Marks the window changed while it is done and undone, as the page margins do.
class MarkingAction : public Action
{
public:
    explicit MarkingAction(ActionWindow* window)
        : Action(window, u"Mark"_s)
    {
    }
    void DoIt() override { mMainWindow->SetDirtyFlag(); }
    void UndoIt() override { mMainWindow->SetDirtyFlag(); }
};

// The dirty state after each step of a scenario; "S" saves, "U" undoes, "R" redoes, "C" clears
// the history, "E" ends the run, "X" changes the document outside the history (a setting),
// "M" does an action that itself marks the window, a letter edits that field (merging while
// the run lasts).
struct DirtyCase
{
    const char* name;
    const char* steps;
    bool dirtyAfter;
};

const DirtyCase kDirtyCases[] = {
    {"fresh window undone to the start is clean", "ab" "UU", false},
    {"saved at depth three, undo one", "aEbEc" "S" "U", true},
    {"saved at depth three, undo and redo", "aEbEc" "S" "UR", false},
    {"saved, undo below, new action at the saved depth", "aEb" "S" "U" "c", true},
    {"saved, undo below, new action, undo back to depth", "aEb" "S" "U" "cU", true},
    {"typing merged into the saved action", "a" "S" "a", true},
    {"typing merged into the saved action, then undone", "a" "S" "aU", true},
    {"typing merged into the saved action, undo redo", "a" "S" "aUR", true},
    {"edited, history cleared, nothing to reach", "a" "S" "b" "C" "c" "U", true},
    {"clean, history cleared, edit undone", "a" "S" "C" "Eb" "U", false},
    {"saved on an empty history, edit, undo", "S" "aU", false},
    {"undo past the save, redo back", "aEbEc" "S" "UUURRR", false},
    {"saved, setting changed, edit undone", "S" "X" "aU", true},
    {"saved, edit, setting changed, edit undone", "S" "aX" "U", true},
    {"saved, undone below, setting changed, redone to the save", "aEb" "S" "UXR", true},
    {"setting changed, saved, edit undone", "X" "S" "aU", false},
    {"saved, action that marks the window, undone", "S" "MU", false},
};

TEST_F(UndoStateTest, DirtyStateFollowsTheIdentityOfTheSavedState)
{
    for (const DirtyCase& c : kDirtyCases) {
        SCOPED_TRACE(c.name);
        FakeDoc doc;
        FakeActionWindow window;
        UndoState undo(&window);
        window.mUndoState = &undo;
        for (const char* step = c.steps; *step; ++step) {
            switch (*step) {
            case 'S': window.Save(); break;
            case 'U': undo.UndoIt(); break;
            case 'R': undo.RedoIt(); break;
            case 'C': undo.ClearAll(); break;
            case 'E': undo.LastActionNoMoreCombines(); break;
            case 'X': window.SetDirtyFlag(); break;
            case 'M': undo.DoAction(std::make_unique<MarkingAction>(&window)); break;
            default:
                undo.DoAction(std::make_unique<SetFieldAction>(&window, &doc, QString(QLatin1Char(*step)),
                    doc.mFields.value(QString(QLatin1Char(*step))) + u'x'));
            }
        }
        EXPECT_EQ(window.mDirty, c.dirtyAfter);
        EXPECT_EQ(!undo.IsAtLastSavePosition(), c.dirtyAfter);
    }
}

TEST_F(UndoStateTest, ClearAllEmptiesBothStacksAndLeavesTheDirtyFlag)
{
    Set(u"a"_s, u"1"_s);
    Set(u"b"_s, u"1"_s);
    mUndo.UndoIt();
    mWindow.mCalls.clear();
    mUndo.ClearAll();
    EXPECT_TRUE(mUndo.UndoListEmpty());
    EXPECT_TRUE(mUndo.RedoListEmpty());
    EXPECT_TRUE(mWindow.mCalls.isEmpty());
    EXPECT_EQ(mDoc.mFields.value(u"a"_s), u"1"_s);
}

TEST_F(UndoStateTest, HistoryClearedInsideAnOpenGroupLeavesNoEmptyStep)
{
    Set(u"old"_s, u"1"_s);
    mWindow.mCalls.clear();
    {
        MacroActionSentry import(&mUndo, u"Import"_s, &mWindow);
        Set(u"q1"_s, u"1"_s);
        {
            MacroActionSentry inner(&mUndo, u"Inner"_s);
            mUndo.ClearAll();
        }
        {
            MacroActionSentry later(&mUndo, u"Later"_s);
            Set(u"q2"_s, u"1"_s);
        }
    }
    EXPECT_EQ(mUndo.GetNextUndoText(), u"&Undo Later"_s) << "only the group opened after the clear is a step";
    EXPECT_EQ(mWindow.mCalls.count(u"views"_s), 1) << "the cleared import group still refreshes its window";
    EXPECT_EQ(mWindow.mCalls.last(), u"dirty"_s);
    mUndo.UndoIt();
    EXPECT_TRUE(mUndo.UndoListEmpty());
    EXPECT_EQ(mDoc.mFields.value(u"q2"_s), QString());
    EXPECT_EQ(mDoc.mFields.value(u"q1"_s), u"1"_s);
    EXPECT_TRUE(mWindow.mDirty);
}

TEST_F(UndoStateTest, LimitDropsTheOldestWholeStep)
{
    UndoState limited(&mWindow, 2);
    mWindow.mUndoState = &limited;
    {
        MacroActionSentry group(&limited, u"Group"_s);
        limited.DoAction(std::make_unique<SetFieldAction>(&mWindow, &mDoc, u"g1"_s, u"1"_s));
        limited.DoAction(std::make_unique<SetFieldAction>(&mWindow, &mDoc, u"g2"_s, u"1"_s));
    }
    limited.DoAction(std::make_unique<SetFieldAction>(&mWindow, &mDoc, u"a"_s, u"1"_s));
    mWindow.Save();
    limited.DoAction(std::make_unique<SetFieldAction>(&mWindow, &mDoc, u"b"_s, u"1"_s));
    limited.UndoIt();
    EXPECT_FALSE(mWindow.mDirty);
    limited.UndoIt();
    EXPECT_TRUE(limited.UndoListEmpty()) << "the whole group was dropped";
    EXPECT_EQ(mDoc.mFields.value(u"g2"_s), u"1"_s);
    EXPECT_TRUE(mWindow.mDirty);
    mWindow.mUndoState = &mUndo;
}

// Reports whether it still had a window when the undo state let it go.
class WindowProbeAction : public SetFieldAction
{
public:
    using SetFieldAction::SetFieldAction;
    ~WindowProbeAction() override { *mHadWindowAtEnd = GetMainWindow() != nullptr; }
    bool* mHadWindowAtEnd = nullptr;
};

TEST_F(UndoStateTest, PrepareForDestructionCutsTheActionsFromTheWindowAndDropsThem)
{
    bool doneHadWindow = true;
    bool undoneHadWindow = true;
    auto done = std::make_unique<WindowProbeAction>(&mWindow, &mDoc, u"a"_s, u"1"_s);
    done->mHadWindowAtEnd = &doneHadWindow;
    auto undone = std::make_unique<WindowProbeAction>(&mWindow, &mDoc, u"b"_s, u"1"_s);
    undone->mHadWindowAtEnd = &undoneHadWindow;
    mUndo.DoAction(std::move(done));
    mUndo.DoAction(std::move(undone));
    mUndo.UndoIt();

    mUndo.PrepareForDestruction();
    EXPECT_FALSE(doneHadWindow);
    EXPECT_FALSE(undoneHadWindow);
    EXPECT_TRUE(mUndo.UndoListEmpty());
    EXPECT_TRUE(mUndo.RedoListEmpty());
}

} // namespace
