#pragma once

#include "app/appparts.h"
#include "docwindow/docwindowparts.h"
#include "interchange/newquestionswindows.h"
#include "print/printwindows.h"

// The composition root: the one place where the application's parts are built. main, the
// GUI tests and the window benchmarks all start from these; a test that wants another part
// replaces it in what these return, before handing the parts to the application object.

// What each document window makes: the question editors' pane with the font panel's format
// strip, the print preview and margins sheet (their modal dialogs run through `printDialogs`;
// empty runners exec them), the Make Quiz dialog, the spelling check, and the Blackboard, GIFT
// and iQuiz exports.
DocWindowParts MakeDocumentWindowParts(const PrintDialogRunners& printDialogs = {});

// What the shell makes: document windows built with `document`, the Fonts window, the quiz
// settings window, the results window, the media viewer, the Shift+Open file browser, the
// Blackboard and iQuiz imports, the question-answer pairs sheet and Make a New Quiz (their modal
// runs through `newQuestions`; empty runners exec them), and the spelling panel's closing.
AppParts MakeApplicationParts(const DocWindowParts& document = MakeDocumentWindowParts(),
                              const NewQuestionsDialogRunners& newQuestions = {});
