#pragma once

#include <QTemporaryDir>
#include <filesystem>
#include <system_error>

// A temporary folder that goes whole, also the names that are not valid
// UTF-8 in it: QTemporaryDir lists through Qt, which cannot name those,
// and so leaves them and their folders behind.
class ScratchFolder : public QTemporaryDir
{
public:
    ScratchFolder() = default;
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;
    ~ScratchFolder()
    {
        if (!isValid())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(path().toStdU16String()), ignored);
    }
};
