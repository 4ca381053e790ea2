#pragma once

#include <functional>

struct DocWindowParts;
class EditPrintPreviewMessage;
class MainWindow;
class MarginsDialog;

// How the print windows run their modal dialogs; empty members run them with exec(). Tests
// pass runners that answer without blocking.
struct PrintDialogRunners
{
    std::function<void(EditPrintPreviewMessage& notice)> showEditNotice;
    std::function<void(MarginsDialog& sheet)> showMargins;
};

// The margins sheet over the window, window-modal; on OK the window takes the sheet's printer
// and page setups (Act_SetPageSetup). True when accepted.
bool RunPageMargins(MainWindow& window, const std::function<void(MarginsDialog& sheet)>& show = {});

// Makes the document window's parts print through the print preview and set margins in the
// margins sheet.
void AddPrintWindows(DocWindowParts& parts, const PrintDialogRunners& runners = {});
