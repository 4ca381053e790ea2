#include "foundation/cutshortsaves.h"

#include "foundation/appinfo.h"
#include "foundation/fileoperations.h"
#include "foundation/filefailure.h"
#include "foundation/folderitemextensions.h"
#include "foundation/msgbox.h"
#include "foundation/savenotes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <thread>

namespace CutShortSaves {

namespace {

// How long the start waits for a folder to answer.
constexpr int kLookMilliseconds = 3000;

std::function<int(const QString&)>& LookForTesting()
{
    static std::function<int(const QString&)> look;
    return look;
}

// 0 where the folder is there, else the errno; a network disk that is gone may never answer.
int LookAt(const QString& folder)
{
    struct stat info;
    return ::stat(QFile::encodeName(folder).constData(), &info) == 0 ? 0 : errno;
}

struct Look
{
    std::atomic<bool> answered{false};
    std::atomic<int> error{0};
};

void Settle(const SaveNotes::CutShort& cutShort)
{
    if (cutShort.destination.isEmpty()) {
        SaveNotes::Forget(cutShort.note);
        return;
    }
    FolderItemExtensions::Settling settling;
    // What could not be settled now (held by another running copy's save, on a full disk) waits
    // for the next start.
    if (!FolderItemExtensions::SettleLeftoversBeside(cutShort.destination, nullptr, &settling))
        return;
    if (!settling.unsettled)
        SaveNotes::Forget(cutShort.note);
    for (const QString& name : settling.landed) {
        MsgBox(QStringLiteral("A save of %1 was cut short when %2 stopped. It is finished now: %1 holds the work of "
                              "that save.")
                   .arg(FileFailure::Quoted(name), AppInfo::ProductName()));
    }
}

} // namespace

void SettleInBackground(QObject* context, std::function<void()> done)
{
    struct Pending
    {
        SaveNotes::CutShort cutShort;
        std::shared_ptr<Look> look;
    };
    auto pending = std::make_shared<QList<Pending>>();
    for (const SaveNotes::CutShort& cutShort : SaveNotes::LeftByGoneCopies()) {
        auto look = std::make_shared<Look>();
        const QString folder = FolderItemExtensions::FileOperations::ParentPath(cutShort.destination);
        // Left to itself: a look that never answers must not hold up the program's end either.
        std::thread([look, folder, lookAt = LookForTesting()] {
            look->error = lookAt ? lookAt(folder) : LookAt(folder);
            look->answered = true;
        }).detach();
        pending->append({cutShort, look});
    }
    if (pending->isEmpty()) {
        if (done)
            done();
        return;
    }
    auto* timer = new QTimer(context);
    timer->setInterval(20);
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    auto busy = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, context, [=] {
        // A message shown while settling runs the event loop, and this timer with it; so may a save
        // of this process, which settles first, and whose own hidden folder is not to be touched.
        if (*busy || SaveNotes::InFlight() > 0)
            return;
        *busy = true;
        while (true) {
            const auto answered = std::find_if(pending->begin(), pending->end(),
                                               [](const Pending& p) { return bool(p.look->answered); });
            if (answered == pending->end())
                break;
            const Pending settling = *answered;
            pending->erase(answered);
            if (settling.look->error == 0)
                Settle(settling.cutShort);
        }
        *busy = false;
        const bool answered = std::any_of(pending->cbegin(), pending->cend(),
                                          [](const Pending& p) { return bool(p.look->answered); });
        if (pending->isEmpty() || (!answered && started->elapsed() > kLookMilliseconds)) {
            timer->stop();
            timer->deleteLater();
            if (done)
                done();
        }
    });
    timer->start();
}

void SetLookForTesting(std::function<int(const QString&)> look)
{
    LookForTesting() = std::move(look);
}

} // namespace CutShortSaves
