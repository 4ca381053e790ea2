#include "spellcheck/spellingwindows.h"

#include "app/appparts.h"
#include "spellcheck/cocoaspellingpanel.h"

void AddSpellingPanel(AppParts& parts)
{
    parts.closeSpellingPanel = [] { CocoaSpellingPanel::Close(); };
}
