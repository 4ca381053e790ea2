#include "app/appparts.h"

#include "app/standinwindows.h"

AppParts StandInAppParts()
{
    AppParts parts;
    parts.showExtractQuestionsWindow = [] {};
    parts.importBlackboard = [] {};
    parts.importiQuiz = [] {};
    parts.makeImportQAPairsSheet = [](DocumentWindow* window, bool newDocument) -> std::unique_ptr<ImportQAPairsSheet> {
        return std::make_unique<ImportQAPairsStandIn>(window, newDocument);
    };
    return parts;
}
