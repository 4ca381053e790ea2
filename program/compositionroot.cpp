#include "program/compositionroot.h"

#include "docwindow/mainwindow.h"
#include "editors/editorpanecontrol.h"
#include "fonts/fontwindow.h"
#include "fonts/masterfontcontainer.h"
#include "settings/quizsettingswindow.h"

DocWindowParts MakeDocumentWindowParts()
{
    DocWindowParts parts = StandInDocWindowParts();
    parts.makeEditorPane = [](QWidget* parent) { return new EditorPaneControl(parent, new MasterFontContainer); };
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
    return parts;
}
