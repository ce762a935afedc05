/*
 * Switches stdout to binary and back, flushing first so buffered text keeps the mode it was
 * written under.
 */
#include "BinaryStandardOutput.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

BinaryStandardOutput::BinaryStandardOutput()
{
    std::fflush(stdout);
    Previous = _setmode(_fileno(stdout), _O_BINARY);
}

BinaryStandardOutput::~BinaryStandardOutput()
{
    std::fflush(stdout);
    if (Previous != -1)
        _setmode(_fileno(stdout), Previous);
}
