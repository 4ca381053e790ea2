#pragma once

class DocumentWindow;

// The question put before a document window with changes closes.
namespace SaveChangesDialog {

// Asks whether to save, saves when told to, and answers whether the window may close.
bool AskUser(DocumentWindow* window);

} // namespace SaveChangesDialog
