#pragma once

#include <functional>

struct AppParts;
class ExtractQuestionsWindow;
class ImportQAPairsDialog;

// How the pairs import sheet and "Make a New Quiz" run modally; empty members run them with
// exec(). Tests pass runners that drive the dialog and end it without blocking.
struct NewQuestionsDialogRunners
{
    std::function<void(ImportQAPairsDialog& sheet)> showPairsSheet;
    std::function<void(ExtractQuestionsWindow& dialog)> showExtractQuestions;
};

// Makes the shell's parts import question-answer pairs through the import sheet and draw a new
// quiz from an open one through "Make a New Quiz".
void AddNewQuestionsWindows(AppParts& parts, const NewQuestionsDialogRunners& runners = {});
