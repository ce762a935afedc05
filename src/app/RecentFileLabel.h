#pragma once

#include <QString>

// How a recent file shows in the File menu: its path as the system writes
// it, or, when that is long, only the file name and its folder after an
// ellipsis, so a deep path cannot make the menu wider than the screen.
class RecentFileLabel
{
public:
    // The longest path shown whole, in characters.
    static constexpr int Longest = 60;

    static QString Shown(const QString &path);
};
