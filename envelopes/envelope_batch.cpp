#include "envelopes/envelope_batch.h"

#include "data/address_list.h"
#include "data/batch_run.h"
#include "data/borrowed_table.h"
#include "data/definition_names.h"
#include "data/system_tables.h"
#include "envelopes/envelope_definition.h"
#include "envelopes/envelope_definitions.h"
#include "envelopes/envelope_job.h"
#include "envelopes/envelope_panel.h"
#include "envelopes/envelope_run.h"
#include "envelopes/envelope_sizes.h"
#include "envelopes/ready_layout.h"
#include "layout/run_serials.h"
#include "print/batch_print.h"
#include "print/printer_device.h"
#include "print/report_printer.h"

#include <cstdio>
#include <memory>

namespace qorvel::envelopes {

namespace {



Status openDefinitions(Dataset& envelopes) {
    if (Status st = OpenEnvelopeTable(envelopes); !st)
        return st;
    envelopes.setQuery(QStringLiteral("not DELETED()"));
    return Status::Ok();
}

QString sizeCodes() {
    QStringList lines;
    for (const EnvelopeSize& s : kEnvelopeSizes)
        lines << QStringLiteral("%1  %2").arg(s.code, 2).arg(QString::fromLatin1(s.entry).trimmed());
    return lines.join(QStringLiteral("\n  "));
}

// An envelope run as a batch command carries it out: the printer of the options, no
// questions, progress on a terminal.
class BatchHost final : public EnvelopeRunHost {
public:
    explicit BatchHost(BatchRun& run) : run_(run) {}

    void information(const QString& text) override { run_.finish(QStringLiteral("qorvel: ") + text); }
    Status choosePrinter(print::PrinterDevice& device, const EnvelopePrinterSettings& stored) override {
        const BatchOptions& o = run_.options();
        if (o.pdf.isEmpty() && o.printer.isEmpty())
            return print::chooseBatchPrinter(o, device);
        if (Status st = print::chooseBatchPrinter(o, device); !st)
            return st;
        // Another printer starts from its own source: the stored one where it has it.
        if (!stored.bin.isEmpty())
            device.SelectBin(stored.bin);
        return Status::Ok();
    }
    bool confirm(const EnvelopeDefinition&, FeedMethod&) override { return true; }
    print::TBaseReport& canvas(EnvelopeJob& job, bool) override {
        job_ = &job;
        printer_ = std::make_unique<print::TReportPrinter>(print::PrinterDevice::shared());
        return *printer_;
    }
    void run() override { printed_ = print::runInBatch(*job_, *printer_, run_); }
    void serialsTaken(const layout::MailPieceSerials& serials) override {
        run_.finish(layout::serialsTakenText(serials));
    }

