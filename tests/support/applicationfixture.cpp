#include "tests/support/applicationfixture.h"

#include "interchange/extractquestionswindow.h"
#include "interchange/importqapairsdialog.h"
#include "print/editprintpreviewmessage.h"
#include "print/marginsdialog.h"
#include "program/compositionroot.h"

#include <QPushButton>

AppParts ApplicationFixture::RunParts()
{
    return MakeApplicationParts(DocumentParts(), NewQuestionsRunners());
}

NewQuestionsDialogRunners ApplicationFixture::NewQuestionsRunners()
{
    // Cancelled at once, as the print windows' dialogs are.
    NewQuestionsDialogRunners cancelAtOnce;
    cancelAtOnce.showPairsSheet = [](ImportQAPairsDialog& sheet) { sheet.DontImportButton()->click(); };
    cancelAtOnce.showExtractQuestions = [](ExtractQuestionsWindow& dialog) { dialog.reject(); };
    return cancelAtOnce;
}

DocWindowParts ApplicationFixture::DocumentParts()
{
    // The print windows' modal notice and margins sheet are cancelled at once: a test that
    // drives them passes runners of its own.
    PrintDialogRunners cancelAtOnce;
    cancelAtOnce.showEditNotice = [](EditPrintPreviewMessage& notice) { notice.close(); };
    cancelAtOnce.showMargins = [](MarginsDialog& sheet) { static_cast<QDialog&>(sheet).reject(); };
    return MakeDocumentWindowParts(cancelAtOnce);
}
