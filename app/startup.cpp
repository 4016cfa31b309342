#include "startup.h"

#include "app/address_main.h"
#include "app/single_instance.h"
#include "data/dialog_service.h"
#include "data/program_directory.h"
#include "data/printer_presence.h"
#include "data/supplied/supplied_tables.h"
#include "letters/letters_commands.h"
#include "print/printer_device.h"
#include "ui/qt_dialog_service.h"

#include <QApplication>
#include <QStandardPaths>
#include <cstdio>

using namespace qorvel;

bool installProgramHome(const QStringList& arguments) {
    HomeSources sources;
    sources.commandLineHome = homeArgument(arguments);
    sources.environmentHome = qEnvironmentVariable("QORVEL_HOME");
    sources.executableDir = QCoreApplication::applicationDirPath();
    sources.userDataDir =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/qorvel");
    const QString home = chooseHome(sources);

    const HomeFolders folders = prepareHomeFolders(home);
    if (!folders.ok) {
        std::fprintf(stderr, "qorvel: %s\n", qPrintable(folders.error));
        dialogs().error(folders.error);
        return false;
    }
    setProgramDirectory(home);
    if (folders.sysdataCreated)
        installSuppliedTables(homePath(QStringLiteral("sysdata")));
    return true;
}

namespace {

// ADAPTER: the letters' batch commands are routed here until the program's shared
// subcommand routing takes them. They need fonts but no window.
bool batchCommand(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    return letters::isLettersCommand(args);
}

int runBatch(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    setPrinterSystem(&print::devicePrinterSystem());
    int status = 1;
    if (installProgramHome(args))
        status = letters::runLettersCommand(args);
    setPrinterSystem(nullptr);
    print::PrinterDevice::discardShared();
    return status;
}

}  // namespace

int runQorvel(int& argc, char** argv) {
    if (batchCommand(argc, argv))
        return runBatch(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qorvel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Qorvel"));

    QtDialogService dialogService;
    setDialogService(&dialogService);
    // The presence check asks the real printer list from here on.
    setPrinterSystem(&print::devicePrinterSystem());

    int status = 2;
    if (installProgramHome(QApplication::arguments())) {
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
