#include "startup.h"

#include "app/address_main.h"
#include "app/command_line.h"
#include "app/single_instance.h"
#include "app/wings.h"
#include "data/dialog_service.h"
#include "data/program_directory.h"
#include "data/printer_presence.h"
#include "data/supplied/supplied_tables.h"
#include "print/printer_device.h"
#include "spell/dictionary_files.h"
#include "ui/qt_dialog_service.h"

#include <QApplication>
#include <QStandardPaths>
#include <cstdio>

using namespace qorvel;

Status installProgramHome(const QStringList& arguments) {
    HomeSources sources;
    sources.commandLineHome = homeArgument(arguments);
    sources.environmentHome = qEnvironmentVariable("QORVEL_HOME");
    sources.executableDir = QCoreApplication::applicationDirPath();
    sources.userDataDir =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/qorvel");
    const QString home = chooseHome(sources);

    const HomeFolders folders = prepareHomeFolders(home);
    if (!folders.ok)
        return Status::Error(folders.error);
    setProgramDirectory(home);
    if (folders.sysdataCreated) {
        installSuppliedTables(homePath(QStringLiteral("sysdata")));
        // A new home checks spelling with the system's English dictionary, when there is one;
        // a user who removes the file later is not given it back.
        writeDefaultMainDictionary(mainDictionaryPath());
    }
    return Status::Ok();
}

namespace {

int runWindow(int& argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qorvel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Qorvel"));

    QtDialogService dialogService;
    setDialogService(&dialogService);
    // The presence check asks the real printer list from here on.
    setPrinterSystem(&print::devicePrinterSystem());

    int status = 2;
    if (Status home = installProgramHome(QApplication::arguments()); !home) {
        std::fprintf(stderr, "qorvel: %s\n", qPrintable(home.message()));
        dialogs().error(home.message());
    } else {
        SingleInstance instance(ProgramDirectory());
        if (!instance.claim()) {
            setDialogService(nullptr);
            return 0;  // the running Qorvel was asked to show itself
        }
        TAddressMain window;
        QObject::connect(&instance, &SingleInstance::activationRequested, &window, [&window] {
            window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
            window.show();
            window.raise();
            window.activateWindow();
        });
        window.show();
        status = QApplication::exec();
    }
    setDialogService(nullptr);
    setPrinterSystem(nullptr);
    print::PrinterDevice::discardShared();
    return status;
}

// A subcommand: fonts and printing without a display; messages on the terminal. The
// layouts it prints are surfaces of element widgets, so the application is a widget one.
int runBatch(int& argc, char** argv, const CommandLine& routed) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qorvel"));
    setPrinterSystem(&print::devicePrinterSystem());
    int status = 1;
    if (Status home = installProgramHome(QApplication::arguments()); !home)
        std::fprintf(stderr, "qorvel: %s\n", qPrintable(home.message()));
    else
        status = runSubcommand(routed);
    setPrinterSystem(nullptr);
    print::PrinterDevice::discardShared();
    return status;
}

}  // namespace

int runQorvel(int& argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    WingRegistry registry;
    registerProgramSubcommands(registry);
    registerWings(registry);
    const CommandLine routed = routeCommandLine(args, registry);
    switch (routed.kind) {
    case CommandLine::Kind::Help:
        std::fputs(qPrintable(routed.text), stdout);
        return 0;
    case CommandLine::Kind::Wrong:
        std::fprintf(stderr, "qorvel: %s\n", qPrintable(routed.text));
        return 2;
    case CommandLine::Kind::Subcommand:
        return runBatch(argc, argv, routed);
    case CommandLine::Kind::Window:
        break;
    }
    return runWindow(argc, argv);
}
