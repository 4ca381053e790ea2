#pragma once

#include <QString>

#include <memory>

class PageSetup;
class QPrinter;
class Quiz;

// What the folder writer and the document envelope read from the document window whose quiz
// they write. The document window implements it (the same calls as its ActionWindow);
// tests fake it. Every call is made on the GUI thread.
class SaveSource
{
public:
    virtual ~SaveSource() = default;

    // The window's quiz; null when the window has none (the writer then reports a failure).
    virtual Quiz* GetQuiz() = 0;
    // The document's printer setup and page geometry; either may be null. A window without a
    // printer setup writes neither into its project document.
    virtual std::shared_ptr<QPrinter> GetPrinterSetup() = 0;
    virtual std::shared_ptr<PageSetup> GetPageSetup() = 0;
    // The page setup elements of an opened document that were not applied (another platform's),
    // as read, one a line; written back in place of the window's own until the user sets a page
    // setup or margins. "" for none.
    virtual QString GetKeptPageSetup() { return QString(); }
};
