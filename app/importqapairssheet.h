#pragma once

#include <QString>

class QWidget;

// The sheet in which the user lays out the question-answer pairs of a file before they are
// imported. Made for one import; it calls App().HandleDelimitedImport when confirmed.
class ImportQAPairsSheet
{
public:
    virtual ~ImportQAPairsSheet() = default;
    // Reads the file into the sheet; false when it cannot be read as text or is empty.
    virtual bool SetupImport(const QString& file) = 0;
    // Whether a failed SetupImport has already told the user why (a file too large to import, an
    // empty one), so the caller adds no message of its own.
    virtual bool FailureTold() const { return false; }
    // Shows the sheet modally on the window; true when the user pressed Import.
    virtual bool ShowModalWithin(QWidget* window) = 0;
    // Hands the preview's two columns and the chosen answer type to the application.
    virtual void HandleImport() = 0;
};
