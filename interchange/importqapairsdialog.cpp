/*
 * Previews the question-answer pairs of a file and hands the previewed rows on. SetupImport comes
 * first: it keeps the file's raw bytes, guesses their encoding and presets the controls.
 * ShowModalWithin then runs the sheet and returns whether Import was pressed; the button itself
 * imports nothing, which is left to a call of HandleImport. Each change of layout, delimiter,
 * encoding or trimming ends in PreviewImport, which decodes the kept bytes afresh, so a wrong
 * guess of the encoding can be put right in the sheet. The delimiter in force is the item data of
 * the delimiter pop-up's current row.
 */
#include "interchange/importqapairsdialog.h"

#include "app/app.h"
#include "controls/uberlistbox.h"
#include "foundation/folderitemextensions.h"
#include "interchange/importedtext.h"
#include "interchange/importengine.h"
#include "interchange/qapairstext.h"
#include "model/modeltypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using QAPairsText::EncodingRow;
using QAPairsText::FormatRow;

namespace {

// Row numbers are cast to FormatRow, so the order must follow that enum. The delimited layouts
// come first: the code takes every row up to AnswerQuestion as one that uses a delimiter.
const QStringList kFormats = {u"Delimited (Question, Answer)"_s, u"Delimited (Answer, Question)"_s,
                              u"Answers Only (one per line)"_s, u"Questions Only (one per line)"_s,
                              u"Each Line Fills Both Question & Answer Fields"_s};
// Row numbers are cast to EncodingRow and set from GuessEncodingRow, so the order must follow that
// enum.
const QStringList kEncodings = {u"Mac Standard (Mac OS Roman)"_s, u"Windows Standard (Windows Latin 1)"_s,
                                u"Unicode (UTF-16)"_s, u"Unicode (UTF-8)"_s};
// The row of "Other" in the delimiter pop-up, which must match the order of the addItem calls in
// the constructor.
constexpr int kOtherRow = 2;

} // namespace

ImportQAPairsDialog::ImportQAPairsDialog(DocumentWindow* window, bool newDocument,
                                         std::function<void(ImportQAPairsDialog&)> show)
    : mMainWindow(window)
    , mIsNewDocument(newDocument)
    , mShow(std::move(show))
{
    setWindowTitle(u"Import"_s);
    setMinimumSize(64, 64);
    resize(529, 396);
    CreateControls();
    // The item data of a row is the delimiter itself. "Other" starts with none, and GetDelimiter
    // makes that a tab until something is typed.
    mDelimiterPopup->addItem(u"Tab"_s, u"\t"_s);
    mDelimiterPopup->addItem(u"Comma"_s, u","_s);
    mDelimiterPopup->addItem(u"Other"_s, QString());
    SetOtherDelimiter();
    mDelimiterPopup->setCurrentIndex(0);

    // Connected only after the pop-ups are filled, because adding the first row to an empty combo
    // box already changes its current index and would run these slots.
    connect(mImportFormatPopup, &QComboBox::currentIndexChanged, this, &ImportQAPairsDialog::ImportFormatPopup_Change);
    connect(mDelimiterPopup, &QComboBox::currentIndexChanged, this, &ImportQAPairsDialog::DelimiterPopup_Change);
    connect(mOtherDelimiterField, &QLineEdit::textChanged, this, &ImportQAPairsDialog::OtherDelimiterField_TextChange);
    connect(mEncodingPopup, &QComboBox::currentIndexChanged, this, &ImportQAPairsDialog::PreviewImport);
    connect(mTrimWhiteSpaceBox, &QCheckBox::toggled, this, &ImportQAPairsDialog::PreviewImport);
    connect(mImportButton, &QPushButton::clicked, this, &ImportQAPairsDialog::ImportButton_Action);
    connect(mDontImportButton, &QPushButton::clicked, this, &ImportQAPairsDialog::DontImportButton_Action);
}

