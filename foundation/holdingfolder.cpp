#include "foundation/holdingfolder.h"

#include "foundation/filefailure.h"
#include "foundation/fileflush.h"
#include "foundation/fileoperations.h"
#include "foundation/folderstate.h"
#include "foundation/holderrecord.h"
#include "foundation/plainfile.h"
#include "foundation/versioncontent.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <limits>
#include <optional>
#include <fcntl.h>
#include <unistd.h>

namespace FolderItemExtensions {

using namespace FileOperations;

namespace {

const QString kHoldingStart = QStringLiteral(".vthold-");
const QString kCopyStart = QStringLiteral(".vtcopy-");
const QString kDestinationRecord = QStringLiteral("destination");
const QString kSwapRecord = QStringLiteral("swap");
const QString kNamesRecord = QStringLiteral("names");
const QString kKeptMark = QStringLiteral("kept");
const QString kWholeRecord = QStringLiteral("whole");
const QString kFilesRecord = QStringLiteral("files");
// What the swap record says of an old version whose content could not be read.
const QByteArray kUnread = "unread";

bool IsRecord(const QString& name)
{
    return name == kDestinationRecord || name == kSwapRecord || name == kNamesRecord || name == kKeptMark
        || name == kWholeRecord || name == kFilesRecord || name == FolderLock::RecordName();
}

// The start of a new hidden folder's name: the kind's mark and the destination's name up to 40
// characters, cut between two characters, never inside one.
QString NameStart(HoldingFolder::Kind kind, const QString& destination)
{
    const QString name = ItemName(destination);
    qsizetype length = std::min<qsizetype>(name.size(), 40);
    if (length < name.size() && name.at(length - 1).isHighSurrogate())
        --length;
    return (kind == HoldingFolder::Kind::Copy ? kCopyStart : kHoldingStart) + name.left(length) + u'-';
}

// What a hidden folder's destination record holds: the destination's name in full, as the disk
// spells it, ended by a line end, so that a record cut short names none. This, not the folder's
// own name, tells which destination the folder belongs to.
QByteArray DestinationRecord(const QString& destination)
{
    return Native(ItemName(destination)).toPercentEncoding() + '\n';
}

// A record file's text; "" where it is not a plain file (a pipe would never end) or cannot be read.
QByteArray ReadRecord(const QString& hidden, const QString& record)
{
    PlainFile::Refusal refusal = PlainFile::Refusal::None;
    const std::unique_ptr<QFile> file =
        PlainFile::OpenForReading(ChildPath(hidden, record), std::numeric_limits<qint64>::max(), refusal);
    return file ? file->readAll() : QByteArray();
}

// Whether one of the records that tell the versions apart is there but cannot be read: its absence
// is not proved.
bool AnyRecordUnread(const QString& hidden)
{
    for (const QString& record : {kSwapRecord, kWholeRecord, kFilesRecord, kNamesRecord}) {
        PlainFile::Refusal refusal = PlainFile::Refusal::None;
        int error = 0;
        PlainFile::OpenForReading(ChildPath(hidden, record), std::numeric_limits<qint64>::max(), refusal, &error);
        if (refusal == PlainFile::Refusal::CannotOpen && error != ENOENT)
            return true;
    }
    return false;
}

// Writes the record file whole and flushes it; 0 or the errno.
int WriteRecord(const QString& hidden, const QString& record, const QByteArray& text)
{
    const int fd = OpenNew(ChildPath(hidden, record), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    int error = ::write(fd, text.constData(), size_t(text.size())) == text.size() ? 0 : (errno != 0 ? errno : ENOSPC);
    if (error == 0)
        error = FileFlush::Descriptor(fd);
    ::close(fd);
    return error;
}

// The path as it reads with its start from replaced by to.
QString WithStartReplaced(const QString& path, const QString& from, const QString& to)
{
    return path == from || path.startsWith(from + u'/') ? to + path.mid(from.size()) : path;
}

// The content digest that the whole record names; "" where there is no whole record.
QByteArray WholeContent(const QString& hold)
{
    const QList<QByteArray> parts = ReadRecord(hold, kWholeRecord).split(' ');
    if (parts.size() != 2 || parts[0] != "content" || !parts[1].endsWith('\n'))
        return {};
    return parts[1].chopped(1);
}

// What a swap record says, by the content of the two versions; a record that cannot be read
// whole names nothing.
struct SwapRecord
{
    // Whether the record names both versions: it is written whole before the swap, so that one
    // that does not was cut short before any swap. The old version may be named as unread.
    bool present = false;
    QByteArray copy;
    // "" where what the old version held could not be read: it then names no version.
    QByteArray old;
    bool checked = false;

    static SwapRecord Read(const QString& hold)
    {
        SwapRecord record;
        bool oldNamed = false;
        for (const QByteArray& line : ReadRecord(hold, kSwapRecord).split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 2 && parts[0] == "copy") {
                record.copy = parts[1];
            } else if (parts.size() == 2 && parts[0] == "old") {
                oldNamed = !parts[1].isEmpty();
                record.old = parts[1] == kUnread ? QByteArray() : parts[1];
            } else if (line == "checked") {
                record.checked = true;
            }
        }
        record.present = !record.copy.isEmpty() && oldNamed;
        return record;
    }
};

// The files that the files record says the version was to hold and that it lacks or holds shorter
// than written, as paths inside it; nothing where the record is not there whole.
std::optional<QStringList> MissingFiles(const QString& hold, const QString& version)
{
    const QByteArray record = ReadRecord(hold, kFilesRecord);
    if (!record.endsWith("end\n"))
        return std::nullopt;
    QStringList missing;
    for (const QByteArray& line : record.split('\n')) {
        const qsizetype space = line.indexOf(' ');
        if (space <= 0)
            continue;
        const QString relative = QFile::decodeName(QByteArray::fromPercentEncoding(line.mid(space + 1)));
        struct stat info;
        if (LStat(ChildPath(version, relative), info) != 0 || !S_ISREG(info.st_mode)
            || info.st_size < line.left(space).toLongLong())
            missing.append(relative);
    }
    return missing;
}

// Adds to the files record's text each file under the folder with its size; false when the folder
// cannot be read whole.
bool AddFiles(QByteArray& text, const QString& folder, const QString& relative, int level)
{
    QStringList names;
    if (level > kNestingLimit || ListChildren(folder, names) != 0)
        return false;
    for (const QString& name : names) {
        const QString item = ChildPath(folder, name);
        const QString itemRelative = relative.isEmpty() ? name : relative + u'/' + name;
        struct stat info;
        if (LStat(item, info) != 0)
            return false;
        if (S_ISREG(info.st_mode))
            text += QByteArray::number(qint64(info.st_size)) + ' ' + QFile::encodeName(itemRelative).toPercentEncoding("/")
                    + '\n';
        else if (S_ISDIR(info.st_mode) && !AddFiles(text, item, itemRelative, level + 1))
            return false;
    }
    return true;
}

// The moves a holding folder's record names, as (numbered item, place in its tree).
QList<std::pair<QString, QString>> ReadMoves(const QString& hold, const QString& tree)
{
    QList<std::pair<QString, QString>> moves;
    for (const QByteArray& line : ReadRecord(hold, kNamesRecord).split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab <= 0)
            continue;
        const QString relative = QFile::decodeName(QByteArray::fromPercentEncoding(line.mid(tab + 1)));
        moves.append({ChildPath(hold, QString::fromLatin1(line.left(tab))), ChildPath(tree, relative)});
    }
    return moves;
}

// Moves each numbered item back to its place, the last moved first; one that is gone already
// (never moved, or put back before) is passed over, one whose place is taken stays. True when
// none is left.
bool PutBack(const QList<std::pair<QString, QString>>& moves)
{
    bool allBack = true;
    for (auto it = moves.crbegin(); it != moves.crend(); ++it) {
        struct stat info;
        if (LStat(it->first, info) == ENOENT)
            continue;
        if (LStat(it->second, info) != ENOENT || Rename(it->first, it->second) != 0)
            allBack = false;
    }
    return allBack;
}

} // namespace

