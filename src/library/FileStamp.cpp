/*
 * Reads a file's type, time and size in turn through error codes instead of exceptions; a failed
 * step leaves its field at the default.
 */
#include "library/FileStamp.h"

#include "doc/NativeFileName.h"

#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;

FileStamp FileStamp::Of(const QString &path)
{
    FileStamp stamp;
    const fs::path native = NativeFileName(path);
    std::error_code error;
    // Symbolic links are followed, so the stamp is the target's.
    const fs::file_status status = fs::status(native, error);
    if (error || !fs::exists(status))
        return stamp;
    const fs::file_time_type time = fs::last_write_time(native, error);
    if (!error) {
        // The file clock may count from another epoch, so the time is converted before it is taken
        // as milliseconds.
        const auto since = std::chrono::file_clock::to_sys(time).time_since_epoch();
        stamp.Modified = QDateTime::fromMSecsSinceEpoch(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
    if (fs::is_regular_file(status)) {
        const std::uintmax_t size = fs::file_size(native, error);
        if (!error)
            stamp.Size = qint64(size);
    }
    return stamp;
}
