#include "editors/misspellinghighlighter.h"

#include "platform/systemspellchecker.h"

#include <QRegularExpression>
#include <QTextCharFormat>

using namespace Qt::StringLiterals;

MisspellingHighlighter::MisspellingHighlighter(QTextDocument* document)
    : QSyntaxHighlighter(document)
{
    connect(&SystemSpellChecker::Shared(), &SystemSpellChecker::LanguageChanged, this,
            &QSyntaxHighlighter::rehighlight);
}

void MisspellingHighlighter::highlightBlock(const QString& text)
{
    // Letters, with apostrophes inside a word ("don't"); digits and marks end a word.
    static const QRegularExpression word(u"\\p{L}+(?:['\u2019]\\p{L}+)*"_s);
    QTextCharFormat mark;
    mark.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    mark.setUnderlineColor(Qt::red);
    SystemSpellChecker& checker = SystemSpellChecker::Shared();
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!checker.IsWordCorrect(match.captured()))
            setFormat(int(match.capturedStart()), int(match.capturedLength()), mark);
    }
}
