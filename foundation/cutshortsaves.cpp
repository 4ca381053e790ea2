#include "foundation/cutshortsaves.h"

#include "foundation/cutshorttelling.h"
#include "foundation/fileoperations.h"
#include "foundation/msgbox.h"
#include "foundation/savenotes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <thread>

namespace CutShortSaves {

namespace {

namespace Ops = FolderItemExtensions::FileOperations;

// How long the start waits for a noted folder to answer: to be looked at, opened and held.
constexpr int kAnswerMilliseconds = 3000;
// How long what the others found waits for a folder that answered but is not done yet.
constexpr int kTellMilliseconds = 30000;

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

// The folders that a settling of this process works in now, from its first look to its end.
struct Busy
{
    QMutex mutex;
    QSet<QString> folders;
};

Busy& BusyFolders()
{
    static Busy busy;
    return busy;
}

bool Claim(const QString& folder)
{
    Busy& busy = BusyFolders();
    const QMutexLocker locked(&busy.mutex);
    if (busy.folders.contains(folder))
        return false;
    busy.folders.insert(folder);
    return true;
}

void LetGo(const QString& folder)
{
    Busy& busy = BusyFolders();
    const QMutexLocker locked(&busy.mutex);
    busy.folders.remove(folder);
}

// The names that settling gives versions put beside the destination.
QRegularExpression BesideNames(const QString& destination)
{
    const QString name = FolderItemExtensions::ItemName(destination);
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    return QRegularExpression(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(base + QStringLiteral(" ("))
        + QStringLiteral("(cut-short save|earlier version)( [0-9]+)?")
        + QRegularExpression::escape(u')' + extension)));
}

QStringList NamesBeside(const QString& destination, const QRegularExpression& pattern)
{
    QStringList names;
    Ops::ListChildren(Ops::ParentPath(destination), names);
    return names.filter(pattern);
}

// A folder of the settling's own, made to take a name that a version was then to be moved onto.
bool IsEmptyFolder(const QString& path)
{
    QStringList names;
    struct stat info;
    return Ops::LStat(path, info) == 0 && S_ISDIR(info.st_mode) && Ops::ListChildren(path, names) == 0
        && names.isEmpty();
}

// One noted folder, settled on a thread of its own.
struct Job
{
    enum State { Looking, Answered, GivenUp };

    explicit Job(const SaveNotes::CutShort& noted) : cutShort(noted) { started.start(); }
    bool Answer()
    {
        int looking = Looking;
        return state.compare_exchange_strong(looking, Answered);
    }
    bool GiveUp()
    {
        int looking = Looking;
        return state.compare_exchange_strong(looking, GivenUp);
    }

    const SaveNotes::CutShort cutShort;
    QElapsedTimer started;
    std::atomic<int> state{Looking};
    std::atomic<bool> finished{false};
    // Written by the job's thread before finished.
    bool settled = false;
    QStringList told;
    QStringList namesBeside;
};

// Tells what a settling of this note that was cut short put beside the destination, and takes the
// names it made but never moved a version onto; the names beside are noted for the next one.
void TellEarlierSettling(Job& job, const QRegularExpression& pattern)
{
    const QString& destination = job.cutShort.destination;
    const QString folder = Ops::ParentPath(destination);
    QStringList names = NamesBeside(destination, pattern);
    QStringList noted;
    if (SaveNotes::NamesBeside(job.cutShort.note, noted)) {
        for (const QString& name : QStringList(names)) {
            if (noted.contains(name))
                continue;
            const QString path = Ops::ChildPath(folder, name);
            if (IsEmptyFolder(path)) {
                if (Ops::RemoveOnce(path, true) == 0)
                    names.removeOne(name);
                continue;
            }
            job.told.append(CutShortTelling::PutBeside(destination, path, !name.contains(u"(earlier version"),
                                                       SaveNotes::Lacking(job.cutShort.note, name)));
        }
    }
    SaveNotes::NoteNamesBeside(job.cutShort.note, names);
    job.namesBeside = names;
}

// Runs on the job's own thread: everything that touches the teacher's folder happens here.
void Settle(Job& job, const std::function<int(const QString&)>& look)
{
    const QString& destination = job.cutShort.destination;
    if (destination.isEmpty()) {
        job.settled = job.Answer();
        return;
    }
    const QString folder = Ops::ParentPath(destination);
    if (const int looked = look ? look(folder) : LookAt(folder); looked != 0) {
        // A folder the teacher deleted goes with its note; one on a disk that is not there waits.
        job.settled = looked == ENOENT && SaveNotes::FolderGone(job.cutShort, folder) && job.Answer();
        return;
    }
    const QRegularExpression pattern = BesideNames(destination);
    FolderItemExtensions::Settling settling;
    settling.waitForLock = false;
    settling.held = [&] {
        if (!job.Answer())
            return false;
        TellEarlierSettling(job, pattern);
        return true;
    };
    settling.noteBeside = [&](const QString& beside, const QStringList& lacking) {
        SaveNotes::NoteLacking(job.cutShort.note, FolderItemExtensions::ItemName(beside), lacking);
    };
    if (!FolderItemExtensions::SettleLeftoversBeside(destination, nullptr, &settling))
        return;
    job.settled = !settling.unsettled;
    for (const QString& landed : settling.landed)
        job.told.append(CutShortTelling::Finished(landed));
    job.told.append(settling.told);
    for (const QString& beside : settling.beside)
        job.namesBeside.append(FolderItemExtensions::ItemName(beside));
}

// The start's settling, on the window's thread: it starts a job for each note, waits for each a
// bounded time to answer, and tells in one box what all of them found.
struct Run
{
    std::atomic<bool> read{false};
    // Written by the thread that reads the notes before read.
    QList<SaveNotes::CutShort> notes;

