#include "app/appparts.h"

AppParts StandInAppParts()
{
    AppParts parts;
    parts.importBlackboard = [] {};
    parts.importiQuiz = [] {};
    parts.closeSpellingPanel = [] {};
    return parts;
}
