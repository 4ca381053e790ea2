#pragma once

#include "app/importqapairssheet.h"

#include <QStringList>

#include <functional>

class DocumentWindow;

// Plain windows that stand in for those of later subsystems until the composition root builds
// them.

// Imports the file's lines as pairs split at the first tab (a comma in a ".csv" file),
// as multiple-choice questions, without showing a sheet.
class ImportQAPairsStandIn : public ImportQAPairsSheet
{
public:
    ImportQAPairsStandIn(DocumentWindow* window, bool newDocument);
    bool SetupImport(const QString& file) override;
    bool ShowModalWithin(QWidget* window) override;
    void HandleImport() override;

private:
    DocumentWindow* mMainWindow;
    bool mIsNewDocument;
    QStringList mQuestions;
    QStringList mAnswers;
};
