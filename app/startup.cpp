#include "startup.h"

#include "app/address_main.h"
#include "app/single_instance.h"
#include "data/dialog_service.h"
#include "data/program_directory.h"
#include "data/printer_presence.h"
#include "data/supplied/supplied_tables.h"
#include "print/printer_device.h"
#include "ui/qt_dialog_service.h"
#include "utilities/batch_commands.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTextStream>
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

// Batch commands run without a window. A small stand-in until the shared subcommand
// routing arrives; only the two data commands are known here.
bool isBatchCommand(int argc, char** argv) {
    return argc > 1 && (qstrcmp(argv[1], "import") == 0 || qstrcmp(argv[1], "export") == 0);
}

int runBatchCommand(int& argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    if (!installProgramHome(arguments))
        return 2;
    const QString command = arguments.at(1);
    arguments = arguments.mid(2);
    QTextStream out(stdout), err(stderr);
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        out << (command == QLatin1String("import") ? importCommandUsage() : exportCommandUsage()) << Qt::flush;
        return 0;
    }
    return command == QLatin1String("import") ? runImportCommand(arguments, out, err)
                                              : runExportCommand(arguments, out, err);
}

}  // namespace

int runQorvel(int& argc, char** argv) {
    if (isBatchCommand(argc, argv))
        return runBatchCommand(argc, argv);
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
