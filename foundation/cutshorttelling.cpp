#include "foundation/cutshorttelling.h"

#include "foundation/appinfo.h"
#include "foundation/filefailure.h"
#include "foundation/fileoperations.h"

namespace CutShortTelling {

namespace {

namespace Ops = FolderItemExtensions::FileOperations;

// A web quiz holds its page and its player, which a project package never does.
bool IsWebQuiz(const QString& version)
{
    struct stat info;
    return Ops::LStat(Ops::ChildPath(version, QStringLiteral("index.html")), info) == 0 && S_ISREG(info.st_mode)
        && Ops::LStat(Ops::ChildPath(version, QStringLiteral("vt_live.swf")), info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

QString Named(const QString& destination)
{
    return QStringLiteral("%1 in the folder %2")
        .arg(FileFailure::Quoted(FolderItemExtensions::ItemName(destination)),
             FileFailure::Quoted(Ops::ParentPath(destination)));
}

QString PutBeside(const QString& destination, const QString& beside, bool work)
{
    const QString name = Named(destination);
    const QString at = FileFailure::Quoted(beside);
    if (IsWebQuiz(beside)) {
        return work ? QStringLiteral("Make Quiz of %1 was cut short before it was done. The web quiz it made is now in "
                                     "%2. It is a web quiz, which %3 does not open: make the quiz again with Make "
                                     "Quiz, and delete the one you do not need before you upload the folder.")
                          .arg(name, at, AppInfo::ProductName())
                    : QStringLiteral("Make Quiz of %1 was cut short before it was done. The web quiz it was "
                                     "replacing is now in %2; delete it before you upload the folder.")
                          .arg(name, at);
    }
    return work ? QStringLiteral("A save of %1 was cut short before it was done. The work of that save is now in %2: "
                                 "open it to see that work, and keep the version you want.")
                      .arg(name, at)
                : QStringLiteral("A save of %1 was cut short before it was done. The version that save was replacing "
                                 "is now in %2.")
                      .arg(name, at);
}

QString Finished(const QString& destination)
{
    return QStringLiteral("A save of %1 was cut short when %2 stopped. It is finished now: %3 holds the work of "
                          "that save.")
        .arg(Named(destination), AppInfo::ProductName(), FileFailure::Quoted(destination));
}

} // namespace CutShortTelling
