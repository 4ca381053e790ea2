/*
 * Reads a delimited text file into two parallel lists and later hands them to the application as
 * questions and answers. SetupImport must come before HandleImport, since it fills the lists; when
 * they are empty, HandleImport does nothing.
 */
#include "app/standinwindows.h"

#include "app/app.h"
#include "model/modeltypes.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>

ImportQAPairsStandIn::ImportQAPairsStandIn(DocumentWindow* window, bool newDocument)
    : mMainWindow(window)
    , mIsNewDocument(newDocument)
{
}

bool ImportQAPairsStandIn::SetupImport(const QString& file)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    const QChar delimiter = QFileInfo(file).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0
        ? QLatin1Char(',')
        : QLatin1Char('\t');
    QString text = QString::fromUtf8(input.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Only the first delimiter splits: "a,b,c" in a csv file gives question "a" and answer
        // "b,c". A line without one gets an empty answer, which keeps both lists equally long.
        const qsizetype at = line.indexOf(delimiter);
        mQuestions.append(at < 0 ? line : line.left(at));
        mAnswers.append(at < 0 ? QString() : line.mid(at + 1));
    }
    return true;
}

bool ImportQAPairsStandIn::ShowModalWithin(QWidget*)
{
    return true;
}

void ImportQAPairsStandIn::HandleImport()
{
    if (!mQuestions.isEmpty())
        App().HandleDelimitedImport(mQuestions, mAnswers, Globals::AnswerType::Multiple, mMainWindow, mIsNewDocument);
}
