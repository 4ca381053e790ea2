#pragma once

#include "app/appparts.h"
#include "docwindow/docwindowparts.h"

// The composition root: the one place where the application's parts are built. main, the
// GUI tests and the window benchmarks all start from these; a test that wants another part
// replaces it in what these return, before handing the parts to the application object.

// What each document window makes: the question editors' pane with the font panel's format
// strip, and stand-ins for the print, margins, Make Quiz, spelling and export windows.
DocWindowParts MakeDocumentWindowParts();

// What the shell makes: document windows built with `document`, the Fonts window, the quiz
// settings window, and stand-ins for the windows not built yet (media viewer, file browser,
// results, Make a New Quiz, the imports and the spelling panel).
AppParts MakeApplicationParts(const DocWindowParts& document = MakeDocumentWindowParts());
