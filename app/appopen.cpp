// Opening documents and project packages into windows.
#include "app/app.h"

#include "app/documentwindow.h"
#include "app/recentitemmenu.h"
#include "foundation/appinfo.h"
#include "foundation/cutshortsaves.h"
#include "foundation/filefailure.h"
#include "foundation/filetype.h"
#include "foundation/filetypes.h"
#include "foundation/folderitemextensions.h"
#include "foundation/hiddenversions.h"
#include "foundation/msgbox.h"
#include "foundation/packagelink.h"
#include "foundation/plainfile.h"
#include "foundation/dialogservice.h"
#include "foundation/version.h"
#include "foundation/versioncontent.h"
#include "markup/textencoding.h"
#include "markup/ubertextinputstream.h"
#include "markup/xmltoolbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QMainWindow>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QString kDocRoot = QStringLiteral("VeltraneDoc");
const QString kLiveDocRoot = QStringLiteral("VeltraneLiveDoc");

// The largest data file that is read: five times a quiz of 50,000 questions of 1 KB each, far
// beyond what a teacher writes, yet its text still fits in memory on a small machine.
constexpr qint64 kLargestDataFileMB = 256;

// The same item for every path that leads to it (links, "..", a trailing slash).
QString CanonicalPath(const QString& item)
{
    const QString canonical = QFileInfo(item).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(item).absoluteFilePath() : canonical;
}

// Where the content of the first root tag of that name lies in text: its index and length, a
// length of 0 when there is none. The same region as XMLToolbox::GetXMLTagRegion, found
// without copying it.
std::pair<qsizetype, qsizetype> RootRegion(const QString& text, const QString& root)
{
    const int start = XMLToolbox::GetXMLTagPos(text, root, 0);
    const int startLength = start == 0 ? 0 : XMLToolbox::GetXMLTagLen(text, start);
    if (startLength == 0)
        return {0, 0};
    const int from = start + startLength + 1;
    const int end = XMLToolbox::GetXMLTagPos(text, QLatin1Char('/') + root, from);
    if (end == 0)
        return {0, 0};
    return {from - 1, end - from};
}

// The start tag of the document's root, of either kind; "" where the text has none, which no
// open can read.
QString RootStartTag(const QString& text)
{
    const QString startTag = XMLToolbox::GetXMLTag(text, kDocRoot);
    return startTag.isEmpty() ? XMLToolbox::GetXMLTag(text, kLiveDocRoot) : startTag;
}

// Where the content of the document's root lies in text, of either kind; a length of 0 when the
// document is cut short.
std::pair<qsizetype, qsizetype> DocumentRegion(const QString& text)
{
    const auto region = RootRegion(text, kDocRoot);
    return region.second == 0 ? RootRegion(text, kLiveDocRoot) : region;
}

// Whether the file holds the NUL bytes that a file written but never flushed leaves when the
// computer stops. Its text is read without them, so they are looked for in its bytes.
bool HoldsNulBytes(QFile& file)
{
    const qint64 size = file.size();
    uchar* bytes = size > 0 ? file.map(0, size) : nullptr;
    const bool holds = bytes && std::memchr(bytes, 0, std::size_t(size));
    if (bytes)
        file.unmap(bytes);
    return holds;
}

bool IsProjectPackage(const QString& folder)
{
    return !folder.isEmpty() && FolderItemExtensions::ItemIsOfType(folder, VeltraneTypes::VeltraneProject(), true);
}

// Where a save of the missing package that was cut short may have left its versions, in a sentence
// to add to the message that it is missing; "" when nowhere or when the item is no package.
QString WhereVersionsOfAMissingPackageMayBe(const QString& item)
{
    if (!FolderItemExtensions::ItemHasExtension(item, VeltraneTypes::VeltraneProject().Extensions))
        return {};
    QStringList folders = FolderItemExtensions::HiddenFoldersWithVersionsOf(QFileInfo(item).absoluteFilePath());
    if (folders.isEmpty())
        return {};
    for (QString& folder : folders)
        folder = FileFailure::Quoted(folder);
    const QString last = folders.takeLast();
    const QString named = folders.isEmpty()
                              ? QString(u"the hidden folder "_s + last)
                              : QString(u"the hidden folders "_s + folders.join(u", "_s) + u" and "_s + last);
    return u"  A save that was cut short may have left versions of it in "_s + named + u'.';
}

} // namespace

