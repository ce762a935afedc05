/*
 * Writes a failed command-line print to stderr as one line, then has the event loop end with the
 * failing exit code.
 */
#include "app/CommandLinePrintFailure.h"

#include "app/ParentConsole.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

void CommandLinePrintFailure::End(const QString &document, const QString &reason)
{
    UseParentConsole();
    const QString line = QStringLiteral("tarnwell: cannot print %1: %2\n")
                             .arg(QDir::toNativeSeparators(document), QString(reason).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // Queued, because exit() has no effect before the event loop runs.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(ExitCode); }, Qt::QueuedConnection);
}
