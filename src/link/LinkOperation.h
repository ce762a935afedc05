#pragma once

// What one run of the link does, by its code.
enum class LinkOperation : int {
    ChangeBaud = 15,
    EraseFiles = 30,
    FormatStorage = 31,
    DownloadFiles = 4098,
    ListFiles = 8192,
    ListAllFiles = 8193,
    ListOddFiles = 8194,
    ListEvenFiles = 8195,
};

inline bool IsListing(LinkOperation op)
{
    return op == LinkOperation::ListFiles || op == LinkOperation::ListAllFiles || op == LinkOperation::ListOddFiles
        || op == LinkOperation::ListEvenFiles;
}
