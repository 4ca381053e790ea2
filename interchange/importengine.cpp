/*
 * Turns a chosen text file into questions in a new document window. InitiateImportCore has the
 * bytes read under a size limit, decoded, given CR line ends and cleaned, and only then asks for a
 * window to fill. HandleImport cuts the text into records and items by the delimiters that
 * SetIXState gives for the format, and hands each record, tag first, to that format's reader,
 * which works on the window's quiz. The position that GetNextItem moves forward carries the
 * progress from one record to the next.
 */
#include "interchange/importengine.h"

#include "interchange/blackboardreader.h"
#include "interchange/importedtext.h"
#include "interchange/importwindow.h"
#include "interchange/iquizfolder.h"
#include "interchange/iquizreader.h"

#include "foundation/appinfo.h"
#include "foundation/dialogservice.h"
#include "foundation/filefailure.h"
#include "foundation/globals.h"
#include "foundation/plainfile.h"
#include "markup/textencoding.h"
#include "model/quiz.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace IXPort {

namespace {

void Tell(const QString& message, const QString& explanation)
{
    DialogService::Message box;
    box.title = AppInfo::ProductName();
    box.message = message;
    box.explanation = explanation;
    box.icon = DialogService::Icon::Stop;
    Dialogs().ShowMessage(box);
}

// The format's name after its indefinite article: "a Blackboard", "an iQuiz".
QString WithArticle(const QString& formatName)
{
    const bool vowel = !formatName.isEmpty() && u"aeiouAEIOU"_s.contains(formatName.front());
    return (vowel ? u"an "_s : u"a "_s) + formatName;
}

QString CannotBeImported(const QString& file)
{
    return u"The file \"%1\" cannot be imported."_s.arg(QFileInfo(file).fileName());
}

// The error code counts only for CannotOpen. Whatever is neither CannotOpen nor TooLarge is told
// as an item that is no plain file, so a new kind of refusal needs a branch of its own here.
void TellRefused(const QString& file, PlainFile::Refusal refusal, int error)
{
    if (refusal == PlainFile::Refusal::CannotOpen) {
        FileFailure unread;
        unread.RecordReading(error, QFileInfo(file).absoluteFilePath());
        Tell(CannotBeImported(file), u"It could not be read: "_s + unread.Describe() + u'.');
    } else if (refusal == PlainFile::Refusal::TooLarge) {
        Tell(u"The file \"%1\" is too large to import."_s.arg(QFileInfo(file).fileName()),
             u"Veltrane imports files of up to 64 MB."_s);
    } else {
        Tell(CannotBeImported(file), u"It is not a file but "_s + PlainFile::NotAPlainFileKinds() + u'.');
    }
}

// Only the file's own mark goes: a U+FEFF after it is text.
constexpr QStringDecoder::Flags kDecoderFlags =
    QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;

QString Decode(QByteArray bytes)
{
    if (const auto encoding = Globals::GetBOMTextEncodingNTrimString(bytes)) {
        QStringDecoder decoder(*encoding, kDecoderFlags);
        return decoder.decode(bytes);
    }
    // UTF-8 is tried before Mac OS Roman because it can fail: a lone byte 8E, which is é in Mac OS
    // Roman, is not valid UTF-8 and sets hasError. Being stateless, the decoder also counts a
    // sequence cut off at the end of the bytes as an error.
    QStringDecoder utf8(QStringDecoder::Utf8, kDecoderFlags);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return TextEncodings::Decode(bytes, TextEncoding::MacRoman);
}

// A file is read in one piece of its size, so the bytes take no more room than they need; one
// that tells no size (as those of /proc) piece by piece, up to maxSize.
QByteArray ReadAtMost(QIODevice& in, qint64 maxSize)
{
    if (!in.isSequential() && in.size() > 0)
        return in.read(std::min(in.size(), maxSize));
    constexpr qint64 kPiece = 64 * 1024;
    QByteArray bytes;
    while (bytes.size() < maxSize) {
        // The last piece shrinks to what is left of maxSize, so the result never exceeds it. An
        // empty piece means the end or a failed read, and either ends the loop.
        const QByteArray piece = in.read(std::min(kPiece, maxSize - bytes.size()));
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    return bytes;
}

QString WithCRLineEnds(QString text)
{
    if (text.contains(u'\n')) {
        // The pairs must go first: replacing the single LF first would turn "a\r\nb" into
        // "a\r\rb", with an empty line that the file does not have.
        text.replace(u"\r\n"_s, u"\r"_s);
        text.replace(u'\n', u'\r');
    }
    return text;
}

} // namespace

QString AskUserForFile(QWidget* parent, const QString& formatName)
{
    QString prompt = u"Select a <formatName> text file for import"_s;
    prompt.replace(u"<formatName>"_s, formatName);
    return Dialogs().GetOpenFileName(prompt, QString(), QStringList(), parent);
}

std::optional<QByteArray> ReadImportFileBytes(const QString& file, bool tellUser, bool* toldUser)
{
    PlainFile::Refusal refusal = PlainFile::Refusal::None;
    int error = 0;
    const std::unique_ptr<QFile> in = PlainFile::OpenForReading(file, kMaxImportFileSize, refusal, &error);
    QByteArray bytes;
    if (in) {
        // One byte above the limit is asked for, so that a file that tells no size, or has grown
        // since it was opened, shows as too large instead of being cut short unnoticed.
        bytes = ReadAtMost(*in, kMaxImportFileSize + 1);
        if (bytes.size() > kMaxImportFileSize)
            refusal = PlainFile::Refusal::TooLarge;
    }
    if (refusal == PlainFile::Refusal::None)
        return bytes;
    // No file chosen is no failure.
    if (tellUser && !file.isEmpty()) {
        TellRefused(file, refusal, error);
        // Set only here and never cleared, so the caller must start it at false.
        if (toldUser)
            *toldUser = true;
    }
    return std::nullopt;
}

std::optional<QString> ReadImportFileText(const QString& file, bool tellUser)
{
    std::optional<QByteArray> bytes = ReadImportFileBytes(file, tellUser);
    if (!bytes)
        return std::nullopt;
    // Line ends are changed after decoding, on characters and not on bytes, since in UTF-16 each
    // of them takes two bytes.
    return ImportedText(WithCRLineEnds(Decode(std::move(*bytes))));
}

void TellEmptyFile(const QString& file)
{
    Tell(CannotBeImported(file), u"It is empty."_s);
}

void InitiateImportCore(const QString& file, IXPortType format, const NewImportWindow& newWindow)
{
    const std::optional<QString> text = ReadImportFileText(file, true);
    if (!text)
        return;
    if (IsBlank(*text)) {
        TellEmptyFile(file);
        return;
    }
    // Asked for last, so that a cancelled, refused or blank file leaves no empty window behind.
    ImportWindow* window = newWindow ? newWindow() : nullptr;
    if (!window)
        return;
    HandleImport(window, *text, format);
}

void HandleImport(ImportWindow* window, QString text, IXPortType format)
{
    if (!Globals::Assert(window != nullptr, u"HandleImport called with mw = nil"_s))
        return;
    Quiz& quiz = window->GetQuiz();
    IXState state;
    SetIXState(state, format);
    // GetNextItem gives an item only when a delimiter follows it, so this one closes a last record
    // that the file leaves open.
    text += state.mItemGroupDelim;
    qsizetype position = 0;
    qsizetype previous = -1;
    bool taken = false;
    // With ";" as delimiter, "A;B;" has become "A;B;;": after B the position is 4 and so is the
    // size less one, and the added empty record is not read. An empty delimiter would never move
    // the position; the second test ends the loop then.
    while (position < text.size() - 1 && position != previous) {
        previous = position;
        // The |= evaluates its right side each time. A short-circuiting || would skip all records
        // after the first one taken.
        taken |= HandleTag(quiz, format, GetNextItemGroup(text, position, state.mItemDelim, state.mItemGroupDelim));
    }
    // A file of which nothing could be taken is told as one that cannot be read, and the window
    // made for it goes: the teacher would otherwise be left with an empty window.
    if (position == previous || !taken) {
        DialogService::Message box;
        box.title = AppInfo::ProductName();
        box.message = u"Veltrane had trouble reading the file chosen for import."_s + AppInfo::EndOfLine()
            + AppInfo::EndOfLine() + u"The file may be damaged, is not "_s + WithArticle(GetFormatName(format))
            + u" file type, or is otherwise structured "_s + u"differently than Veltrane was expecting."_s;
        Dialogs().ShowMessage(box);
    }
    if (!taken) {
        window->Discard();
        return;
    }
    // An import that added anything is a document worth asking about before it is dropped.
    window->SetDirtyFlag();
    // The records went straight into the quiz, so the views are refreshed once, after the last of
    // them.
    window->UpdateDataViews();
}

QStringList GetNextItemGroup(const QString& text, qsizetype& position, const QString& itemDelimiter,
                             const QString& groupDelimiter)
{
    const QString group = GetNextItem(text, position, groupDelimiter);
    // Splitting an empty string would give a list of one empty item, and HandleTag would pass it
    // on as a record with an empty tag. With no items it returns false at once.
    if (group.isEmpty())
        return QStringList();
    return group.split(itemDelimiter);
}

QString GetNextItem(const QString& text, qsizetype& position, const QString& delimiter)
{
    const qsizetype found = text.indexOf(delimiter, position);
    if (found < 0) {
        position = text.size();
        return QString();
    }
    // In "a;bc;" with position 2, the delimiter is found at 4: the item is the 2 characters "bc",
    // and the position moves to 5.
    const QString item = text.mid(position, found - position);
    position = found + delimiter.size();
    return item;
}

bool HandleTag(Quiz& quiz, IXPortType format, QStringList items)
{
    if (items.isEmpty())
        return false;
    const QString tag = items.takeFirst();
    switch (format) {
    case IXPortType::iQuiz:
        return iQuiz::HandleTag(quiz, tag, items);
    case IXPortType::Blackboard:
        return Blackboard::HandleTag(quiz, tag, items);
    case IXPortType::GIFT:
        Globals::Assert(false, u"GIFT import not implemented yet"_s);
        return false;
    default:
        Globals::Assert(false, u"Unrecogninzed import type"_s);
        return false;
    }
}

namespace Blackboard {

void InitiateImport(const NewImportWindow& newWindow)
{
    // A cancelled dialog gives an empty path, for which ReadImportFileBytes shows no message.
    InitiateImportCore(AskUserForFile(nullptr, u"Blackboard"_s), IXPortType::Blackboard, newWindow);
}

} // namespace Blackboard

namespace iQuiz {

void InitiateImport(const NewImportWindow& newWindow, const std::function<void(const QString&)>& openImportWindow)
{
    const QString folder = GetiQuizFolder(false);
    if (!folder.isEmpty()) {
        openImportWindow(folder);
        return;
    }
    InitiateImportCore(AskUserForFile(nullptr, u"iQuiz"_s), IXPortType::iQuiz, newWindow);
}

} // namespace iQuiz

} // namespace IXPort