VersionContent::Quiz App::QuizOfPackage(const QString& folder)
{
    const QString dataFile = VersionContent::QuizFile(folder);
    if (dataFile.isEmpty())
        return VersionContent::Quiz::None;
    PlainFile::Refusal refusal = PlainFile::Refusal::None;
    int error = 0;
    std::unique_ptr<QFile> file = PlainFile::OpenForReading(dataFile, kLargestDataFileMB * 1024 * 1024, refusal, &error);
    // What cannot be read, or is too large to be, proves nothing; a link that leads nowhere, a
    // folder or a pipe in its place holds no quiz.
    switch (refusal) {
    case PlainFile::Refusal::None:
        break;
    case PlainFile::Refusal::CannotOpen:
        return error == ENOENT ? VersionContent::Quiz::None : VersionContent::Quiz::Unread;
    case PlainFile::Refusal::NotAPlainFile:
        return VersionContent::Quiz::None;
    case PlainFile::Refusal::TooLarge:
        return VersionContent::Quiz::Unread;
    }
    const bool zeros = HoldsNulBytes(*file);
    const QString text = UberTextInputStream(std::move(file), std::nullopt).ReadAll(TextEncoding::UTF8);
    // A damaged document is salvaged by the open: it holds a quiz all the same, though no whole one.
    if (RootStartTag(text).isEmpty())
        return VersionContent::Quiz::None;
    return zeros || DocumentRegion(text).second == 0 ? VersionContent::Quiz::Damaged : VersionContent::Quiz::Readable;
}

QString App::xmlParam_version()
{
    return QStringLiteral("version");
}

QString App::xmlParam_suggestedVTLVersion()
{
    return QStringLiteral("suggestedVTLVersion");
}

bool App::_FileOpen_Action()
{
    HandleOpen(QString());
    return true;
}

void App::HandleOpen(const QString& requested)
{
    QString item = requested;
    if (item.isEmpty()) {
        if (!(KeyboardModifiersNow() & Qt::ShiftModifier)) {
            // The first filter takes every type; a package it names is chosen, not entered.
            const QString types = VeltraneTypes::All();
            const QString all =
                QStringLiteral("Veltrane Documents and Projects (") + FileType::Patterns(types).join(u' ') + u')';
            item = Dialogs().GetOpenFileName(QStringLiteral("Open"), QString(),
                                             QStringList(all) + FileType::NameFilters(types));
        } else {
            QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            if (DocumentWindow* top = GetTopMainWindow(); top && !top->GetProjectFolder().isEmpty())
                start = QFileInfo(top->GetProjectFolder()).absolutePath();
            item = mParts.askUserForFolderItem(start);
        }
        if (item.isEmpty())
            return;
    }
    // A save cut short may have left the package's version beside it, or none at its name.
    if (FolderItemExtensions::ItemHasExtension(item, VeltraneTypes::VeltraneProject().Extensions))
        CutShortSaves::SettleAtOpen(item);
    if (IsProjectAlreadyOpen(item))
        return;
    const QFileInfo info(item);
    if (info.isDir()) {
        const QString folder = PackageLink::Resolve(info.absoluteFilePath());
        const QString dataFile = VersionContent::QuizFile(folder);
        if (dataFile.isEmpty()) {
            const QString eol = AppInfo::EndOfLine();
            MsgBox(QStringLiteral("Couldn't open the Veltrane project, as it's missing the package file quiz.vtd.")
                   + eol + eol + QStringLiteral("It may have been saved in a different version of ")
                   + AppInfo::ProductName() + QStringLiteral(", or perhaps isn't a ") + AppInfo::ProductName()
                   + QStringLiteral(" Project."));
            return;
        }
        HandleOpenDataFile(folder, dataFile);
        return;
    }
    const QString parent = PackageLink::Resolve(info.absolutePath());
    if (IsProjectPackage(parent))
        HandleOpenDataFile(parent, QDir(parent).filePath(info.fileName()));
    else
        HandleOpenDataFile(QString(), info.absoluteFilePath());
}

bool App::IsProjectAlreadyOpen(const QString& item)
{
    // A package has one window: the package by any path, or a data file inside it, brings
    // that window forward, so that two windows never save over each other. The window also
    // knows the folder it holds, which it still holds after the package was moved.
    const QFileInfo info(item);
    // Nothing at the path, where a window's package was before it was moved or deleted: opening
    // says that it is not there.
    if (!info.exists())
        return false;
    const QString target = CanonicalPath(item);
    const QString parent = info.isDir() ? QString() : CanonicalPath(info.absolutePath());
    const QString package = info.isDir() ? item : info.absolutePath();
    for (DocumentWindow* window : mMainWindows) {
        const QString folder = window->GetProjectFolder();
        if (folder.isEmpty())
            continue;
        const QString open = CanonicalPath(folder);
        const bool samePlace = open == target || open == parent;
        if (samePlace || window->HoldsPackage(package)) {
            BringToFront(window->GetWindow());
            // Moved, the package is no longer at the place the window compares.
            if (samePlace && window->PackageChangedOnDisk()) {
                MsgBox(QStringLiteral("The project \"") + FolderItemExtensions::ItemName(folder)
                       + QStringLiteral("\" has been changed on disk since this window opened or last saved it, "
                                        "perhaps by another copy of Veltrane. This window still shows it as it was; "
                                        "saving from it asks before replacing those changes."));
            }
            return true;
        }
    }
    return false;
}

