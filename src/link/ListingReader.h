#pragma once

#include <QByteArray>
#include <QList>

// Reads the unit's answer to a listing ("dir" and its kinds) after its echo,
// byte by byte up to its prompt: one name per line, line ends of any kind.
// A listing holds printable characters and line ends only; every other byte
// (what noise, or a line at another rate, brings) is counted as unreadable,
// and a listing with any is no listing. Names are kept exactly as listed,
// whatever they hold: a name the link cannot ask for is reported, never
// changed into another.
class ListingReader
{
public:
    // No name is this long; a longer line is not a name.
    static constexpr int LineLimit = 64;

    // One byte of the answer that is not its prompt (a '>' found to be part
    // of a name included).
    void Take(char byte);
    // The prompt came: a last line without its line end is a name too.
    void End();

    // Names completed since the last call, in order.
    QList<QByteArray> TakeNames();
    // Bytes that no listing holds.
    qsizetype Unreadable() const { return UnreadableCount; }
    // The bytes taken so far (the prompt not counted).
    qsizetype Size() const { return Taken; }

    // Printable: ASCII 0x20..0x7E and the Latin-1 letters and signs 0xA0..0xFE.
    static bool IsPrintable(unsigned char byte);

private:
    void EndLine();

    QByteArray Line;       // its first LineLimit bytes
    qsizetype LineLength = 0;
    bool Spoiled = false;  // the line held an unreadable byte
    QList<QByteArray> Completed;
    qsizetype UnreadableCount = 0;
    qsizetype Taken = 0;
};
