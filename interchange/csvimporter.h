#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Cuts delimited text (comma-separated values with double-quote quoting, tab-delimited, or any
// delimiter) into rows and cells. Rows end at "\n", the caller's one line end.
namespace CSVImporter {

enum class csvTokens { Delimiter = 0, LineEnd = 1, End = 2, Quote = 3 };

class CSVRow
{
public:
    void AddColumnText(const QString& text) { mColumns.append(text); }
    // Empty for a column the row lacks.
    QString GetText(qsizetype column) const { return column >= 0 ? mColumns.value(column) : QString(); }
    // -1 for a row without cells.
    qsizetype MaxColumn() const { return mColumns.size() - 1; }

    QStringList mColumns;
};

class CSVTable
{
public:
    void AddRow(CSVRow row) { mRows.push_back(std::move(row)); }
    // -1 for a table without rows.
    qsizetype MaxRow() const { return qsizetype(mRows.size()) - 1; }
    // Empty for a cell that does not exist.
    QString GetText(qsizetype row, qsizetype column) const;
    // The widest row's MaxColumn, never below 0.
    qsizetype MaxColumn() const;

    std::vector<CSVRow> mRows;
};

// The table of the text; never fails. A delimiter is skipped whole; an empty one cuts nothing.
CSVTable ImportText(const QString& text, const QString& delimiter);
// The cell without its opening quote and the closing quote of that quoting, doubled quotes made
// single.
QString DecodeCSV(QString cell);

} // namespace CSVImporter
