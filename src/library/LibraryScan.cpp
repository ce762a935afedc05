#include "library/LibraryScan.h"

#include "library/ReportFolder.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QThreadPool>

namespace {

// Rows go to the window in batches: one per this many rows or this many
// milliseconds, whichever comes first, so that the table fills steadily
// without a queued event per file.
constexpr int BatchRows = 128;
constexpr qint64 BatchMilliseconds = 50;

} // namespace

struct LibraryScan::Mailbox
{
    QMutex Lock;
    LibraryScan *Scan = nullptr; // null once the scan has gone

    // Queues `call` to the scan's thread while the scan lives. Under the
    // lock, so that the scan cannot be destroyed while a call is posted; a
    // call posted and not yet run goes with the scan.
    template <typename Call>
    void Send(Call &&call)
    {
        const QMutexLocker locker(&Lock);
        if (Scan)
            QMetaObject::invokeMethod(Scan, std::forward<Call>(call), Qt::QueuedConnection);
    }
};

LibraryScan::LibraryScan(QObject *parent) : QObject(parent), Post(std::make_shared<Mailbox>())
{
    Post->Scan = this;
}

LibraryScan::~LibraryScan()
{
    if (Stop)
        *Stop = true;
    const QMutexLocker locker(&Post->Lock);
    Post->Scan = nullptr;
}

void LibraryScan::Start(const QString &folder)
{
    if (Running || !Queue.empty())
        Cancel();
    Root = folder;
    Queue.push_back({true, {}});
    RunNext();
}

void LibraryScan::Read(const QStringList &paths)
{
    if (paths.isEmpty() || Root.isEmpty())
        return;
    Queue.push_back({false, paths});
    if (!Running)
        RunNext();
}

void LibraryScan::Cancel()
{
    Queue.clear();
    ++Generation; // whatever the worker has posted or will post is dropped
    if (!Running)
        return;
    // Not waited for: the worker sees the flag at its next check and ends.
    *Stop = true;
    Stop.reset();
    Running = false;
    Q_EMIT finished(true);
}

void LibraryScan::RunNext()
{
    if (Running || Queue.empty())
        return;
    const Job job = Queue.front();
    Queue.pop_front();
    Stop = std::make_shared<std::atomic<bool>>(false);
    Running = true;
    const int generation = ++Generation;
    QThreadPool::globalInstance()->start(
        [mailbox = Post, root = Root, job, generation, stop = Stop] { Run(mailbox, root, job, generation, stop); });
}

void LibraryScan::Run(const std::shared_ptr<Mailbox> &mailbox, const QString &root, const Job &job, int generation,
                      const std::shared_ptr<std::atomic<bool>> &stop)
{
    // On a pool thread: it touches nothing of the scan but through the
    // mailbox, which drops what comes after the scan has gone.
    const QStringList paths = job.List ? ListReportFiles(root, stop.get()) : job.Paths;
    const int total = int(paths.size());
    if (job.List) {
        mailbox->Send([mailbox, generation, total] {
            LibraryScan *scan = mailbox->Scan;
            if (generation == scan->Generation)
                Q_EMIT scan->listed(total);
        });
    }
    QList<LibraryRow> batch;
    QElapsedTimer sinceBatch;
    sinceBatch.start();
    int done = 0;
    for (const QString &path : paths) {
        if (stop->load(std::memory_order_relaxed))
            break;
        batch.append(ReadLibraryRow(path, root, stop.get()));
        ++done;
        if (batch.size() >= BatchRows || sinceBatch.elapsed() >= BatchMilliseconds) {
            mailbox->Send([mailbox, generation, rows = std::move(batch), done, total] {
                mailbox->Scan->Deliver(generation, rows, done, total);
            });
            batch = {};
            sinceBatch.restart();
        }
    }
    mailbox->Send([mailbox, generation, rows = std::move(batch), done, total] {
        mailbox->Scan->Deliver(generation, rows, done, total);
        mailbox->Scan->Ended(generation);
    });
}

void LibraryScan::Deliver(int generation, const QList<LibraryRow> &rows, int done, int total)
{
    if (generation != Generation)
        return;
    if (!rows.isEmpty())
        Q_EMIT rowsRead(rows);
    if (generation == Generation) // a receiver may have cancelled
        Q_EMIT progress(done, total);
}

void LibraryScan::Ended(int generation)
{
    if (generation != Generation)
        return;
    Running = false;
    const bool cancelled = Stop && Stop->load();
    Stop.reset();
    Q_EMIT finished(cancelled);
    RunNext();
}
