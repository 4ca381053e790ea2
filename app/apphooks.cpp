#include "app/apphooks.h"

#include "app/app.h"
#include "app/standinwindows.h"
#include "app/windowparent.h"
#include "foundation/dialogservice.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

std::function<DocumentWindow*()>& DocumentWindowMaker()
{
    static std::function<DocumentWindow*()> maker;
    return maker;
}

AppHooks StandIns()
{
    // makeEmailDecrypt stays unset, and makeDocumentWindow is empty until a maker is registered.
    AppHooks hooks;
    hooks.makeDocumentWindow = DocumentWindowMaker();
    hooks.makeFontWindow = [] {
        return new FloatingStandIn(QStringLiteral("Fonts"), 200, 300, [] { App().ClosingFontWindow(); });
    };
    hooks.makeMultimediaViewer = [] {
        return new FloatingStandIn(QStringLiteral("Multimedia"), 200, 180, [] { App().ClosingMultiMediaViewer(); });
    };
    hooks.makeQuizSettingsWindow = [](QuizSettings&, WindowParent* parent) {
        auto* window = new QWidget(nullptr, Qt::Tool);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->resize(360, 120);
        auto* layout = new QVBoxLayout(window);
        layout->addWidget(new QLabel(QStringLiteral("Quiz settings are edited in a later version of this window.")));
        // Closing deletes the window, which emits this signal during its destruction: the parent
        // may compare the pointer but not use the window.
        QObject::connect(window, &QObject::destroyed, [parent, window] {
            if (parent)
                parent->ChildWindowClosing(window);
        });
        return window;
    };
    hooks.showExtractQuestionsWindow = [] {};
    hooks.askUserForFolderItem = [](const QString& startFolder) {
        return Dialogs().GetExistingFolder(QStringLiteral("Open"), startFolder);
    };
    hooks.importBlackboard = [] {};
    hooks.importiQuiz = [] {};
    hooks.makeImportQAPairsSheet = [](DocumentWindow* window, bool newDocument) -> std::unique_ptr<ImportQAPairsSheet> {
        return std::make_unique<ImportQAPairsStandIn>(window, newDocument);
    };
    hooks.closeSpellingPanel = [] {};
    return hooks;
}

AppHooks& Current()
{
    static AppHooks hooks = StandIns();
    return hooks;
}

} // namespace

AppHooks& Hooks()
{
    return Current();
}

void ResetHooks()
{
    // Assigned in place, so references from Hooks stay valid.
    Current() = StandIns();
}

void SetDocumentWindowMaker(std::function<DocumentWindow*()> maker)
{
    // Copied before the move below empties it; ResetHooks takes the maker from here.
    DocumentWindowMaker() = maker;
    Current().makeDocumentWindow = std::move(maker);
}
