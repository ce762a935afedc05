#pragma once

#include "PtyUnit.h"
#include "QelUnit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// A simulated unit on a pseudo-terminal, served by a thread of this process.
// Its storage is a scratch folder holding copies of the given sample files.
// Like a real unit it hears and answers at its line rate, echoing as typed,
// unless `line` says otherwise.
class SimulatedUnit
{
public:
    explicit SimulatedUnit(int rate = 4800, const QStringList &samples = AllSamples(), const QelFaults &faults = {},
                           QelLine line = {})
        : Unit(Storage.path(), rate)
    {
        for (const QString &name : samples)
            QFile::copy(QStringLiteral(TARNWELL_SAMPLES "/") + name, Storage.filePath(name));
        Unit.SetFaults(faults);
        Pty = std::make_unique<PtyUnit>(Unit, line);
        if (!Pty->Open())
            qFatal("cannot open a pseudo-terminal");
        Pty->Start();
    }
    ~SimulatedUnit() { Pty->Stop(); }

    static QStringList AllSamples()
    {
        return QDir(QStringLiteral(TARNWELL_SAMPLES)).entryList(QDir::Files, QDir::Name);
    }
    QString Device() const { return Pty->DevicePath(); }
    QStringList Stored() const { return QDir(Storage.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir Storage;
    QelUnit Unit;
    std::unique_ptr<PtyUnit> Pty;
};
