#include "label_batch.h"

#include "data/address_list.h"
#include "data/batch_run.h"
#include "data/borrowed_table.h"
#include "data/definition_names.h"
#include "data/system_tables.h"
#include "labels/default_layout.h"
#include "labels/label_definition.h"
#include "labels/label_definitions.h"
#include "labels/label_job.h"
#include "labels/label_run.h"
#include "labels/presort_file.h"
#include "labels/template_catalogue.h"
#include "layout/label_panel.h"
#include "layout/run_serials.h"
#include "print/batch_print.h"
#include "print/printer_device.h"
#include "print/report_printer.h"

#include <QHash>
#include <QSet>
#include <cstdio>
#include <memory>

namespace qorvel::labels {

namespace {


// A subcommand's own options, --name VALUE or --name=VALUE, and its flags.
struct OwnOptions {
    QHash<QString, QString> values;
    QSet<QString> flags;
    QString value(const char* name) const { return values.value(QLatin1String(name)); }
    bool has(const char* name) const { return values.contains(QLatin1String(name)) || flags.contains(QLatin1String(name)); }
};

Result<OwnOptions> parseOwnOptions(const QStringList& args, const QStringList& valued, const QStringList& flags) {
    OwnOptions o;
    for (int i = 0; i < args.size(); ++i) {
        QString name = args[i], value;
        const int eq = name.indexOf(QLatin1Char('='));
        if (name.startsWith(QLatin1String("--")) && eq > 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        }
        if (flags.contains(name) && eq < 0) {
            o.flags.insert(name);
        } else if (valued.contains(name)) {
            if (eq < 0 && i + 1 < args.size())
                value = args[++i];
            if (value.trimmed().isEmpty())
                return Status::Error(name + QStringLiteral(" needs a value"));
            o.values.insert(name, value);
        } else {
            return Status::Error(QStringLiteral("%1 is not an option of this subcommand (qorvel --help lists them)").arg(name));
        }
    }
    return o;
}


// The definition table with its deleted rows hidden.
Status openDefinitions(Dataset& labels) {
    if (Status st = OpenLabelTable(labels); !st)
        return st;
    labels.setQuery(QStringLiteral("not DELETED()"));
    return Status::Ok();
}

QString indented(const QStringList& lines) { return QStringLiteral("\n  ") + lines.join(QStringLiteral("\n  ")); }

// The catalogue entries that begin most like the text, for a text that matched none.
QStringList nearestTemplates(Dataset& templates, const QString& text) {
    const QString wanted = text.simplified().toUpper();
    QStringList best;
    int bestLength = 0;
    for (bool more = templates.first(); more; more = templates.next()) {
        const QString d = templates.text(QStringLiteral("DESCRIPT"));
        const QString folded = d.simplified().toUpper();
        int n = 0;
        while (n < folded.size() && n < wanted.size() && folded[n] == wanted[n])
            ++n;
        if (n > bestLength) {
            bestLength = n;
            best.clear();
        }
        if (n == bestLength && n > 0)
            best << d;
    }
    return best;
}

// A label run as a batch command carries it out: warnings on standard error (the
// run goes on), progress on a terminal, the labels into the PDF file or onto the
// printer the options name.
class BatchHost final : public LabelRunHost {
public:
    explicit BatchHost(BatchRun& run) : run_(run) {}

    void information(const QString&) override {}
    bool proceedDespite(const QString&, const QString& warning, const QString&) override {
        run_.finish(QStringLiteral("qorvel: warning: ") + QString(warning).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified());
        return true;
    }
    std::optional<PresortSummary> presort(Dataset& table) override {
        QString error;
        auto summary = presortToFile(
            table, presortFilePath(),
            [this](uint32_t recno) {
                if (run_.terminal())
                    run_.progress(QStringLiteral("Presorting: record %1").arg(recno));
                return true;
            },
            {}, &error);
        run_.finish();
        error_ = error;
        return summary;
    }
    print::TBaseReport& canvas(LabelJob& job, bool) override {
        job_ = &job;
        printer_ = std::make_unique<print::TReportPrinter>(print::PrinterDevice::shared());
        return *printer_;
    }
    void run() override { printed_ = print::runInBatch(*job_, *printer_, run_); }
    void serialsTaken(const layout::MailPieceSerials& serials) override {
        run_.finish(layout::serialsTakenText(serials));
    }

