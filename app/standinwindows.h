#pragma once

#include "app/importqapairssheet.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class DocumentWindow;

// Plain windows that stand in for those of later subsystems until they are registered.

// A floating window that hides on close until the application quits, then tells `closing`.
class FloatingStandIn : public QWidget
{
    Q_OBJECT

public:
    FloatingStandIn(const QString& title, int width, int height, std::function<void()> closing);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> mClosing;
};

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
