#include "BinaryStandardOutput.h"

// POSIX streams have no text mode: nothing to change.
BinaryStandardOutput::BinaryStandardOutput() = default;

BinaryStandardOutput::~BinaryStandardOutput() = default;