void ImportQAPairsDialog::CreateControls()
{
    mImportPreview = new UberListbox(this);
    mImportPreview->setColumnCount(2);
    mImportPreview->setHeaderLabels({u"Question"_s, u"Answer"_s});
    mImportPreview->SetHasHeading(true);
    mImportPreview->setSelectionMode(QAbstractItemView::SingleSelection);
    mImportPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mImportPreview->header()->setSectionResizeMode(QHeaderView::Interactive);
    mImportPreview->header()->setStretchLastSection(true);
    // In whole numbers this is 370 of the dialog's initial 529 pixels; the answer column, being
    // the last section, stretches over the rest.
    mImportPreview->setColumnWidth(0, 529 * 7 / 10);

    auto* formatLabel = new QLabel(u"How is this data formatted?"_s, this);
    mImportFormatPopup = new QComboBox(this);
    mImportFormatPopup->addItems(kFormats);
    auto* answerTypeLabel = new QLabel(u"Answer Type:"_s, this);
    mAnswerTypePop = new QComboBox(this);
    mAnswerTypePop->addItems({u"Multiple Choice"_s, u"Short Answer"_s});

    mDelimiterGroup = new QWidget(this);
    auto* delimiterLabel = new QLabel(u"Delimiter:"_s, mDelimiterGroup);
    mDelimiterPopup = new QComboBox(mDelimiterGroup);
    mOtherDelimiterField = new QLineEdit(mDelimiterGroup);
    mOtherDelimiterField->setFixedWidth(80);
    // Enabled only while "Other" is chosen, which SetOtherDelimiter relies on before it stores the
    // text.
    mOtherDelimiterField->setEnabled(false);

    auto* encodingLabel = new QLabel(u"Text Encoding:"_s, this);
    mEncodingPopup = new QComboBox(this);
    mEncodingPopup->addItems(kEncodings);
    mTrimWhiteSpaceBox = new QCheckBox(u"Trim Leading and Trailing White Space"_s, this);
    mTrimWhiteSpaceBox->setChecked(true);

    // Escape and the close box reject the dialog, which leaves mProceed false.
    mDontImportButton = new QPushButton(u"Cancel"_s, this);
    mImportButton = new QPushButton(u"Import"_s, this);
    mImportButton->setDefault(true);

    // The labels share one width, the delimiter group's included, so the pop-ups line up.
    const QList<QLabel*> labels = {formatLabel, answerTypeLabel, delimiterLabel, encodingLabel};
    int labelWidth = 0;
    for (QLabel* label : labels)
        labelWidth = std::max(labelWidth, label->sizeHint().width());
    for (QLabel* label : labels)
        label->setFixedWidth(labelWidth);

    auto* group = new QHBoxLayout(mDelimiterGroup);
    // With margins, the delimiter label would stand further in than the other labels, which lie
    // directly in the grid.
    group->setContentsMargins(0, 0, 0, 0);
    group->addWidget(delimiterLabel);
    group->addWidget(mDelimiterPopup, 1);
    group->addWidget(mOtherDelimiterField);

    auto* settings = new QGridLayout;
    settings->addWidget(formatLabel, 0, 0);
    settings->addWidget(mImportFormatPopup, 0, 1);
    settings->addWidget(answerTypeLabel, 1, 0);
    settings->addWidget(mAnswerTypePop, 1, 1);
    settings->addWidget(mDelimiterGroup, 2, 0, 1, 2);
    settings->addWidget(encodingLabel, 3, 0);
    settings->addWidget(mEncodingPopup, 3, 1);
    settings->addWidget(mTrimWhiteSpaceBox, 4, 0, 1, 2);
    settings->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mDontImportButton);
    buttons->addWidget(mImportButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mImportPreview, 1);
    layout->addLayout(settings);
    layout->addLayout(buttons);
}

bool ImportQAPairsDialog::SetupImport(const QString& file)
{
    // A file refused for its size, or an empty one (byte-order marks and blank lines count), is
    // told here; one that cannot be opened, by the caller.
    std::optional<QByteArray> bytes = IXPort::ReadImportFileBytes(file, true, &mFailureTold);
    if (!bytes)
        return false;
    if (IXPort::IsBlank(QAPairsText::Decode(*bytes, QAPairsText::GuessEncodingRow(*bytes)))) {
        IXPort::TellEmptyFile(file);
        mFailureTold = true;
        return false;
    }
    // Kept only once the file has passed both checks, so that after a refused first file
    // HandleImport finds no bytes and does nothing.
    mImportString = std::move(*bytes);
    {
        // Each change below would rebuild the preview; once at the end is enough. The
        // delimiter group stays enabled and the other-delimiter field disabled and empty.
        const QSignalBlocker blockEncoding(mEncodingPopup);
        const QSignalBlocker blockDelimiter(mDelimiterPopup);
        const QSignalBlocker blockTrim(mTrimWhiteSpaceBox);
        const QSignalBlocker blockFormat(mImportFormatPopup);
        mEncodingPopup->setCurrentIndex(int(QAPairsText::GuessEncodingRow(mImportString)));
        // Letter case is ignored, as in the application's other text comparisons: ".CSV" counts.
        if (FolderItemExtensions::GetExtension(file).compare(u".csv"_s, Qt::CaseInsensitive) == 0) {
            // Row 1 is the comma. Trimming goes off as well, since spaces in CSV belong to the
            // field.
            mDelimiterPopup->setCurrentIndex(1);
            mTrimWhiteSpaceBox->setChecked(false);
            // Rows are removed from the end, so the delimited layouts that remain keep their
            // numbers and still match FormatRow.
            while (mImportFormatPopup->count() > int(FormatRow::AnswerQuestion) + 1)
                mImportFormatPopup->removeItem(mImportFormatPopup->count() - 1);
        }
    }
    PreviewImport();
    return true;
}