ItemIdentity ItemIdentity::Of(const QString& path)
{
    struct stat info;
    if (path.isEmpty() || LStat(path, info) != 0)
        return {};
    return {qint64(info.st_dev), qint64(info.st_ino)};
}

QList<HoldingFolder::Found> HoldingFolder::FindBeside(const QString& destination)
{
    const QString parent = ParentPath(destination);
    const QByteArray own = DestinationRecord(destination);
    QList<Found> found;
    QStringList names;
    ListChildren(parent, names);
    for (const QString& name : names) {
        const bool holding = name.startsWith(kHoldingStart);
        if (!holding && !name.startsWith(kCopyStart))
            continue;
        const QString hidden = ChildPath(parent, name);
        struct stat info;
        if (LStat(hidden, info) != 0 || !S_ISDIR(info.st_mode))
            continue;
        const QByteArray record = ReadRecord(hidden, kDestinationRecord);
        const Found::Owner owner = !record.endsWith('\n') ? Found::Owner::Unknown
                                   : record == own         ? Found::Owner::Destination
                                                           : Found::Owner::Other;
        if (owner != Found::Owner::Other || !holding)
            found.append({hidden, holding ? Kind::Holding : Kind::Copy, owner});
    }
    return found;
}

bool HoldingFolder::LeftByGoneCopy(const QString& hidden)
{
    struct stat info;
    return LStat(ChildPath(hidden, kKeptMark), info) == ENOENT
        && HolderRecord::ProvesGone(ReadRecord(hidden, FolderLock::RecordName()));
}

