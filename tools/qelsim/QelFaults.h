#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

// Faults the simulated unit injects on request, to show how the link copes.
struct QelFaults
{
    int BadSums = 0;                       // the next N "sum" answers are wrong
    QHash<QByteArray, int> NoEcho;         // command -> how many times it gets no answer at all
    QHash<QByteArray, int> WrongEcho;      // command -> how many times its echo is garbled: its
                                           // last character as '?' on a unit that echoes whole
                                           // lines, a '?' after it on one that echoes as typed
    bool PromptInData = false;             // a '>' in the middle of every sent file
    bool PromptInFiles = false;            // every file holds a '>' in its first line, counted in its sum
    int PromptPauseMs = 0;                 // pause after every '>' inside a sent file
    bool NoFinalLineBreak = false;         // files are sent without their final line ends
    qint64 NoiseListing = -1;              // listings are this many random bytes, then the prompt
    QList<QByteArray> Complaints;          // configuration lines answered with a complaint
    qint64 HangUpAfter = -1;               // hang up after this many bytes of a sent file
    qint64 SilentAfter = -1;               // fall silent after this many bytes of a sent file
    qint64 SilentListingAfter = -1;        // fall silent after this many bytes of a listing
    QByteArray FaultFile;                  // the hang-up and silence of a sent file hit this
                                           // file only (any case); empty: every file
    int SlowLineMs = 0;                    // pause after the first byte of every output line
    bool MixedLineEnds = false;            // listings end their lines with any run of CR and LF
    bool BaudWithoutPrompt = false;        // "baud" switches right after its echo, no prompt
    QList<QByteArray> ExtraNames;          // listed by "dir" after the stored files (hostile names)
    quint32 NoiseSeed = 1;                 // of the random bytes of NoiseListing
};
