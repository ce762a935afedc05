#pragma once

// While one lives, bytes written to stdout reach it unchanged. A Windows C
// runtime writes stdout in text mode, where every LF becomes CR LF: a CSV's
// own CR LF would come out as CR CR LF. Text written after it ends keeps the
// system's line ends. One file per platform.
class BinaryStandardOutput
{
public:
    BinaryStandardOutput();
    ~BinaryStandardOutput();
    BinaryStandardOutput(const BinaryStandardOutput &) = delete;
    BinaryStandardOutput &operator=(const BinaryStandardOutput &) = delete;

private:
    int Previous = 0;
};
