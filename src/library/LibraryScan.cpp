#include "library/LibraryScan.h"

#include "library/ReportFolder.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

// Rows go to the window in batches: one per this many rows or this many
// milliseconds, whichever comes first, so that the table fills steadily
// without a queued event per file.
constexpr int BatchRows = 128;
constexpr qint64 BatchMilliseconds = 50;

} // namespace

LibraryScan::LibraryScan(QObject *parent) : QObject(parent) {}

LibraryScan::~LibraryScan()
{
    Stop = true;
    if (Worker)
        Worker->wait();
}

void LibraryScan::Start(const QString &folder)
{
    if (Worker || !Queue.empty())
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
    if (!Worker)
        RunNext();
}

void LibraryScan::Cancel()
{
    const bool running = Worker != nullptr;
    Queue.clear();
    ++Generation; // whatever the worker has posted is dropped
    if (running) {
        // It stops at the next file; the wait is for one file's read at most.
        Stop = true;
        Worker->wait();
        Worker.reset();
        Q_EMIT finished(true);
    }
}

void LibraryScan::RunNext()
{
    if (Worker || Queue.empty())
        return;
    const Job job = Queue.front();
    Queue.pop_front();
    Stop = false;
    const int generation = ++Generation;
    Worker.reset(QThread::create([this, job, generation] { Run(job, generation); }));
    Worker->start();
}

void LibraryScan::Run(const Job &job, int generation)
{
    // On the worker thread: everything it hands back goes through queued
    // calls to this object, which live only as long as this object does.
    const QStringList paths = job.List ? ListReportFiles(Root, &Stop) : job.Paths;
    const int total = int(paths.size());
    if (job.List) {
        QMetaObject::invokeMethod(this, [this, generation, total] {
            if (generation == Generation)
                Q_EMIT listed(total);
        }, Qt::QueuedConnection);
    }
    QList<LibraryRow> batch;
    QElapsedTimer sinceBatch;
    sinceBatch.start();
    int done = 0;
    for (const QString &path : paths) {
        if (Stop.load(std::memory_order_relaxed))
            break;
        batch.append(ReadLibraryRow(path, Root));
        ++done;
        if (batch.size() >= BatchRows || sinceBatch.elapsed() >= BatchMilliseconds) {
            QMetaObject::invokeMethod(this, [this, generation, rows = std::move(batch), done, total] {
                Deliver(generation, rows, done, total);
            }, Qt::QueuedConnection);
            batch = {};
            sinceBatch.restart();
        }
    }
    QMetaObject::invokeMethod(this, [this, generation, rows = std::move(batch), done, total] {
        Deliver(generation, rows, done, total);
        Ended(generation);
    }, Qt::QueuedConnection);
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
    if (Worker) {
        Worker->wait();
        Worker.reset();
    }
    Q_EMIT finished(Stop.load());
    RunNext();
}
