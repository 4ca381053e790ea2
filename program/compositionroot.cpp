#include "program/compositionroot.h"

#include "docwindow/mainwindow.h"
#include "editors/editorpanecontrol.h"
#include "fonts/fontwindow.h"
#include "fonts/masterfontcontainer.h"
#include "media/mediawindows.h"
#include "publish/emaildecrypt.h"
#include "publish/makequizdialog.h"
#include "settings/quizsettingswindow.h"
#include "spellcheck/spellingwindows.h"

DocWindowParts MakeDocumentWindowParts(const PrintDialogRunners& printDialogs)
{
    DocWindowParts parts = StandInDocWindowParts();
    parts.makeEditorPane = [](QWidget* parent) { return new EditorPaneControl(parent, new MasterFontContainer); };
    AddPrintWindows(parts, printDialogs);
    AddSpellingWindows(parts);
    parts.makeQuiz = [](MainWindow& window) { (new MakeQuizDialog(window, QStringLiteral("Make")))->ShowWithin(); };
    return parts;
}

AppParts MakeApplicationParts(const DocWindowParts& document)
{
    AppParts parts = StandInAppParts();
    parts.makeDocumentWindow = [document] { return new MainWindow(document); };
    parts.makeFontWindow = [] { return new FontWindow; };
    parts.makeQuizSettingsWindow = [](QuizSettings& settings, WindowParent* parent) {
        return new QuizSettingsWindow(settings, parent);
    };
    parts.makeEmailDecrypt = [] { return new EmailDecrypt; };
    AddMediaWindows(parts);
    AddSpellingPanel(parts);
    return parts;
}
