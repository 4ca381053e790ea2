#pragma once

#include "app/appparts.h"
#include "docwindow/docwindowparts.h"
#include "print/printwindows.h"

// The composition root: the one place where the application's parts are built. main, the
// GUI tests and the window benchmarks all start from these; a test that wants another part
// replaces it in what these return, before handing the parts to the application object.

// What each document window makes: the question editors' pane with the font panel's format
// strip, the print preview and margins sheet (their modal dialogs run through `printDialogs`;
// empty runners exec them), the Make Quiz dialog, the spelling check, and stand-ins for the
// export windows.
DocWindowParts MakeDocumentWindowParts(const PrintDialogRunners& printDialogs = {});

// What the shell makes: document windows built with `document`, the Fonts window, the quiz
// settings window, the results window, the media viewer, the Shift+Open file browser, the
// spelling panel's closing, and stand-ins for the windows not built yet (Make a New Quiz and
// the imports).
AppParts MakeApplicationParts(const DocWindowParts& document = MakeDocumentWindowParts());
