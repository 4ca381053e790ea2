#pragma once

#include "app/documentwindow.h"

#include <QMainWindow>

// A document window that holds no quiz, for runs of the shell that test no document window:
// named and listed as the shell names and lists its windows, and gone from the list when
// closed. It reads and saves nothing.
class TestDocumentWindow : public QMainWindow, public DocumentWindow
{
    Q_OBJECT

public:
    TestDocumentWindow();

    QMainWindow* GetWindow() override { return this; }
    QString GetCoreWindowName() const override { return mName; }
    void SetWindowName(const QString& name) override;
    bool InUse() const override { return mInUse; }
    QString GetProjectFolder() const override { return mProjectFolder; }
    void SetProjectFolder(const QString& packageFolder, const QString& dataFile, const FolderState& asRead) override;
    bool PackageChangedOnDisk() const override { return false; }
    bool HoldsPackage(const QString&) const override { return false; }
    bool HandleOpen(QString, const QString&) override { return false; }
    void SaveAsAtNextSave() override {}
    bool GetDirtyFlag() const override { return mDirty; }
    void SetDirtyFlag() override { mDirty = mInUse = true; }
    void ClearDirtyFlag() override { mDirty = false; }
    bool HandleSave(const QString&) override { return false; }
    UndoState* GetUndoState() override { return nullptr; }
    ActionWindow* GetActionWindow() override { return nullptr; }
    void HandleInsertQuestion(std::shared_ptr<Question>, bool, const QString&, Globals::AnswerType) override {}
    Quiz* GetQuiz() override { return nullptr; }
    void RestoreFocus() override {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString mName;
    QString mProjectFolder;
    bool mInUse = false;
    bool mDirty = false;
};
