#pragma once

#include <QString>

// Makes `folder` and any missing parents, so that a writer never fails on a
// folder the program could have made. True when the folder is there; false
// with `error` naming the folder and the system's reason when it cannot be
// made (a file stands where a folder should, no permission, no such drive).
bool MakeFolder(const QString &folder, QString &error);
