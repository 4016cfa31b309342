#include "letters/letters_commands.h"

#include "data/address_table.h"
#include "data/filter_criteria.h"
#include "data/program_directory.h"
#include "data/recent_files.h"
#include "data/settings_file.h"
#include "data/sort_orders.h"
#include "letters/letter_print_job.h"
#include "letters/letter_table.h"
#include "print/printer_device.h"
#include "print/report_printer.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <exception>
#include <unistd.h>

namespace qorvel::letters {

namespace {

constexpr int kFailed = 1, kMisused = 2;

void say(FILE* to, const QString& text) { std::fprintf(to, "%s\n", qPrintable(text)); }
int fail(const QString& text) {
    say(stderr, QStringLiteral("qorvel: ") + text);
    return kFailed;
}

const char* const kUsage =
    "usage: qorvel letters list --home DIR\n"
    "       qorvel letters add --home DIR --name NAME --rtf FILE.rtf\n"
    "       qorvel print letters --home DIR --letter NAME [--table FILE] [--scope all|filter:FILE.FLT]\n"
    "                            [--copies N] --pdf OUT.pdf\n";

int usage(const QString& problem) {
    say(stderr, QStringLiteral("qorvel: ") + problem);
    std::fputs(kUsage, stderr);
    return kMisused;
}

struct Options {
    QCommandLineParser parser;
    Options() {
        for (const char* name : {"home", "name", "rtf", "letter", "table", "scope", "copies", "pdf"})
            parser.addOption(QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("value")));
    }
    // The command's words and options; false (with the problem) when they cannot be read.
    bool parse(const QStringList& args, QString* problem) {
        if (!parser.parse(QStringList{QStringLiteral("qorvel")} + args)) {
            *problem = parser.errorText();
            return false;
        }
        return true;
    }
    QString value(const char* name) const { return parser.value(QLatin1String(name)); }
    bool has(const char* name) const { return parser.isSet(QLatin1String(name)); }
};

bool openLetters(LetterTable& letters) {
    // The table's own message has been written by the data layer.
    return letters.open();
}

int listLetters() {
    LetterTable letters;
    if (!openLetters(letters))
        return kFailed;
    for (const LetterTable::Entry& e : letters.letters())
        say(stdout, e.description);
    return 0;
}

int addLetter(const Options& o) {
    const QString name = o.value("name").trimmed();
    const QString rtfPath = o.value("rtf");
    if (name.isEmpty() || rtfPath.isEmpty())
        return usage(QStringLiteral("letters add needs --name and --rtf"));
    if (name.size() > LetterTable::kDescriptionWidth)
        return fail(QStringLiteral("The name \"%1\" is longer than %2 characters.").arg(name).arg(LetterTable::kDescriptionWidth));
    rtf::RichDocument document;
    QString error;
    rtf::ReadReport report;
    if (!document.loadFile(rtfPath, &error, &report))
        return fail(error);
    if (!report.clean())
        say(stderr, QStringLiteral("qorvel: %1: %2").arg(rtfPath, report.summary()));
    LetterTable letters;
    if (!openLetters(letters))
        return kFailed;
    if (letters.find(name) != 0)
        return fail(QStringLiteral("A letter named \"%1\" is already in the library.").arg(name));
    if (!letters.append(name, document))
        return fail(QStringLiteral("The letter could not be stored: ") + letters.lastError());
    say(stdout, QStringLiteral("Added letter \"%1\".").arg(name));
    return 0;
}

// The table the main window would open first: the most recent one, else DATA/add0001.DBF.
QString defaultTable() {
    RecentFiles recent(settingsFile());
    recent.GetMRUList();
    const QString mru = recent.GetMRUFile();
    return mru.isEmpty() ? homePath(QStringLiteral("DATA/add0001.DBF")) : mru;
}

// The scope's condition: every record not deleted, or those a filter file selects.
// REQUIRES: scope is empty, "all" or "filter:" and a path.
bool applyScope(Dataset& addresses, const QString& scope, QString* problem) {
    if (scope.isEmpty() || scope == QLatin1String("all")) {
        if (addresses.setQuery(QStringLiteral("!ISDEL")))
            return true;
        *problem = addresses.lastError();
        return false;
    }
    const QString path = scope.mid(7);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("Cannot open the filter file %1: %2").arg(path, file.errorString());
        return false;
    }
    const std::optional<FilterFileRead> read = parseFilterFile(file.read(64 * 1024));
    if (!read) {
        *problem = QStringLiteral("%1 is not a filter file.").arg(path);
        return false;
    }
    FilterCriteria criteria;
    criteria.texts = read->texts;
    const QString expression = BuildQueryString(criteria, QString());
    const QString condition = expression.isEmpty() ? QStringLiteral("!ISDEL") : expression + QStringLiteral(".and. !ISDEL");
    if (!addresses.setQuery(condition)) {
        *problem = QStringLiteral("The filter of %1 cannot be used: %2").arg(path, addresses.lastError());
        return false;
    }
    return true;
}