    const Status& printed() const { return printed_; }

private:
    BatchRun& run_;
    EnvelopeJob* job_ = nullptr;
    std::unique_ptr<print::TReportPrinter> printer_;
    Status printed_ = Status::Error(QStringLiteral("Nothing was printed."));
};

}  // namespace

int listEnvelopeDefinitions(BatchRun& run) {
    if (!run.arguments().isEmpty())
        return run.misuse(QStringLiteral("envelopes list takes no arguments"));
    Dataset envelopes;
    if (Status st = openDefinitions(envelopes); !st)
        return run.fail(st.message());
    for (bool more = envelopes.first(); more; more = envelopes.next()) {
        const EnvelopeDefinition d = ReadEnvelopeSetup(envelopes);
        const EnvelopeSize* size = envelopeSizeByCode(d.sizeCode);
        const QString line = QStringList{d.description, QString::number(d.sizeCode),
                                         size ? QString::fromLatin1(size->entry).trimmed() : QStringLiteral("(unknown size)"),
                                         d.layoutFile}
                                 .join(QLatin1Char('\t'));
        std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
    }
    std::fflush(stdout);
    return 0;
}

int addEnvelopeDefinition(BatchRun& run) {
    const auto own = parseOwnArguments(run.arguments(), QStringLiteral("envelopes add"),
                                       {QStringLiteral("--name"), QStringLiteral("--size"), QStringLiteral("--fim")});
    if (!own)
        return run.misuse(own.message());
    const QString name = own->value(QStringLiteral("--name")).trimmed();
    const QString sizeText = own->value(QStringLiteral("--size")).trimmed();
    if (name.isEmpty() || sizeText.isEmpty())
        return run.misuse(QStringLiteral("envelopes add needs --name NAME and --size CODE"));
    if (name.size() > EnvelopeDefinition::kDescriptionLength)
        return run.misuse(QStringLiteral("An envelope definition's name has at most %1 characters")
                                       .arg(EnvelopeDefinition::kDescriptionLength));
    bool isNumber = false;
    const int code = sizeText.toInt(&isNumber);
    if (!isNumber || !envelopeSizeByCode(code))
        return run.misuse(QStringLiteral("--size takes the code of an envelope size:\n  ") + sizeCodes());
    std::optional<layout::TFIMBarCodeType> fim;
    if (own->contains(QStringLiteral("--fim"))) {
        const QString type = own->value(QStringLiteral("--fim")).trimmed().toUpper();
        if (type == QLatin1String("A"))
            fim = layout::fimTypeA;
        else if (type == QLatin1String("B"))
            fim = layout::fimTypeB;
        else if (type == QLatin1String("C"))
            fim = layout::fimTypeC;
        else
            return run.misuse(QStringLiteral("--fim takes A, B or C"));
    }

    Dataset envelopes;
    if (Status st = openDefinitions(envelopes); !st)
        return run.fail(st.message());
    if (findDefinition(envelopes, name))
        return run.fail(QStringLiteral("There is an envelope definition named \"%1\" already").arg(name));
    EnvelopeDefinition d;
    d.description = name;
    d.setSize(code);
    d.isNew = true;
    TEnvelopePanel surface;
    makeReadyLayout(surface, d, fim);
    if (Status st = saveEnvelopeDefinition(envelopes, d, surface); !st)
        return run.fail(st.message());
    run.finish(QStringLiteral("Added the envelope definition \"%1\" (%2, layout %3)")
                   .arg(d.description, QString::fromLatin1(envelopeSizeByCode(code)->entry).trimmed(), d.layoutFile));
    return 0;
}

int printEnvelopes(BatchRun& run) {
    const auto own = parseOwnArguments(run.arguments(), QStringLiteral("print envelopes"),
                                       {QStringLiteral("--definition"), QStringLiteral("--serial-start")});
    if (!own)
        return run.misuse(own.message());
    const QString name = own->value(QStringLiteral("--definition"));
    if (name.trimmed().isEmpty())
        return run.misuse(QStringLiteral("print envelopes needs --definition NAME"));
    std::optional<qint64> serialStart;
    if (own->contains(QStringLiteral("--serial-start"))) {
        const auto start = layout::serialStartArgument(own->value(QStringLiteral("--serial-start")));
        if (!start)
            return run.misuse(start.message());
        serialStart = *start;
    }

    Dataset envelopes;
    if (Status st = openDefinitions(envelopes); !st)
        return run.fail(st.message());
    if (!findDefinition(envelopes, name)) {
        const QString names = definitionNames(envelopes).join(QStringLiteral("\n  "));
        return run.fail(QStringLiteral("There is no envelope definition named \"%1\".").arg(name) +
                        (names.isEmpty() ? QStringLiteral(" There are none yet: qorvel envelopes add makes one.")
                                         : QStringLiteral(" The definitions are:\n  ") + names));
    }
    EnvelopeRunRequest request;
    request.definition = ReadEnvelopeSetup(envelopes);
    request.scope = run.options().scope;
    request.serialStart = serialStart;

    BorrowedTable borrowed(run.list(), LaunchCommand::Envelopes);
    if (!borrowed)
        return run.fail(borrowed.status().message().isEmpty()
                            ? QStringLiteral("%1 has no records to print").arg(run.list().fileName())
                            : borrowed.status().message());
    TEnvelopePanel surface;
    BatchHost host(run);
    const EnvelopeRunResult result = DoPrint(run.list(), surface, request, host);
    switch (result.end) {
    case EnvelopeRunResult::End::Refused: return run.fail(result.message);
    case EnvelopeRunResult::End::NotStarted: return run.fail(QStringLiteral("Nothing was printed."));
    case EnvelopeRunResult::End::Printed: break;
    }
    if (!host.printed())
        return run.fail(host.printed().message().isEmpty() ? QStringLiteral("Nothing was printed.")
                                                           : host.printed().message());
    for (const QString& line : layout::serialsReport(serialStart.has_value(), result.serials, request.definition.description))
        run.finish(line);
    const QString where = run.options().pdf.isEmpty() ? QStringLiteral("on ") + print::PrinterDevice::shared().DeviceName()
                                                      : QStringLiteral("into ") + run.options().pdf;
    run.finish(QStringLiteral("Printed %1 envelope%2 %3").arg(result.envelopes).arg(result.envelopes == 1 ? "" : "s").arg(where));
    return 0;
}

}  // namespace qorvel::envelopes