void App::HandleOpenDataFile(const QString& projectFolder, const QString& dataFile)
{
    // Taken before anything is read: a change made while the document is read, or while a message
    // of its opening is up, is then a change the window's next save asks about.
    const FolderState asRead = FolderState::Of(projectFolder);
    PlainFile::Refusal refusal = PlainFile::Refusal::None;
    int error = 0;
    std::unique_ptr<QFile> file =
        PlainFile::OpenForReading(dataFile, kLargestDataFileMB * 1024 * 1024, refusal, &error);
    const QString shownName = u'"' + QDir::toNativeSeparators(QFileInfo(dataFile).absoluteFilePath()) + u'"';
    switch (refusal) {
    case PlainFile::Refusal::None:
        break;
    case PlainFile::Refusal::CannotOpen: {
        FileFailure unread;
        unread.RecordReading(error, QFileInfo(dataFile).absoluteFilePath());
        MsgBox(QStringLiteral("Couldn't open file.  It could not be read: ") + unread.Describe() + u'.'
               + (error == ENOENT ? WhereVersionsOfAMissingPackageMayBe(dataFile) : QString()));
        return;
    }
    case PlainFile::Refusal::NotAPlainFile:
        MsgBox(QStringLiteral("Couldn't open file.  ") + shownName + QStringLiteral(" is not a file but ")
               + PlainFile::NotAPlainFileKinds() + u'.');
        return;
    case PlainFile::Refusal::TooLarge:
        MsgBox(QStringLiteral("Couldn't open file.  ") + shownName + QStringLiteral(" is larger than ")
               + QString::number(kLargestDataFileMB) + QStringLiteral(" MB, too large to be a ")
               + AppInfo::ProductName() + QStringLiteral(" document."));
        return;
    }
    const bool zeros = HoldsNulBytes(*file);
    QString text = UberTextInputStream(std::move(file), std::nullopt).ReadAll(TextEncoding::UTF8);

    const QString startTag = RootStartTag(text);
    const auto [from, length] = DocumentRegion(text);
    const bool salvaged = zeros || length == 0;
    if (salvaged) {
        if (startTag.isEmpty()) {
            MsgBox(QStringLiteral("Couldn't open file.  Unrecognized File Format"));
            return;
        }
        MsgBox(QStringLiteral("This file has been corrupted.  Veltrane will attempt to salvage as much of the file as possible."));
    } else {
        // The content is cut out of the text in place: a copy of a large document would double
        // the memory that opening it takes.
        text.truncate(from + length);
        text.remove(0, from);
    }
    const QString version = XMLToolbox::GetXMLTagParamStr(startTag, xmlParam_version(), QString());
    if (Version::CompareVersionStrings(version, AppInfo::Version()) == 1) {
        MsgBox(QStringLiteral("This file was saved with a newer version of Veltrane (namely version ") + version
               + QStringLiteral(").  Features unique to that newer version are not understood by this version and will be ignored.")
               + QStringLiteral("  If you re-save this file, using this version, those changes will be lost."));
    }

    bool isNewWindow = false;
    DocumentWindow* window = GetMainWindowForDocument(isNewWindow);
    // The window takes the document's package and name only once its quiz was read, so a
    // failed read leaves no window claiming the file.
    bool read = false;
    try {
        read = window->HandleOpen(std::move(text), IsProjectPackage(projectFolder) ? projectFolder : QString());
    } catch (...) {
        ReportException(std::current_exception());
    }
    if (!read) {
        if (isNewWindow)
            window->GetWindow()->close();
        return;
    }
    window->SetProjectFolder(projectFolder, dataFile, asRead);
    if (salvaged)
        window->SaveAsAtNextSave();
    RecentItemMenu::AddItem(window->GetProjectFolder().isEmpty() ? dataFile : window->GetProjectFolder());
}

DocumentWindow* App::GetMainWindowForDocument(bool& isNewWindow)
{
    for (DocumentWindow* window : DocumentWindowsFrontToBack()) {
        if (!window->InUse()) {
            isNewWindow = false;
            return window;
        }
    }
    isNewWindow = true;
    return HandleNew();
}

bool App::IsQuickTimeInstalled()
{
    // What the callers want of QuickTime: reading the older picture formats and writing
    // JPEG. Asked once per run.
    static const bool installed = [] {
        const QList<QByteArray> readable = QImageReader::supportedImageFormats();
        return readable.contains("bmp") && readable.contains("tga") && readable.contains("tiff")
            && QImageWriter::supportedImageFormats().contains("jpeg");
    }();
    return installed;
}