    bool jobsStarted = false;
    QList<std::shared_ptr<Job>> jobs;
    QStringList told;
    QStringList forget;
    QList<std::pair<QString, QStringList>> keep;
    QElapsedTimer started;
    bool telling = false;

    void StartJobs(const std::function<int(const QString&)>& look)
    {
        jobsStarted = true;
        for (const SaveNotes::CutShort& cutShort : notes) {
            const QString folder = cutShort.destination.isEmpty() ? QString() : Ops::ParentPath(cutShort.destination);
            // A folder another settling of this process works in now waits for the next one.
            if (!folder.isEmpty() && !Claim(folder))
                continue;
            auto job = std::make_shared<Job>(cutShort);
            jobs.append(job);
            // Left to itself: a folder that never answers must not hold up the program's end either.
            std::thread([job, folder, look] {
                Settle(*job, look);
                if (!folder.isEmpty())
                    LetGo(folder);
                job->finished = true;
            }).detach();
        }
    }

    // Takes in what the jobs came to; true once none is left to wait for.
    bool Gather()
    {
        for (qsizetype i = jobs.size() - 1; i >= 0; --i) {
            Job& job = *jobs[i];
            if (job.finished) {
                told.append(job.told);
                if (job.settled)
                    forget.append(job.cutShort.note);
                else if (job.state == Job::Answered)
                    keep.append({job.cutShort.note, job.namesBeside});
            } else if (job.started.elapsed() <= kAnswerMilliseconds || !job.GiveUp()) {
                continue;
            }
            jobs.removeAt(i);
        }
        return jobs.isEmpty();
    }

    // Whether every job left has worked long: what the others found is told meanwhile.
    bool OnlySlowLeft() const
    {
        return std::all_of(jobs.cbegin(), jobs.cend(),
                           [](const std::shared_ptr<Job>& job) { return job->started.elapsed() > kTellMilliseconds; });
    }

    // Tells in one box, then forgets what was told: a start that ends before the box tells again.
    void Tell()
    {
        if (!told.isEmpty())
            MsgBox(told.join(QStringLiteral("\n\n")));
        for (const QString& note : forget)
            SaveNotes::Forget(note);
        for (const auto& [note, names] : keep)
            SaveNotes::NoteNamesBeside(note, names);
        told.clear();
        forget.clear();
        keep.clear();
    }
};

} // namespace

void SettleInBackground(QObject* context, std::function<void()> done)
{
    auto run = std::make_shared<Run>();
    run->started.start();
    // The notes are read away from the window's thread too: a configuration folder may be on a
    // network disk.
    std::thread([run] {
        run->notes = SaveNotes::LeftByGoneCopies();
        run->read = true;
    }).detach();
    auto* timer = new QTimer(context);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, context, [=, look = LookForTesting()] {
        if (run->telling)
            return;
        if (!run->jobsStarted) {
            if (run->read)
                run->StartJobs(look);
            else if (run->started.elapsed() <= kAnswerMilliseconds)
                return;
        }
        const bool allDone = run->Gather();
        // A box waits while a save of this process runs: its wait runs the event loop.
        if ((!allDone && !run->OnlySlowLeft()) || (run->jobsStarted && SaveNotes::InFlight() > 0))
            return;
        run->telling = true;
        if (run->jobsStarted)
            run->Tell();
        run->telling = false;
        if (!allDone)
            return;
        timer->stop();
        timer->deleteLater();
        if (done)
            done();
    });
    timer->start();
}

bool SettleAtOpen(const QString& item)
{
    const QString folder = Ops::ParentPath(item);
    if (!Claim(folder))
        return false;
    FolderItemExtensions::SettleLeftoversBeside(item);
    LetGo(folder);
    return true;
}

void SetLookForTesting(std::function<int(const QString&)> look)
{
    LookForTesting() = std::move(look);
}

} // namespace CutShortSaves