int printLetters(const Options& o) {
    const QString name = o.value("letter").trimmed();
    const QString pdf = o.value("pdf");
    if (name.isEmpty() || pdf.isEmpty())
        return usage(QStringLiteral("print letters needs --letter and --pdf"));
    const QString scope = o.value("scope");
    if (!scope.isEmpty() && scope != QLatin1String("all") && !scope.startsWith(QLatin1String("filter:")))
        return usage(QStringLiteral("--scope takes \"all\" or \"filter:FILE.FLT\", not \"%1\"").arg(scope));
    int copies = 1;
    if (o.has("copies")) {
        bool ok = false;
        copies = o.value("copies").toInt(&ok);
        if (!ok || copies < 1 || copies > 999)
            return usage(QStringLiteral("--copies takes a number from 1 to 999, not \"%1\"").arg(o.value("copies")));
    }

    LetterTable letters;
    if (!openLetters(letters))
        return kFailed;
    const uint32_t letter = letters.find(name);
    if (letter == 0 || !letters.select(letter))
        return fail(QStringLiteral("No letter is named \"%1\"; \"qorvel letters list\" shows them.").arg(name));
    rtf::RichDocument letterTemplate;
    const rtf::ReadReport report = letters.LoadRichText(letterTemplate);
    if (!report.clean())
        say(stderr, QStringLiteral("qorvel: letter \"%1\": %2").arg(name, report.summary()));

    const QString tablePath = o.has("table") ? QFileInfo(o.value("table")).absoluteFilePath() : defaultTable();
    Dataset addresses;
    defineAddressFields(addresses);
    if (!OpenTableFile(tablePath, addresses))
        return fail(QStringLiteral("Cannot open the address table %1: %2").arg(tablePath, addresses.lastError()));
    if (const SortOrder* byName = sortOrderNamed(QStringLiteral("Last Name")))
        addresses.setOrderByName(QLatin1String(byName->tag));
    QString problem;
    if (!applyScope(addresses, scope, &problem))
        return fail(problem);
    if (!addresses.first())
        return fail(QStringLiteral("No records to print in %1.").arg(tablePath));

    // A PDF has no paper of its own: it takes the letter's page.
    print::PrinterDevice& device = print::PrinterDevice::shared();
    device.SelectPrinter(QString::fromLatin1(print::PrinterDevice::kPdfPrinter));
    const rtf::PageSettings& page = letterTemplate.pageSettings();
    device.SetPaperSize(0, page.width / 1440.0, page.height / 1440.0);

    LetterPrintJob job(addresses, letterTemplate, copies, false);
    print::TReportPrinter printer(device);
    printer.OutputFile = QFileInfo(pdf).absoluteFilePath();
    printer.Title = name;
    const bool terminal = isatty(fileno(stderr));
    LetterPrintJob::Hooks hooks;
    hooks.progress = [terminal](int pages) {
        if (terminal)
            std::fprintf(stderr, "\rPrinting page %d", pages);
    };
    printer.OnPrint = [&](print::TBaseReport& canvas) { job.print(canvas, hooks); };
    bool done = false;
    QString error;
    try {
        done = printer.Execute().ok();
    } catch (const std::exception& e) {
        error = QString::fromLocal8Bit(e.what());
    }
    if (terminal)
        std::fputs("\n", stderr);
    if (!error.isEmpty())
        return fail(QStringLiteral("Letter print failed: ") + error);
    if (!done)
        return fail(QStringLiteral("Letter print failed: %1 was not written.").arg(printer.OutputFile));
    say(stdout, QStringLiteral("Printed %1 letters on %2 pages to %3.").arg(job.letters()).arg(job.pages()).arg(printer.writtenFile()));
    return 0;
}

}  // namespace

bool isLettersCommand(const QStringList& args) {
    return (!args.isEmpty() && args[0] == QLatin1String("letters")) ||
           (args.size() >= 2 && args[0] == QLatin1String("print") && args[1] == QLatin1String("letters"));
}

int runLettersCommand(const QStringList& args) {
    Options o;
    QString problem;
    if (!o.parse(args, &problem))
        return usage(problem);
    const QStringList words = o.parser.positionalArguments();
    if (words == QStringList{QStringLiteral("letters"), QStringLiteral("list")})
        return listLetters();
    if (words == QStringList{QStringLiteral("letters"), QStringLiteral("add")})
        return addLetter(o);
    if (words == QStringList{QStringLiteral("print"), QStringLiteral("letters")})
        return printLetters(o);
    return usage(QStringLiteral("unknown command \"%1\"").arg(words.join(QLatin1Char(' '))));
}

}  // namespace qorvel::letters
