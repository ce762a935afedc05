#pragma once

// Makes stdout and stderr reach the console the program was started from,
// for --help and --version. A windowed Windows program has none of its own
// unless its output was redirected; elsewhere they are there already. One
// file per platform.
void UseParentConsole();
