#pragma once

#include "tests/support/docwindowfixture.h"

#include <QList>
#include <QPointer>
#include <QQueue>
#include <QStringList>

#include <functional>

class MainWindow;
class MarginsDialog;
class PrintPreviewWindow;

// One word of a printed page as pdftotext -bbox boxes it, in points from the paper's top left.
struct PrintedWord
{
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
using PrintedPage = QList<PrintedWord>;

// Document windows whose printer writes a PDF file, with the real print windows. The editing
// notice is counted and closed at once (mCheckHideNotice ticks its box first); the margins
// sheet runs mMarginsScript, which edits it and presses a button, instead of waiting.
class PrintFixture : public DocWindowFixture
{
protected:
    void SetUp() override;
    DocWindowParts DocumentParts() override;

    // A shown window holding the questions, each "Question <n>" with four choices.
    MainWindow* QuizWindow(int questions);
    // Gives the window a Letter printer with margins of 18 points writing into a new PDF file
    // of the temporary folder, with the matching page setup; returns the file.
    QString UsePdfPrinter(MainWindow* window, const QString& name = QStringLiteral("quiz.pdf"));
    // The open preview window, if any, once deferred deletions have run.
    PrintPreviewWindow* OpenPreview();
    // Chooses File > Print with or without Alt held.
    void Print(bool withAlt);

    // The words of each page of the PDF file.
    static QList<PrintedPage> ReadPdf(const QString& file);
    // The picture lines of pdfimages -list, one per embedded picture.
    static QStringList PdfPictures(const QString& file);
    static QStringList Words(const PrintedPage& page);

    QStringList mScratchFolders;
    int mNoticesShown = 0;
    bool mCheckHideNotice = false;
    std::function<void(MarginsDialog&)> mMarginsScript;
};
