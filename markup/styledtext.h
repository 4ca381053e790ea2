#pragma once

#include "markup/stylerun.h"

#include <QList>
#include <QString>

class QFont;
class QTextCharFormat;
class QTextDocument;

// An ordered list of style runs: the model of question texts between the HTML subset they
// are stored in and the QTextDocument of the text fields.
class StyledText
{
public:
    int StyleRunCount() const { return int(mRuns.size()); }
    // 0-based.
    const StyleRun& GetStyleRun(int index) const { return mRuns.at(index); }
    void AppendStyleRun(const StyleRun& run) { mRuns.append(run); }
    const QList<StyleRun>& Runs() const { return mRuns; }
    // The texts of all runs joined.
    QString Text() const;

    // Runs of the document's characters; paragraph and line separators become "\n".
    // Neighbouring runs of the same style are joined.
    static StyledText FromTextDocument(const QTextDocument& document);
    // Replaces the document's content with the runs; every line end starts a paragraph.
    void ToTextDocument(QTextDocument& document) const;

    bool operator==(const StyledText& other) const { return mRuns == other.mRuns; }

    // The style of a character format, without text; what the format leaves open comes from
    // the document's font. Sizes are bounded as every size from outside.
    static StyleRun RunFromFormat(const QTextCharFormat& format, const QFont& documentFont);
    // The character format of a run's style; an empty font name or a size of 0 leaves those to
    // the document.
    static QTextCharFormat FormatFromRun(const StyleRun& run);

private:
    QList<StyleRun> mRuns;
};