QString HoldingFolder::HeldElsewhere(const QString& hidden)
{
    const QByteArray holder = ReadRecord(hidden, FolderLock::RecordName());
    return HolderRecord::Whole(holder) && !HolderRecord::FromThisComputer(holder) ? HolderRecord::Computer(holder)
                                                                                   : QString();
}

bool HoldingFolder::HoldsOnlyRecords(const QString& hidden)
{
    QStringList names;
    if (ListChildren(hidden, names) != 0)
        return false;
    return std::all_of(names.cbegin(), names.cend(),
                       [](const QString& name) { return IsRecord(name) && name != kKeptMark; });
}

namespace {

bool IsVersionName(const QString& name)
{
    return name == u"new" || name == u"tree"
        || std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

bool HoldingFolder::HoldsOnlyOwnItems(const QString& hidden)
{
    QStringList names;
    if (ListChildren(hidden, names) != 0)
        return false;
    return std::all_of(names.cbegin(), names.cend(), [&](const QString& name) {
        if (IsRecord(name))
            return true;
        // A version is a file or folder of its own, never a link to one elsewhere.
        struct stat info;
        return LStat(ChildPath(hidden, name), info) == 0 && !S_ISLNK(info.st_mode) && IsVersionName(name);
    });
}

bool HoldingFolder::HoldsLinkAmongOwnItems(const QString& hidden)
{
    QStringList names;
    if (ListChildren(hidden, names) != 0)
        return false;
    bool link = false;
    for (const QString& name : names) {
        struct stat info;
        // One named before is not named again.
        if (name == kKeptMark)
            return false;
        if (IsRecord(name))
            continue;
        if (!IsVersionName(name) || LStat(ChildPath(hidden, name), info) != 0)
            return false;
        link = link || S_ISLNK(info.st_mode);
    }
    return link;
}

int HoldingFolder::MarkKept(const QString& hidden)
{
    HoldingFolder kept;
    kept.mPath = hidden;
    return kept.Keep();
}

bool HoldingFolder::MayBelongTo(const QString& hidden, const QString& destination)
{
    const QString name = ItemName(hidden);
    struct stat info;
    if ((!name.startsWith(kHoldingStart) && !name.startsWith(kCopyStart)) || LStat(hidden, info) != 0
        || !S_ISDIR(info.st_mode))
        return false;
    const QByteArray own = DestinationRecord(destination);
    const QByteArray record = ReadRecord(hidden, kDestinationRecord);
    if (record.endsWith('\n'))
        return record == own;
    if (!own.startsWith(record))
        return false;
    // Builds before the cut between whole characters could cut one in two, which the disk keeps
    // as it was written.
    const QString name40 = ItemName(destination).left(40);
    for (const QString& start : {NameStart(Kind::Holding, destination), NameStart(Kind::Copy, destination),
                                 QFile::decodeName(Native(kHoldingStart + name40 + u'-')),
                                 QFile::decodeName(Native(kCopyStart + name40 + u'-'))}) {
        const QStringView number = QStringView(name).mid(start.size());
        if (name.startsWith(start) && !number.isEmpty()
            && std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return true;
    }
    return false;
}

QString HoldingFolder::NewPath(const QString& hold)
{
    return ChildPath(hold, QStringLiteral("new"));
}

QString HoldingFolder::TreePath(const QString& hold)
{
    return ChildPath(hold, QStringLiteral("tree"));
}

bool HoldingFolder::Make(const QString& destination, Kind kind, FileFailure& failure)
{
    const QString parent = ParentPath(destination);
    mKind = kind;
    int error = 0;
    mPath = FreeSiblingPath(destination, NameStart(kind, destination), error);
    if (!mPath.isEmpty())
        error = MakeFolder(mPath, 0700);
    if (mPath.isEmpty() || error != 0) {
        failure.Record(error, parent);
        mPath.clear();
        return false;
    }
    if (!mLock.TryHold(mPath, FolderLock::Unrecorded::Free)) {
        failure.Record(errno, parent);
        RemoveOnce(mPath, true);
        mPath.clear();
        return false;
    }
    if (const int recordError = WriteRecord(mPath, kDestinationRecord, DestinationRecord(destination));
        recordError != 0) {
        failure.Record(recordError, parent);
        Delete();
        return false;
    }
    return true;
}

int HoldingFolder::RecordFiles(const QString& source)
{
    QByteArray text;
    if (!AddFiles(text, source, QString(), 0))
        return EIO;
    return WriteRecord(mPath, kFilesRecord, text + "end\n");
}

int HoldingFolder::RecordSwap(const QByteArray& copy, const VersionContent::Digested& old)
{
    const int error =
        WriteRecord(mPath, kSwapRecord, "copy " + copy + "\nold " + (old.Made() ? old.content : kUnread) + '\n');
    return error == 0 ? FileFlush::Folder(mPath) : error;
}

int HoldingFolder::RecordWhole(const QByteArray& copy)
{
    const int error = WriteRecord(mPath, kWholeRecord, "content " + copy + '\n');
    return error == 0 ? FileFlush::Folder(mPath) : error;
}

bool HoldingFolder::ForgetWhole()
{
    // Flushed, so that a copy deleted after it is not taken for a whole one after a power cut.
    return mPath.isEmpty()
        || (DeleteFolderItemIfExists(ChildPath(mPath, kWholeRecord), 0) == 0 && FileFlush::Folder(mPath) == 0);
}

void HoldingFolder::RecordChecked()
{
    const int fd = ::open(Native(ChildPath(mPath, kSwapRecord)).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return;
    // Without it the version is kept, not deleted: a write that fails loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(fd, "checked\n", 8);
    ::close(fd);
}

bool HoldingFolder::TakeApart(const QString& destination, FileFailure& failure)
{
    const QString held = TreePath();
    mWholeTree = true;
    struct stat info;
    if (LStat(held, info) == 0 && !S_ISDIR(info.st_mode))
        return true;
    mRecord = OpenNew(ChildPath(mPath, kNamesRecord), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
    FileFailure why;
    if (mRecord < 0)
        why.Record(errno, mPath);
    const bool allMoved = mRecord >= 0 && MoveChildrenAside(held, QString(), 1, why);
    if (mRecord >= 0)
        ::close(mRecord);
    if (allMoved)
        return true;
    failure.Record(why.error, WithStartReplaced(why.folder, held, destination));
    mWholeTree = PutBack(mMoved);
    if (mWholeTree)
        RemoveOnce(ChildPath(mPath, kNamesRecord), false);
    return false;
}

bool HoldingFolder::MoveChildrenAside(const QString& folder, const QString& relative, int level, FileFailure& failure)
{
    QStringList names;
    if (const int error = ListChildren(folder, names); error != 0) {
        failure.Record(error, folder);
        return false;
    }
    for (const QString& name : names) {
        const QString item = ChildPath(folder, name);
        const QString itemRelative = relative.isEmpty() ? name : relative + u'/' + name;
        struct stat info;
        if (const int error = LStat(item, info); error != 0) {
            failure.Record(error, folder);
            return false;
        }
        if (level >= kNestingLimit) {
            failure.Record(ELOOP, folder);
            return false;
        }
        if (S_ISDIR(info.st_mode) && !MoveChildrenAside(item, itemRelative, level + 1, failure))
            return false;
        if (!MoveAside(item, itemRelative, failure))
            return false;
    }
    return true;
}

bool HoldingFolder::MoveAside(const QString& item, const QString& relative, FileFailure& failure)
{
    const QString number = QString::number(mMoved.size());
    const QByteArray line = number.toLatin1() + '\t' + QFile::encodeName(relative).toPercentEncoding("/") + '\n';
    if (::write(mRecord, line.constData(), size_t(line.size())) != line.size()) {
        failure.Record(errno != 0 ? errno : ENOSPC, mPath);
        return false;
    }
    const QString held = ChildPath(mPath, number);
    if (FailedByHook(FileOperation::Remove, item) || Rename(item, held) != 0) {
        failure.Record(errno, ParentPath(item));
        return false;
    }
    mMoved.append({held, item});
    return true;
}

int HoldingFolder::Keep()
{
    if (mPath.isEmpty())
        return 0;
    int error = WriteRecord(
        mPath, kKeptMark, "This folder holds a version that a save of the project beside it could not delete or put back.\n");
    if (error == 0)
        error = FileFlush::Folder(mPath);
    mLock.Unlock();
    return error;
}

void HoldingFolder::Delete()
{
    if (mPath.isEmpty())
        return;
    DeleteHold(mPath);
    mPath.clear();
    mLock.Unlock();
}

void HoldingFolder::DeleteHold(const QString& hold)
{
    // A folder that cannot be listed whole keeps its records, which tell the next settle what it holds.
    QStringList names;
    if (ListChildren(hold, names) != 0 || DeleteFolderItemIfExists(ChildPath(hold, kWholeRecord), 0) != 0)
        return;
    for (const QString& name : names) {
        if (!IsRecord(name) && DeleteFolderItemIfExists(ChildPath(hold, name), 0) != 0)
            return;
    }
    for (const QString& name :
         {kNamesRecord, kSwapRecord, kFilesRecord, kKeptMark, kDestinationRecord, FolderLock::RecordName()}) {
        if (DeleteFolderItemIfExists(ChildPath(hold, name), 0) != 0)
            return;
    }
    RemoveOnce(hold, true);
}

HoldingFolder::Settled HoldingFolder::SettleLeftover(const QString& hold, const QString& destination,
                                                     const BesideNote& noteBeside)
{
    struct stat info;
    if (LStat(ChildPath(hold, kKeptMark), info) == 0)
        return {};
    HoldingFolder kept;
    kept.mPath = hold;
    const auto stopped = [](Settled::Outcome outcome, const QString& version, int error) {
        Settled settled;
        settled.outcome = outcome;
        settled.version = version;
        settled.error = error;
        return settled;
    };
    // A record that is there but cannot be read proves nothing, not even that it is absent.
    if (AnyRecordUnread(hold))
        return stopped(Settled::Outcome::Kept, QString(), kept.Keep());
    const SwapRecord swap = SwapRecord::Read(hold);
    const QByteArray whole = WholeContent(hold);
    const QString tree = TreePath(hold);
    const QString copySlot = NewPath(hold);
    // Only the save's copy standing at the name proves that it landed.
    const auto holdsCopy = [&](const VersionContent::Digested& digest) {
        return digest.Made() && ((!swap.copy.isEmpty() && digest.content == swap.copy)
                                 || (!whole.isEmpty() && digest.content == whole));
    };
    // Once the version a swap took away was found to be the one expected, while the save's copy
    // stands at the name, everything here is that version or a piece of it, however far taking it
    // apart or deleting it had come.
    if (swap.checked && LStat(destination, info) == 0 && holdsCopy(VersionContent::Digest(destination))) {
        DeleteHold(hold);
        return {};
    }
    // A version that was being taken apart is put together again first.
    if (!PutBack(ReadMoves(hold, tree)))
        return stopped(Settled::Outcome::Kept, QString(), kept.Keep());
    RemoveOnce(ChildPath(hold, kNamesRecord), false);
    // Each version here is told by what it holds, never by its inode, which a copy of the folder
    // or a disk mounted again changes; and by its slot, as far as the slot tells: "tree" only ever
    // holds the version a swap took from the name, and "new" the copy until a swap puts the old
    // version there.
    struct Version
    {
        QString path;
        VersionContent::Digested digest;
    };
    QList<Version> versions;
    for (const QString& slot : {tree, copySlot}) {
        if (LStat(slot, info) == 0)
            versions.append({slot, VersionContent::Digest(slot)});
    }
    const auto is = [](const Version& version, const QByteArray& content) {
        return version.digest.Made() && !content.isEmpty() && version.digest.content == content;
    };
    const auto indexOf = [&](const std::function<bool(const Version&)>& test) {
        const auto found = std::find_if(versions.cbegin(), versions.cend(), test);
        return found == versions.cend() ? -1 : int(found - versions.cbegin());
    };
    const int treeAt = indexOf([&](const Version& version) { return version.path == tree; });
    const int copyAt = indexOf([&](const Version& version) { return version.path == copySlot; });
    // The copy that the save wrote whole, by its own record.
    const int wholeAt = indexOf([&](const Version& version) { return is(version, whole); });
    Settled settled;
    if (LStat(destination, info) == ENOENT) {
        // Missing between the two renames of a swap: the name gets the copy written whole, else
        // the version that was there. A copy folder's copy written whole, or holding every file
        // it was to hold, takes its free name. Otherwise the name stays free: the teacher may
        // have renamed the package away.
        int back = -1;
        if (swap.present && !swap.checked && treeAt >= 0) {
            back = wholeAt >= 0 ? wholeAt : treeAt;
        } else if (ItemName(hold).startsWith(kCopyStart) && !swap.present && copyAt >= 0) {
            const std::optional<QStringList> missing = MissingFiles(hold, copySlot);
            if (copyAt == wholeAt
                || (missing && missing->isEmpty() && VersionContent::MayHoldQuiz(copySlot)
                    && !VersionContent::HoldsDamagedQuiz(copySlot)))
                back = copyAt;
        }
        if (back >= 0) {
            // Left as it is, for the next open or save of the destination to put in place.
            if (Rename(versions[back].path, destination) != 0)
                return stopped(Settled::Outcome::NotPutBack, versions[back].path, errno);
            FileFlush::Folder(ParentPath(destination));
            settled.landed = back != treeAt;
            versions.removeAt(back);
        }
    } else if (swap.present && !swap.checked && !swap.old.isEmpty() && wholeAt >= 0 && wholeAt == copyAt
               && treeAt < 0 && VersionContent::Digest(destination).content == swap.old) {
        // The name holds exactly the version the save was replacing, and its copy is whole: the
        // save is finished, as it would have been, and the version it replaced goes as after any save.
        Version& copy = versions[copyAt];
        int error = Exchange(copySlot, destination);
        if (error == 0) {
            copy.digest = {swap.old, 0};
        } else if (ExchangeUnsupported(error) && Rename(destination, tree) == 0) {
            if (Rename(copySlot, destination) == 0) {
                copy = {tree, {swap.old, 0}};
                error = 0;
            } else if (Rename(tree, destination) != 0) {
                return stopped(Settled::Outcome::NotPutBack, tree, errno);
            }
        }
        if (error == 0) {
            FileFlush::Folder(ParentPath(destination));
            settled.landed = true;
        }
    }
    const bool atNameThere = LStat(destination, info) == 0;
    const VersionContent::Digested atName = atNameThere ? VersionContent::Digest(destination) : VersionContent::Digested{};
    const bool copyAtName = atNameThere && holdsCopy(atName);
    for (const Version& version : std::as_const(versions)) {
        const bool copy = is(version, swap.copy) || is(version, whole);
        const bool old = !copy && (version.path == tree || is(version, swap.old) || copyAtName);
        // The version the name holds as it is, the version a save that landed replaced (as the
        // swap took it away, or any piece of it once that was checked), and one that holds no
        // quiz hold nothing the teacher lacks.
        const bool atItsName = atNameThere && atName.Made() && is(version, atName.content);
        const bool superseded = copyAtName && old && (is(version, swap.old) || swap.checked);
        if (atItsName || superseded || (!is(version, whole) && !VersionContent::MayHoldQuiz(version.path))) {
            DeleteFolderItemIfExists(version.path, 0);
            continue;
        }
        // The save's work: its copy by content, or by slot before any swap; what cannot be read
        // is never told as its work.
        const bool work = !old && (copy || (version.path == copySlot && !swap.present && version.digest.Made()));
        QStringList missing;
        if (work && !is(version, whole)) {
            // A quiz the open reads only as damaged holds less than was written, whatever its size.
            missing = MissingFiles(hold, version.path).value_or(QStringList());
            const QString quiz = ItemName(VersionContent::QuizFile(version.path));
            if (VersionContent::HoldsDamagedQuiz(version.path) && !missing.contains(quiz))
                missing.append(quiz);
        }
        const QString beside = PutBeside(version.path, destination, work, [&](const QString& at) {
            if (noteBeside)
                noteBeside(at, missing);
        });
        if (beside.isEmpty())
            continue;
        settled.beside.append({beside, work});
        if (!missing.isEmpty())
            settled.incomplete.insert(beside, missing);
    }
    QStringList left;
    ListChildren(hold, left);
    if (std::all_of(left.cbegin(), left.cend(), IsRecord)) {
        DeleteHold(hold);
        return settled;
    }
    settled.outcome = Settled::Outcome::Kept;
    settled.error = kept.Keep();
    return settled;
}

QString HoldingFolder::PutBeside(const QString& version, const QString& destination, bool work,
                                const std::function<void(const QString&)>& before)
{
    const QString name = ItemName(destination);
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const QString label = work ? QStringLiteral("cut-short save") : QStringLiteral("earlier version");
    for (int number = 1; number < 100; ++number) {
        const QString numbered = number == 1 ? label : label + u' ' + QString::number(number);
        const QString beside =
            ChildPath(ParentPath(destination), base + QStringLiteral(" (") + numbered + u')' + extension);
        struct stat info;
        if (LStat(beside, info) != ENOENT)
            continue;
        before(beside);
        if (RenameFolderNoReplace(version, beside) == 0) {
            FileFlush::Folder(ParentPath(destination));
            return beside;
        }
        if (errno != EEXIST && errno != ENOTEMPTY)
            return QString();
    }
    return QString();
}

QString HoldingFolder::RecordedDestination(const QString& hidden)
{
    const QByteArray record = ReadRecord(hidden, kDestinationRecord);
    if (!record.endsWith('\n'))
        return QString();
    const QString name = QFile::decodeName(QByteArray::fromPercentEncoding(record.chopped(1)));
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/'))
        return QString();
    return ChildPath(ParentPath(hidden), name);
}

} // namespace FolderItemExtensions
