#pragma once

#include <QString>

// Folders of this user's own, for files on their way into a report (the
// wizard's downloads): no other user may plant files or links in them or
// read what they hold. One implementation per platform.

// Makes the folder at `path`, open to this user alone. One that is already
// there is taken only when it is a real folder (never a symbolic link),
// owned by this user and closed to everyone else; false with `error`
// saying why otherwise.
bool MakePrivateFolder(const QString &path, QString &error);

// This user's own folder under `tempRoot`, made as MakePrivateFolder does.
// Its fixed name is taken when it can be; when someone else holds that name
// (or a link stands there) a fresh folder of a unique name is made instead.
// Empty, with `error`, when neither can be made.
QString UserStagingFolder(const QString &tempRoot, QString &error);