bool ImportQAPairsDialog::ShowModalWithin(QWidget* window)
{
    // The flags are passed along because setParent without them would reset them, and the dialog
    // would become a plain child widget inside the window instead of a window of its own.
    setParent(window, windowFlags());
    setWindowModality(Qt::WindowModal);
    if (mShow)
        mShow(*this);
    else
        exec();
    // Taken from mProceed and not from the result of exec, so that both ways of running the sheet
    // answer alike.
    return mProceed;
}

void ImportQAPairsDialog::HandleImport()
{
    if (mImportString.isEmpty())
        return;
    QStringList questions;
    QStringList answers;
    // The rows are read back from the list, not parsed again, so what is imported is what was
    // shown. Both lists grow together: entry n of one belongs to entry n of the other.
    for (int row = 0; row < mImportPreview->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = mImportPreview->topLevelItem(row);
        questions.append(item->text(0));
        answers.append(item->text(1));
    }
    App().HandleDelimitedImport(questions, answers, GetAnswerType(), mMainWindow, mIsNewDocument);
}

void ImportQAPairsDialog::ImportFormatPopup_Change()
{
    const int format = mImportFormatPopup->currentIndex();
    // The pop-up keeps its row and data while the group is disabled, so the same delimiter is in
    // force again on return to a delimited layout.
    mDelimiterGroup->setEnabled(format <= int(FormatRow::AnswerQuestion));
    PreviewImport();
}

void ImportQAPairsDialog::DelimiterPopup_Change()
{
    if (mDelimiterPopup->currentIndex() == kOtherRow) {
        mOtherDelimiterField->setEnabled(true);
        // Brings back what was typed for "Other" before, selected so that typing replaces it.
        mOtherDelimiterField->setText(mDelimiterPopup->itemData(kOtherRow).toString());
        mOtherDelimiterField->selectAll();
        mOtherDelimiterField->setFocus();
    } else {
        mOtherDelimiterField->setEnabled(false);
        // Clearing may run OtherDelimiterField_TextChange, but SetOtherDelimiter ignores a field
        // that is disabled or empty, so the typed delimiter stays stored in its row.
        mOtherDelimiterField->clear();
    }
    // Needed besides the field's own signal: if setting or clearing the text changes nothing, no
    // textChanged comes.
    PreviewImport();
}

void ImportQAPairsDialog::OtherDelimiterField_TextChange()
{
    // Stored first, because the preview takes the delimiter from the pop-up's data and not from
    // the field.
    SetOtherDelimiter();
    PreviewImport();
}

void ImportQAPairsDialog::ImportButton_Action()
{
    // Set before accept, which ends exec, so that ShowModalWithin returns the new value.
    mProceed = true;
    accept();
}

void ImportQAPairsDialog::DontImportButton_Action()
{
    mProceed = false;
    reject();
}

void ImportQAPairsDialog::PreviewImport()
{
    mImportPreview->clear();
    // A combo box without a current row gives -1, which counts as the first row here and for the
    // layout below.
    const QString text = QAPairsText::Decode(mImportString, EncodingRow(std::max(0, mEncodingPopup->currentIndex())));
    const auto format = FormatRow(std::max(0, mImportFormatPopup->currentIndex()));
    QList<QTreeWidgetItem*> rows;
    for (const QAPairsText::Pair& pair :
         QAPairsText::ReadPairs(text, format, GetDelimiter(), mTrimWhiteSpaceBox->isChecked()))
        rows.append(new QTreeWidgetItem(QStringList{pair.question, pair.answer}));
    // Added in one call rather than row by row, which spares the view an update for each pair; the
    // list then owns the items.
    mImportPreview->addTopLevelItems(rows);
}

Globals::AnswerType ImportQAPairsDialog::GetAnswerType() const
{
    return mAnswerTypePop->currentIndex() <= 0 ? Globals::AnswerType::Multiple : Globals::AnswerType::Short;
}

void ImportQAPairsDialog::SetOtherDelimiter()
{
    // An emptied field leaves the last delimiter in force: after ";" is typed and deleted again,
    // the pairs are still split at ";".
    if (mOtherDelimiterField->isEnabled() && !mOtherDelimiterField->text().isEmpty())
        mDelimiterPopup->setItemData(kOtherRow, mOtherDelimiterField->text());
}

QString ImportQAPairsDialog::GetDelimiter() const
{
    const QString delimiter = mDelimiterPopup->currentData().toString();
    return delimiter.isEmpty() ? u"\t"_s : delimiter;
}
