#include "editors/misspellinghighlighter.h"

#include "platform/systemspellchecker.h"
#include "spelling/dictionarycore.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

#include <algorithm>

namespace {

// Marking time that a change, and each idle slice after it, may take: short enough not to be
// felt between keystrokes.
constexpr qint64 kSliceNanoseconds = 10'000'000;

} // namespace

MisspellingHighlighter::MisspellingHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
{
    mTurn.setSingleShot(true);
    mTurn.setInterval(0);
    connect(&mTurn, &QTimer::timeout, this, [this] { mSpentNanoseconds = 0; });
    mCatchUp.setSingleShot(true);
    mCatchUp.setInterval(0);
    connect(&mCatchUp, &QTimer::timeout, this, &MisspellingHighlighter::CatchUp);
    SystemSpellChecker& checker = SystemSpellChecker::Shared();
    connect(&checker, &SystemSpellChecker::LanguageChanged, this, &MisspellingHighlighter::MarkAgain);
    connect(&checker, &SystemSpellChecker::DictionaryLoaded, this, &MisspellingHighlighter::CatchUp);
    connect(&DictionaryCore::UserWordLists(), &DictionaryCore::UserWordListsNotifier::Changed, this,
            &MisspellingHighlighter::MarkAgain);
}

void MisspellingHighlighter::MarkAgain()
{
    // Not QSyntaxHighlighter::rehighlight: it marks inside an edit block of the document, whose
    // change signals tell the field that its text changed.
    const int last = document()->characterCount() - 1;
    mUnmarked = QTextCursor(document());
    mUnmarked.setPosition(last, QTextCursor::KeepAnchor);
    CatchUp();
}

void MisspellingHighlighter::highlightBlock(const QString& text)
{
    if (!HasTimeLeft()) {
        Defer();
        return;
    }
    QElapsedTimer timer;
    timer.start();
    for (const QTextLayout::FormatRange& mark : Misspellings(text))
        setFormat(mark.start, mark.length, mark.format);
    mSpentNanoseconds += timer.nsecsElapsed();
    if (!mTurn.isActive())
        mTurn.start();
}

QList<QTextLayout::FormatRange> MisspellingHighlighter::Misspellings(const QString& text)
{
    QTextCharFormat mark;
    mark.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    mark.setUnderlineColor(Qt::red);
    QList<QTextLayout::FormatRange> marks;
    const SystemSpellChecker& checker = SystemSpellChecker::Shared();
    DictionaryCore::ForEachMisspelling(
        text, 0, [&checker](QStringView word) { return checker.IsWordCorrect(word); },
        [&marks, &mark](DictionaryCore::WordRange word) {
            marks.append({int(word.start), int(word.length), mark});
            return true;
        });
    return marks;
}

bool MisspellingHighlighter::HasTimeLeft() const
{
    return SystemSpellChecker::Shared().IsLoaded() && mSpentNanoseconds < kSliceNanoseconds;
}

void MisspellingHighlighter::Defer()
{
    const QTextBlock block = currentBlock();
    int from = block.position();
    int to = from + block.length() - 1;
    if (!mUnmarked.isNull()) {
        from = std::min(from, mUnmarked.selectionStart());
        to = std::max(to, mUnmarked.selectionEnd());
    } else {
        mUnmarked = QTextCursor(document());
    }
    // While the document is being cleared, its blocks and a cursor kept through it may still
    // tell the old extent.
    const int last = document()->characterCount() - 1;
    mUnmarked.setPosition(std::min(from, last));
    mUnmarked.setPosition(std::min(to, last), QTextCursor::KeepAnchor);
    if (SystemSpellChecker::Shared().IsLoaded())
        mCatchUp.start();
}

void MisspellingHighlighter::CatchUp()
{
    if (!SystemSpellChecker::Shared().IsLoaded())
        return;
    // The marks go straight into the blocks' layouts, and the document lays the blocks out once
    // for the slice: QSyntaxHighlighter::rehighlightBlock would lay out the document at each block.
    QElapsedTimer slice;
    slice.start();
    int changedFrom = -1;
    int changedTo = -1;
    while (!mUnmarked.isNull() && slice.nsecsElapsed() < kSliceNanoseconds) {
        // A cursor kept through a clearing of the document may point past its end.
        const int last = document()->characterCount() - 1;
        const QTextBlock block = document()->findBlock(std::min(mUnmarked.selectionStart(), last));
        const int end = std::min(mUnmarked.selectionEnd(), last);
        const QTextBlock next = block.next();
        if (!next.isValid() || next.position() > end) {
            mUnmarked = QTextCursor();
        } else {
            mUnmarked.setPosition(next.position());
            mUnmarked.setPosition(end, QTextCursor::KeepAnchor);
        }
        QList<QTextLayout::FormatRange> marks = Misspellings(block.text());
        if (marks != block.layout()->formats()) {
            block.layout()->setFormats(marks);
            if (changedFrom < 0)
                changedFrom = block.position();
            changedTo = block.position() + block.length();
        }
    }
    if (changedFrom >= 0)
        document()->markContentsDirty(changedFrom, changedTo - changedFrom);
    if (!mUnmarked.isNull())
        mCatchUp.start();
}
