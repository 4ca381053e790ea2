#include "foundation/cutshorttelling.h"

#include "foundation/appinfo.h"
#include "foundation/filefailure.h"
#include "foundation/fileoperations.h"
#include "foundation/versioncontent.h"


namespace CutShortTelling {

namespace Ops = FolderItemExtensions::FileOperations;

QString Named(const QString& destination)
{
    return QStringLiteral("%1 in the folder %2")
        .arg(FileFailure::Quoted(FolderItemExtensions::ItemName(destination)),
             FileFailure::Quoted(Ops::ParentPath(destination)));
}

QString PutBeside(const QString& destination, const QString& beside, bool work, const QStringList& missing)
{
    const QString name = Named(destination);
    const QString at = FileFailure::Quoted(beside);
    if (VersionContent::IsWebQuiz(beside)) {
        return work ? QStringLiteral("Make Quiz of %1 was cut short before it was done. The web quiz it made is now in "
                                     "%2. It is a web quiz, which %3 does not open: make the quiz again with Make "
                                     "Quiz, and delete the one you do not need before you upload the folder.")
                          .arg(name, at, AppInfo::ProductName())
                    : QStringLiteral("Make Quiz of %1 was cut short before it was done. The web quiz it was "
                                     "replacing is now in %2; delete it before you upload the folder.")
                          .arg(name, at);
    }
    if (work && !missing.isEmpty()) {
        QStringList lacking;
        for (const QString& file : missing)
            lacking.append(FileFailure::Quoted(file));
        return QStringLiteral("A save of %1 was cut short before it was done. The work of that save is now in %2, "
                              "but it is incomplete: it lacks %3, or holds less than was written. Open it to see "
                              "that work, and keep the version you want.")
            .arg(name, at, lacking.join(QStringLiteral(", ")));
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
