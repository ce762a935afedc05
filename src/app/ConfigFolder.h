#pragma once

#include <QString>

// Where Setup Handheld's file prompt starts: the folder the last
// configuration file was chosen in, kept in the settings ("ConfigDir")
// between starts; before any was chosen, the documents folder rather than
// wherever the program was started.
class ConfigFolder
{
public:
    static QString Last();
    static void Remember(const QString &folder);
};
