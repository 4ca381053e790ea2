#include "foundation/holdingfolder.h"

#include "foundation/filefailure.h"
#include "foundation/fileflush.h"
#include "foundation/fileoperations.h"
#include "foundation/folderstate.h"
#include "foundation/holderrecord.h"
#include "foundation/plainfile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <limits>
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

bool IsRecord(const QString& name)
{
    return name == kDestinationRecord || name == kSwapRecord || name == kNamesRecord || name == kKeptMark
        || name == kWholeRecord || name == FolderLock::RecordName();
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

QByteArray IdentityLine(const char* what, const ItemIdentity& identity)
{
    return QByteArray(what) + ' ' + QByteArray::number(identity.device) + ' ' + QByteArray::number(identity.inode)
        + '\n';
}

// The copy that the whole record names; none where there is no whole record.
ItemIdentity WholeCopy(const QString& hold)
{
    const QList<QByteArray> parts = ReadRecord(hold, kWholeRecord).split(' ');
    if (parts.size() != 3 || parts[0] != "copy" || !parts[2].endsWith('\n'))
        return {};
    return {parts[1].toLongLong(), parts[2].chopped(1).toLongLong()};
}

// What a swap record says; a record that cannot be read whole names nothing.
struct SwapRecord
{
    // Whether the record names both items: it is written whole before the swap, so that one that
    // does not was cut short before any swap.
    bool present = false;
    ItemIdentity copy;
    ItemIdentity old;
    QByteArray oldState;
    bool checked = false;

    static SwapRecord Read(const QString& hold)
    {
        SwapRecord record;
        for (const QByteArray& line : ReadRecord(hold, kSwapRecord).split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() >= 3 && (parts[0] == "copy" || parts[0] == "old"))
                (parts[0] == "copy" ? record.copy : record.old) = {parts[1].toLongLong(), parts[2].toLongLong()};
            if (parts.size() == 4 && parts[0] == "old")
                record.oldState = parts[3];
            else if (line == "checked")
                record.checked = true;
        }
        record.present = record.copy.Exists() && record.old.Exists();
        return record;
    }
};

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

bool HoldingFolder::HoldsOnlyRecords(const QString& hidden)
{
    QStringList names;
    if (ListChildren(hidden, names) != 0)
        return false;
    return std::all_of(names.cbegin(), names.cend(),
                       [](const QString& name) { return IsRecord(name) && name != kKeptMark; });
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

int HoldingFolder::RecordSwap(const ItemIdentity& copy, const ItemIdentity& old, const QByteArray& oldState)
{
    QByteArray text = IdentityLine("copy", copy) + IdentityLine("old", old);
    text.insert(text.size() - 1, ' ' + oldState);
    const int error = WriteRecord(mPath, kSwapRecord, text);
    return error == 0 ? FileFlush::Folder(mPath) : error;
}

int HoldingFolder::RecordWhole(const ItemIdentity& copy)
{
    const int error = WriteRecord(mPath, kWholeRecord, IdentityLine("copy", copy));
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
    for (const QString& name : {kNamesRecord, kSwapRecord, kKeptMark, kDestinationRecord, FolderLock::RecordName()}) {
        if (DeleteFolderItemIfExists(ChildPath(hold, name), 0) != 0)
            return;
    }
    RemoveOnce(hold, true);
}

HoldingFolder::Settled HoldingFolder::SettleLeftover(const QString& hold, const QString& destination)
{
    struct stat info;
    if (LStat(ChildPath(hold, kKeptMark), info) == 0)
        return {};
    const SwapRecord swap = SwapRecord::Read(hold);
    const QString tree = TreePath(hold);
    const ItemIdentity whole = WholeCopy(hold);
    const auto isWhole = [&](const QString& slot) { return whole.Exists() && ItemIdentity::Of(slot) == whole; };
    // Once the version a swap took away was found to be the one expected, everything here is
    // that version or a piece of it (but a whole copy swapped back): a save took its place,
    // however far taking it apart had come.
    if (const ItemIdentity at = ItemIdentity::Of(destination);
        swap.checked && at.Exists() && at != swap.old && !isWhole(tree) && !isWhole(NewPath(hold))) {
        DeleteHold(hold);
        return {};
    }
    HoldingFolder kept;
    kept.mPath = hold;
    // A version that was being taken apart is put together again first.
    if (!PutBack(ReadMoves(hold, tree)))
        return {Settled::Outcome::Kept, QString(), kept.Keep()};
    RemoveOnce(ChildPath(hold, kNamesRecord), false);
    // Without a swap record nothing was swapped: what is in "new" is a copy that replaced nothing.
    const auto isCopy = [&](const QString& slot) {
        return swap.present ? ItemIdentity::Of(slot) == swap.copy : slot != tree;
    };
    const auto isOld = [&](const QString& slot) { return swap.present && ItemIdentity::Of(slot) == swap.old; };
    QStringList versions;
    for (const QString& slot : {tree, NewPath(hold)}) {
        if (ItemIdentity::Of(slot).Exists())
            versions.append(slot);
    }
    // A destination that is missing gets the whole copy, as its save would have put it there; else
    // the version that was there, else any but the copy.
    if (!ItemIdentity::Of(destination).Exists()) {
        QString back;
        for (const QString& slot : versions) {
            if (isWhole(slot) || (!isWhole(back) && (isOld(slot) || (back.isEmpty() && !isCopy(slot)))))
                back = slot;
        }
        if (!back.isEmpty()) {
            // Left as it is, for the next open or save of the destination to put in place.
            if (Rename(back, destination) != 0) {
                const int error = errno;
                return {Settled::Outcome::NotPutBack, back, error};
            }
            FileFlush::Folder(ParentPath(destination));
            versions.removeOne(back);
        }
    }
    const ItemIdentity now = ItemIdentity::Of(destination);
    bool keep = false;
    for (const QString& slot : versions) {
        // The version that was there when the swap was made, unchanged: a save that landed took its place.
        const bool superseded = isOld(slot) && now.Exists() && now != swap.old
                                && FolderState::Of(slot).Digest() == swap.oldState;
        if (superseded || (isCopy(slot) && !isWhole(slot)))
            DeleteFolderItemIfExists(slot, 0);
        else
            keep = true;
    }
    QStringList left;
    ListChildren(hold, left);
    for (const QString& name : left)
        keep = keep || !IsRecord(name);
    if (!keep) {
        DeleteHold(hold);
        return {};
    }
    return {Settled::Outcome::Kept, QString(), kept.Keep()};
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
