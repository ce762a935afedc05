#pragma once

#include "library/LibraryRow.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <atomic>
#include <deque>
#include <memory>

// Reads report files into library rows on a pool thread, so that the window
// stays live over a folder of thousands. Rows arrive in batches on this
// object's thread as they are read; a cancelled or restarted scan delivers
// nothing more. Neither Cancel nor the destructor waits for the worker: it
// stops at its next check (between files, and every few thousand rows of a
// large one) and ends on its own; the application waits for the pool's
// threads as it quits.
class LibraryScan : public QObject
{
    Q_OBJECT

public:
    explicit LibraryScan(QObject *parent = nullptr);
    ~LibraryScan() override;

    // Lists `folder` and its subfolders and reads every report file found;
    // a running scan is cancelled first.
    void Start(const QString &folder);
    // Reads these files of the current folder again (changes the watcher
    // saw), after the job that runs now.
    void Read(const QStringList &paths);
    // Stops the running job at the next file and drops the queued ones.
    void Cancel();

    bool IsRunning() const { return Running; }
    QString Folder() const { return Root; }

Q_SIGNALS:
    // The folder's file list is known: `total` files to read.
    void listed(int total);
    void rowsRead(const QList<LibraryRow> &rows);
    // Files read so far of the job's total.
    void progress(int done, int total);
    // The job has ended: read to its end, or cancelled.
    void finished(bool cancelled);

private:
    struct Job
    {
        bool List = false;  // list the folder first
        QStringList Paths; // else read these
    };

    // What the scan and its workers share: a worker outlives a cancelled
    // job, and may outlive this object.
    struct Mailbox;

    void RunNext();
    static void Run(const std::shared_ptr<Mailbox> &mailbox, const QString &root, const Job &job, int generation,
                    const std::shared_ptr<std::atomic<bool>> &stop);
    // Deliveries from the worker thread, dropped when the job is stale.
    void Deliver(int generation, const QList<LibraryRow> &rows, int done, int total);
    void Ended(int generation);

    QString Root;
    std::shared_ptr<Mailbox> Post;
    std::shared_ptr<std::atomic<bool>> Stop; // the running job's
    bool Running = false;
    int Generation = 0;
    std::deque<Job> Queue;
};
