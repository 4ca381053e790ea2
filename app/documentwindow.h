#pragma once

#include "foundation/folderstate.h"

#include <QString>

#include <memory>

class ActionWindow;
class QMainWindow;
class Question;
class Quiz;
class UndoState;
namespace Globals {
enum class AnswerType : qint32;
}

// What the application shell calls in a document window: naming, opening into it, the
// close question and the question-answer import. The document window implements it.
class DocumentWindow
{
public:
    virtual ~DocumentWindow() = default;

    // The window itself; it deletes itself when closed.
    virtual QMainWindow* GetWindow() = 0;

    // The name the window goes by (its title without the modified mark).
    virtual QString GetCoreWindowName() const = 0;
    virtual void SetWindowName(const QString& name) = 0;
    // True once a file was attached or the quiz changed; never cleared.
    virtual bool InUse() const = 0;
    // The package folder, or "" for an untitled window or a single-file document.
    virtual QString GetProjectFolder() const = 0;
    // Attaches the package and/or data file (either may be ""): marks the window in use,
    // keeps a package as its folder and names the window. The window holds the package and
    // tells the user when another running copy of the program has it open too. asRead is the
    // package as it was before the window's document was read from it: what the window's saves
    // expect to replace.
    virtual void SetProjectFolder(const QString& packageFolder, const QString& dataFile,
                                  const FolderState& asRead) = 0;
    // Whether the package has been changed on disk since the window last read or wrote it.
    virtual bool PackageChangedOnDisk() const = 0;
    // Whether the folder at that path is the package folder the window holds, wherever the
    // package has been moved since.
    virtual bool HoldsPackage(const QString& folder) const = 0;
    // Reads a document's content text; media are found in packageFolder ("" for none).
    // False when nothing could be read. May throw on damaged input. The window takes the text,
    // so that it can let it go once the quiz is read.
    virtual bool HandleOpen(QString content, const QString& packageFolder) = 0;
    // The document was salvaged from a damaged file: its next save asks for a name, as Save As
    // does, so that the damaged package stays as it was.
    virtual void SaveAsAtNextSave() = 0;

    // Whether the document differs from the saved one; the undo state decides.
    virtual bool GetDirtyFlag() const = 0;
    // A change that no undo takes back: the document is changed until the next save.
    virtual void SetDirtyFlag() = 0;
    // The present state counts as saved.
    virtual void ClearDirtyFlag() = 0;
    // Saves into the package folder, asking for one when it is "" or gone, and asking before
    // it replaces a package changed on disk since; false when the user cancelled or writing
    // failed (the window has told the user).
    virtual bool HandleSave(const QString& packageFolder) = 0;

    // The window's quiz (its current question is the one shown).
    virtual Quiz* GetQuiz() = 0;
    // Gives the keyboard focus back to the control that had it when StoreFocus last ran.
    virtual void RestoreFocus() = 0;

    virtual UndoState* GetUndoState() = 0;
    // The target that a group of actions refreshes when it ends.
    virtual ActionWindow* GetActionWindow() = 0;
    // Inserts the question after the current one as one undoable step and makes it current;
    // with select false the views are not refreshed for it.
    virtual void HandleInsertQuestion(std::shared_ptr<Question> question, bool select,
                                      const QString& description, Globals::AnswerType answerType) = 0;
};