    const QString& error() const { return error_; }
    const Status& printed() const { return printed_; }
    int pages() const { return printer_ ? printer_->CurrentPage() : 0; }

private:
    BatchRun& run_;
    LabelJob* job_ = nullptr;
    std::unique_ptr<print::TReportPrinter> printer_;
    QString error_;
    Status printed_;
};

}  // namespace

int listLabelDefinitions(BatchRun& run) {
    if (!run.arguments().isEmpty())
        return run.misuse(QStringLiteral("labels list takes no arguments"));
    Dataset labels;
    if (Status st = openDefinitions(labels); !st)
        return run.fail(st.message());
    for (bool more = labels.first(); more; more = labels.next()) {
        const LabelDefinition d = ReadLabelSetup(labels);
        const QString line = QStringList{d.description, d.sheetName(),
                                         QStringLiteral("%1 x %2").arg(d.across).arg(d.down), d.paperCode.trimmed(),
                                         d.layoutFile}
                                 .join(QLatin1Char('\t'));
        std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
    }
    std::fflush(stdout);
    return 0;
}

int addLabelDefinition(BatchRun& run) {
    const auto options =
        parseOwnOptions(run.arguments(), {QStringLiteral("--name"), QStringLiteral("--template")}, {QStringLiteral("--barcode")});
    if (!options)
        return run.misuse(options.message());
    const QString name = options->value("--name").trimmed(), text = options->value("--template");
    if (name.isEmpty() || text.trimmed().isEmpty())
        return run.misuse(QStringLiteral("labels add needs --name NAME and --template TEXT"));
    if (name.size() > LabelDefinition::kDescriptionLength)
        return run.misuse(QStringLiteral("A label definition's name has at most %1 characters")
                                       .arg(LabelDefinition::kDescriptionLength));

    Dataset labels, templates;
    if (Status st = openDefinitions(labels); !st)
        return run.fail(st.message());
    if (findDefinition(labels, name))
        return run.fail(QStringLiteral("There is a label definition named \"%1\" already").arg(name));
    if (Status st = OpenLabelTemplateTable(templates); !st)
        return run.fail(st.message());
    const QStringList matches = templatesStartingWith(templates, text);
    if (matches.isEmpty()) {
        const QStringList near = nearestTemplates(templates, text);
        return run.fail(QStringLiteral("No label stock of the catalogue begins with \"%1\".").arg(text) +
                        (near.isEmpty() ? QString()
                                        : QStringLiteral(" The nearest are:") + indented(near.mid(0, 20)) +
                                              (near.size() > 20 ? QStringLiteral("\n  and %1 more").arg(near.size() - 20)
                                                                : QString())));
    }
    if (matches.size() > 1)
        return run.fail(QStringLiteral("\"%1\" begins %2 entries of the catalogue; say which:").arg(text).arg(matches.size()) +
                        indented(matches));

    templates.setQuery(QString());
    if (!templates.seek(matches.first().toUpper()))
        return run.fail(QStringLiteral("The catalogue's entry \"%1\" cannot be read").arg(matches.first()));
    LabelDefinition d = LabelDefinition::newDefinition();
    takeTemplate(d, templates);
    d.description = name;
    layout::TGLabelPanel surface;
    if (Status st = makeDefaultLayout(surface, d, options->has("--barcode")); !st)
        return run.fail(QString(st.message()).remove(QLatin1Char('\n')));
    if (Status st = addDefinition(labels, d, surface); !st)
        return run.fail(st.message());
    run.finish(QStringLiteral("Added the label definition \"%1\" for %2 (layout %3)")
                   .arg(d.description, d.templateDescription.trimmed(), d.layoutFile));
    return 0;
}

int printLabels(BatchRun& run) {
    const auto options = parseOwnOptions(
        run.arguments(),
        {QStringLiteral("--definition"), QStringLiteral("--skip"), QStringLiteral("--copies"),
         QStringLiteral("--serial-start")},
        {QStringLiteral("--presort")});
    if (!options)
        return run.misuse(options.message());
    const QString name = options->value("--definition");
    if (name.trimmed().isEmpty())
        return run.misuse(QStringLiteral("print labels needs --definition NAME"));
    const bool presort = options->has("--presort");
    int copies = 1;
    if (options->has("--copies")) {
        if (presort)
            return run.misuse(QStringLiteral("--copies cannot be used with --presort: a presorted run prints "
                                                      "one label of each record"));
        bool ok = false;
        copies = options->value("--copies").toInt(&ok);
        if (!ok || copies < 1 || copies > 99)
            return run.misuse(QStringLiteral("--copies takes a number from 1 to 99"));
    }

    std::optional<qint64> serialStart;
    if (options->has("--serial-start")) {
        const auto start = layout::serialStartArgument(options->value("--serial-start"));
        if (!start)
            return run.misuse(start.message());
        serialStart = *start;
    }

    Dataset labels;
    if (Status st = openDefinitions(labels); !st)
        return run.fail(st.message());
    if (!findDefinition(labels, name)) {
        const QStringList names = definitionNames(labels);
        return run.fail(QStringLiteral("There is no label definition named \"%1\".").arg(name) +
                        (names.isEmpty() ? QStringLiteral(" There are none yet: qorvel labels add makes one.")
                                         : QStringLiteral(" The definitions are:") + indented(names)));
    }
    LabelRunRequest request;
    request.definition = ReadLabelSetup(labels);
    request.scope = run.options().scope;
    request.presort = presort;
    request.copies = copies;
    request.serialStart = serialStart;
    if (options->has("--skip")) {
        QString error;
        const auto mask = PositionMask::skipping(options->value("--skip"), request.definition.across * request.definition.down, &error);
        if (!mask)
            return run.misuse(QStringLiteral("--skip: ") + error);
        request.mask = *mask;
    }
    if (Status chosen = print::chooseBatchPrinter(run.options(), print::PrinterDevice::shared()); !chosen)
        return run.fail(chosen.message());

    BorrowedTable borrowed(run.list(), LaunchCommand::Labels);
    if (!borrowed)
        return run.fail(borrowed.status().message().isEmpty()
                            ? QStringLiteral("%1 has no records to print").arg(run.list().fileName())
                            : borrowed.status().message());
    layout::TGLabelPanel surface;
    BatchHost host(run);
    PresortState state;
    const LabelRunResult result = DoPrint(run.list(), surface, request, state, host);
    switch (result.end) {
    case LabelRunResult::End::Refused: return run.fail(result.message);
    case LabelRunResult::End::NotStarted:
        return run.fail(host.error().isEmpty() ? QStringLiteral("Nothing was printed.") : host.error());
    case LabelRunResult::End::Printed: break;
    }
    if (!host.printed())
        return run.fail(host.printed().message().isEmpty() ? QStringLiteral("Nothing was printed.")
                                                           : host.printed().message());
    for (const QString& line : layout::serialsReport(serialStart.has_value(), result.serials, request.definition.description))
        run.finish(line);
    const QString where = run.options().pdf.isEmpty() ? QStringLiteral("on ") + print::PrinterDevice::shared().DeviceName()
                                                      : QStringLiteral("into ") + run.options().pdf;
    run.finish(QStringLiteral("Printed %1 labels%2 on %3 sheets %4")
                   .arg(result.labels)
                   .arg(result.separators ? QStringLiteral(" and %1 package labels").arg(result.separators) : QString())
                   .arg(host.pages())
                   .arg(where));
    return 0;
}

}  // namespace qorvel::labels
