#pragma once

#include <QString>

class QWidget;

// The open prompt for a data file on disk, starting in `dataDir`. On OK it
// gives the chosen path and sets `dataDir` to the path's folder (with its
// trailing separator), which the caller writes to the settings as DataDir.
// False when the user cancelled; then nothing changes.
bool ShowDataFilePrompt(QWidget *owner, QString &dataDir, QString &path);
