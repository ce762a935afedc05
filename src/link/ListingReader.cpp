#include "link/ListingReader.h"

#include <utility>

bool ListingReader::IsPrintable(unsigned char byte)
{
    return (byte >= 0x20 && byte < 0x7F) || (byte >= 0xA0 && byte < 0xFF);
}

void ListingReader::Take(char byte)
{
    ++Taken;
    if (byte == '\r' || byte == '\n') {
        EndLine();
        return;
    }
    if (!IsPrintable(static_cast<unsigned char>(byte))) {
        // The line is no name: what is left of it would be another name.
        ++UnreadableCount;
        Spoiled = true;
        return;
    }
    ++LineLength;
    if (LineLength <= LineLimit)
        Line.append(byte);
}

void ListingReader::End()
{
    EndLine();
}

QList<QByteArray> ListingReader::TakeNames()
{
    return std::exchange(Completed, {});
}

void ListingReader::EndLine()
{
    if (LineLength > LineLimit) {
        // A run of printable bytes longer than any name: noise that happened
        // to be printable.
        UnreadableCount += LineLength;
    } else if (!Line.isEmpty() && !Spoiled) {
        Completed.append(Line);
    }
    Line.clear();
    LineLength = 0;
    Spoiled = false;
}
