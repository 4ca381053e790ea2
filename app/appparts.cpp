#include "app/appparts.h"

#include "app/app.h"
#include "app/standinwindows.h"
#include "app/windowparent.h"
#include "foundation/dialogservice.h"

#include <QLabel>
#include <QVBoxLayout>

AppParts StandInAppParts()
{
    AppParts parts;
    parts.makeFontWindow = [] {
        return new FloatingStandIn(QStringLiteral("Fonts"), 200, 300, [] { App().ClosingFontWindow(); });
    };
    parts.makeMultimediaViewer = [] {
        return new FloatingStandIn(QStringLiteral("Multimedia"), 200, 180, [] { App().ClosingMultiMediaViewer(); });
    };
    parts.makeQuizSettingsWindow = [](QuizSettings&, WindowParent* parent) {
        auto* window = new QWidget(nullptr, Qt::Tool);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->resize(360, 120);
        auto* layout = new QVBoxLayout(window);
        layout->addWidget(new QLabel(QStringLiteral("Quiz settings are edited in a later version of this window.")));
        QObject::connect(window, &QObject::destroyed, [parent, window] {
            if (parent)
                parent->ChildWindowClosing(window);
        });
        return window;
    };
    parts.showExtractQuestionsWindow = [] {};
    parts.askUserForFolderItem = [](const QString& startFolder) {
        return Dialogs().GetExistingFolder(QStringLiteral("Open"), startFolder);
    };
    parts.importBlackboard = [] {};
    parts.importiQuiz = [] {};
    parts.makeImportQAPairsSheet = [](DocumentWindow* window, bool newDocument) -> std::unique_ptr<ImportQAPairsSheet> {
        return std::make_unique<ImportQAPairsStandIn>(window, newDocument);
    };
    parts.closeSpellingPanel = [] {};
    return parts;
}
