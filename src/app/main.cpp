/*
 * Starts the desktop program, or answers a help or version request and exits. Otherwise it creates
 * the Qt application, provides the report fonts and hands the arguments to CTarnwellApp; the event
 * loop runs only if InitInstance returns true.
 */
#include "app/CTarnwellApp.h"
#include "app/ParentConsole.h"
#include "view/ReportFonts.h"

#include <QApplication>

#include <cstdio>
#include <string_view>

namespace {

constexpr const char *Usage
    = "usage: tarnwell [REPORT]\n"
      "       tarnwell -p REPORT\n"
      "       tarnwell -pt REPORT [PRINTER [DRIVER [PORT]]]\n"
      "Link-loss reports for fiber-optic tests. Without a REPORT the welcome dialog\n"
      "offers the wizard, the main window or an open prompt; with one, it opens.\n"
      "The switches below except -h and -v may also begin with \"/\".\n"
      "\n"
      "  -p REPORT        print REPORT on the default printer, then exit\n"
      "                   (status 1 and the reason when it cannot be printed)\n"
      "  -pt REPORT       the same after a confirmation (PRINTER is not used)\n"
      "  -dde, -unregister, -unregserver\n"
      "                   desktop shell requests: start without the welcome dialog\n"
      "  -h, --help       print this help and exit\n"
      "  -v, --version    print the version and exit\n";

} // namespace

int main(int argc, char *argv[])
{
    // Help and version are answered before the application object exists, so
    // they work without a display.
    for (int i = 1; i < argc; ++i) {
        // Every argument is looked at, so "-h" after a report name still prints the help; if help
        // and version are both given, the first one decides.
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            UseParentConsole();
            std::fputs(Usage, stdout);
            return 0;
        }
        if (argument == "--version" || argument == "-v") {
            UseParentConsole();
            std::printf("tarnwell %s\n", TARNWELL_VERSION);
            return 0;
        }
    }

    // Must exist before the fonts are provided and before CTarnwellApp is built, as Qt's fonts and
    // widgets depend on it.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarnwell"));
    QApplication::setApplicationVersion(QStringLiteral(TARNWELL_VERSION));
    ProvideReportFonts();

    // Declared after the QApplication, so it is destroyed before it.
    CTarnwellApp app;
    // The first argument, the program's own name, is dropped.
    if (!app.InitInstance(QApplication::arguments().mid(1)))
        return 0;
    return QApplication::exec();
}
