#include "letters/letters_commands.h"

#include "data/address_list.h"
#include "data/batch_run.h"
#include "data/borrowed_table.h"
#include "data/wing_registry.h"
#include "letters/letter_print_job.h"
#include "letters/letter_table.h"
#include "print/batch_print.h"
#include "print/printer_device.h"

#include <QFileInfo>
#include <cstdio>

namespace qorvel::letters {

namespace {

constexpr int kMisused = 2;

const char* const kAddArguments = "--name NAME --rtf FILE.rtf";
const char* const kPrintArguments = "--letter NAME [--copies N]";

// The wrong arguments said, with the command's own usage.
int misuse(BatchRun& run, const QString& problem, const QString& usage) {
    run.fail(problem + QStringLiteral("\nusage: qorvel ") + usage);
    return kMisused;
}

int listLetters(BatchRun& run) {
    if (const auto o = parseOwnArguments(run.arguments(), QStringLiteral("letters list"), {}); !o)
        return misuse(run, o.message(), QStringLiteral("letters list"));
    LetterTable letters;
    if (Status opened = letters.open(); !opened)
        return run.fail(opened.message());
    for (const LetterTable::Entry& e : letters.letters())
        std::printf("%s\n", qPrintable(e.description));
    return 0;
}

int addLetter(BatchRun& run) {
    const QString usage = QStringLiteral("letters add ") + QLatin1String(kAddArguments);
    const auto o =
        parseOwnArguments(run.arguments(), QStringLiteral("letters add"), {QStringLiteral("--name"), QStringLiteral("--rtf")});
    if (!o)
        return misuse(run, o.message(), usage);
    const QString name = o->value(QStringLiteral("--name")).trimmed();
    const QString rtfPath = o->value(QStringLiteral("--rtf"));
    if (name.isEmpty() || rtfPath.isEmpty())
        return misuse(run, QStringLiteral("letters add needs --name and --rtf"), usage);
    if (name.size() > LetterTable::kDescriptionWidth)
        return run.fail(QStringLiteral("The name \"%1\" is longer than %2 characters.").arg(name).arg(LetterTable::kDescriptionWidth));
    rtf::RichDocument document;
    QString error;
    rtf::ReadReport report;
    if (!document.loadFile(rtfPath, &error, &report))
        return run.fail(error);
    if (!report.clean())
        run.finish(QStringLiteral("%1: %2").arg(rtfPath, report.summary()));
    LetterTable letters;
    if (Status opened = letters.open(); !opened)
        return run.fail(opened.message());
    if (letters.find(name) != 0)
        return run.fail(QStringLiteral("A letter named \"%1\" is already in the library.").arg(name));
    if (!letters.append(name, document))
        return run.fail(QStringLiteral("The letter could not be stored: ") + letters.lastError());
    run.finish(QStringLiteral("Added letter \"%1\".").arg(name));
    return 0;
}

int printLetters(BatchRun& run) {
    const QString usage = QStringLiteral("print letters ") + QLatin1String(kPrintArguments);
    const auto o = parseOwnArguments(run.arguments(), QStringLiteral("print letters"),
                                   {QStringLiteral("--letter"), QStringLiteral("--copies")});
    if (!o)
        return misuse(run, o.message(), usage);
    const QString name = o->value(QStringLiteral("--letter")).trimmed();
    if (name.isEmpty())
        return misuse(run, QStringLiteral("print letters needs --letter"), usage);
    int copies = 1;
    if (o->contains(QStringLiteral("--copies"))) {
        bool ok = false;
        copies = o->value(QStringLiteral("--copies")).toInt(&ok);
        if (!ok || copies < 1 || copies > 999)
            return misuse(run,
                          QStringLiteral("--copies takes a number from 1 to 999, not \"%1\"")
                              .arg(o->value(QStringLiteral("--copies"))),
                          usage);
    }

    LetterTable letters;
    if (Status opened = letters.open(); !opened)
        return run.fail(opened.message());
    const uint32_t letter = letters.find(name);
    if (letter == 0 || !letters.select(letter))
        return run.fail(QStringLiteral("No letter is named \"%1\"; \"qorvel letters list\" shows them.").arg(name));

    BorrowedTable borrowed(run.list(), LaunchCommand::Letters);
    if (!borrowed)
        return run.fail(borrowed.status().message().isEmpty() ? QStringLiteral("No records to print in ") + run.list().fileName()
                                                              : borrowed.status().message());
    LetterPrintJob job(run.list(), run.options().scope, copies);
    job.setTitle(letters.description());
    // A PDF has no paper of its own: it takes the letter's page.
    job.setPaperFromLetter(!run.options().pdf.isEmpty());
    if (const rtf::ReadReport report = letters.LoadRichText(job.Template()); !report.clean())
        run.finish(QStringLiteral("letter \"%1\": %2").arg(letters.description(), report.summary()));
    if (Status started = job.start(); !started)
        return run.fail(started.message());
    if (!job.hasRecords())
        return run.fail(QStringLiteral("No records to print in ") + run.list().fileName());

    const Status printed = print::printInBatch(job, run, print::PrinterDevice::shared());
    if (!printed)
        return run.fail(QStringLiteral("Letter print failed") +
                        (printed.message().isEmpty() ? QString() : QStringLiteral(": ") + printed.message()));
    const QString pdf = run.options().pdf;
    run.finish(QStringLiteral("Printed %1 letters on %2 pages%3.")
                   .arg(job.letters())
                   .arg(job.pages())
                   .arg(pdf.isEmpty() ? QString() : QStringLiteral(" to ") + QFileInfo(pdf).absoluteFilePath()));
    return 0;
}

}  // namespace

void addLettersSubcommands(WingRegistry& wings) {
    wings.addSubcommand({{QStringLiteral("letters"), QStringLiteral("list")},
                         {},
                         QStringLiteral("lists the letters of the library"),
                         false,
                         listLetters});
    wings.addSubcommand({{QStringLiteral("letters"), QStringLiteral("add")},
                         QLatin1String(kAddArguments),
                         QStringLiteral("stores an RTF file in the library as a letter"),
                         false,
                         addLetter});
    wings.addSubcommand({{QStringLiteral("print"), QStringLiteral("letters")},
                         QLatin1String(kPrintArguments),
                         QStringLiteral("prints a letter merged with each record of the scope"),
                         true,
                         printLetters});
}

}  // namespace qorvel::letters
