/*
 * Stores functions that make the concrete windows and dialogs, so a window is built when its
 * function is called and not while the parts are put together. The document parts come first and
 * go into the application parts; the Add functions fill in further parts on the same object.
 */
#include "program/compositionroot.h"

#include "docwindow/mainwindow.h"
#include "editors/editorpanecontrol.h"
#include "fonts/fontwindow.h"
#include "fonts/masterfontcontainer.h"
#include "interchange/interchangecommands.h"
#include "interchange/newquestionswindows.h"
#include "media/mediawindows.h"
#include "publish/emaildecrypt.h"
#include "publish/makequizdialog.h"
#include "settings/quizsettingswindow.h"
#include "spellcheck/spellingwindows.h"

DocWindowParts MakeDocumentWindowParts(const PrintDialogRunners& printDialogs)
{
    DocWindowParts parts;
    parts.makeEditorPane = [](QWidget* parent) { return new EditorPaneControl(parent, new MasterFontContainer); };
    AddPrintWindows(parts, printDialogs);
    AddSpellingWindows(parts);
    parts.makeQuiz = [](MainWindow& window) { (new MakeQuizDialog(window, QStringLiteral("Make")))->ShowWithin(); };
    AddExportCommands(parts);
    return parts;
}

AppParts MakeApplicationParts(const DocWindowParts& document, const NewQuestionsDialogRunners& newQuestions)
{
    AppParts parts;
    // The function keeps a copy of `document`, so a change to the caller's object after this call
    // doesn't reach windows made later.
    parts.makeDocumentWindow = [document] { return new MainWindow(document); };
    parts.makeFontWindow = [] { return new FontWindow; };
    parts.makeQuizSettingsWindow = [](QuizSettings& settings, WindowParent* parent) {
        return new QuizSettingsWindow(settings, parent);
    };
    parts.makeEmailDecrypt = [] { return new EmailDecrypt; };
    AddMediaWindows(parts);
    AddImportCommands(parts);
    AddNewQuestionsWindows(parts, newQuestions);
    AddSpellingPanel(parts);
    return parts;
}
