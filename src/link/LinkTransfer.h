#pragma once

#include "link/LinkOperation.h"

#include <QString>
#include <QStringList>

class HandheldLink;

// The per-name step of downloads and erasures, run by RunLinkOperation once
// the unit has been found.
class LinkTransfer
{
public:
    virtual ~LinkTransfer() = default;

    // Works through the state's FileList; 50 when every name has been
    // handled, otherwise its own step when it was stopped (9 while a file is
    // being received). Its loops end on HandheldLink::Stopped().
    virtual int TransferFiles(HandheldLink &link, LinkOperation op) = 0;

    // The operation ends before the transfer finished (Cancel, a failure, a
    // lost port): keep what had arrived of the file being received, if
    // any. The path it was kept under, or empty.
    virtual QString CloseReceivingFile(HandheldLink &link) = 0;

    // The names the transfer handled without carrying them out (refused,
    // skipped, not written), each with why: an operation that reached its
    // end with any did not do all it was asked to.
    virtual QStringList NotDone() const { return {}; }
};
