#include "link/ConsoleLinkHost.h"

#include <QCoreApplication>

void ConsoleLinkHost::ShowStatus(const QString &text)
{
    std::fprintf(Out, "%s\n", text.toLatin1().constData());
    std::fflush(Out);
}

void ConsoleLinkHost::ShowMessage(MessageKind kind, const QString &text)
{
    const char *prefix = kind == MessageKind::Warning ? "warning" : "error";
    std::fprintf(Out, "%s: %s\n", prefix, text.trimmed().toLatin1().constData());
    std::fflush(Out);
}

void ConsoleLinkHost::PumpMessages()
{
    QCoreApplication::processEvents();
}

LinkHost::ExistsChoice ConsoleLinkHost::AskFileExists(QByteArray &name)
{
    if (Overwrite)
        return ExistsChoice::Overwrite;
    std::fprintf(Out, "warning: %s exists and is not overwritten (--overwrite replaces it)\n", name.constData());
    std::fflush(Out);
    return ExistsChoice::Skip;
}
