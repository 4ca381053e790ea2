#include "app/appparts.h"

AppParts StandInAppParts()
{
    AppParts parts;
    parts.closeSpellingPanel = [] {};
    return parts;
}
