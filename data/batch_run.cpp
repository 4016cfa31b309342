#include "batch_run.h"

#include <cstdio>
#include <unistd.h>

namespace qorvel {

namespace {

// The shared options that take a value.
const char* const kValued[] = {"--home", "--table", "--scope", "--pdf", "--printer"};

bool takesValue(const QString& name) {
    for (const char* v : kValued) {
        if (name == QLatin1String(v))
            return true;
    }
    return false;
}

}  // namespace

Result<BatchOptions> parseBatchOptions(const QStringList& args) {
    BatchOptions o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            o.help = true;
            continue;
        }
        QString name = arg, value;
        const int eq = arg.indexOf(QLatin1Char('='));
        if (arg.startsWith(QLatin1String("--")) && eq > 0) {
            name = arg.left(eq);
            value = arg.mid(eq + 1);
        }
        if (!takesValue(name)) {
            o.words << arg;
            continue;
        }
        if (eq < 0) {
            if (i + 1 >= args.size())
                return Status::Error(name + QStringLiteral(" needs a value"));
            value = args[++i];
        }
        if (value.isEmpty())
            return Status::Error(name + QStringLiteral(" needs a value"));
        if (name == QLatin1String("--home")) {
            o.home = value;
        } else if (name == QLatin1String("--table")) {
            o.table = value;
        } else if (name == QLatin1String("--pdf")) {
            o.pdf = value;
        } else if (name == QLatin1String("--printer")) {
            o.printer = value;
        } else if (value == QLatin1String("all")) {
            o.scope = RecordScope{RecordScope::Choice::AllRecords, false};
            o.filterFile.clear();
        } else if (value.startsWith(QLatin1String("filter:")) && value.size() > 7) {
            o.scope = RecordScope{RecordScope::Choice::MatchingFilter, false};
            o.filterFile = value.mid(7);
        } else {
            return Status::Error(QStringLiteral("--scope takes all or filter:FILE.FLT, not ") + value);
        }
    }
    if (!o.pdf.isEmpty() && !o.printer.isEmpty())
        return Status::Error(QStringLiteral("--pdf and --printer cannot be used together"));
    return o;
}

QString batchOptionsHelp() {
    return QStringLiteral(
        "  --home DIR                the program directory (as for the window)\n"
        "  --table FILE              the address table (default: the one used last)\n"
        "  --scope all               every record that is not deleted (the default)\n"
        "  --scope filter:FILE.FLT   the records matching a saved filter\n"
        "  --pdf FILE                print into a PDF file\n"
        "  --printer NAME            print on the first printer whose name holds NAME\n");
}

Result<QMap<QString, QString>> parseOwnArguments(const QStringList& args, const QString& subcommand,
                                                 const QStringList& withValue, const QStringList& switches) {
    QMap<QString, QString> values;
    for (int i = 0; i < args.size(); ++i) {
        QString name = args[i], value;
        const int eq = name.indexOf(QLatin1Char('='));
        const bool joined = name.startsWith(QLatin1String("--")) && eq > 0;
        if (joined) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        }
        const bool valued = withValue.contains(name);
        if (!valued && (!switches.contains(name) || joined))
            return Status::Error(QStringLiteral("%1 is no argument of %2").arg(args[i], subcommand));
        if (valued && !joined) {
            if (i + 1 >= args.size())
                return Status::Error(QStringLiteral("%1 needs a value").arg(name));
            value = args[++i];
        }
        values.insert(name, value);
    }
    return values;
}

BatchRun::BatchRun(BatchOptions options, QStringList arguments, AddressList& list)
    : options_(std::move(options)), arguments_(std::move(arguments)), list_(list), terminal_(::isatty(2) == 1) {}

BatchRun::~BatchRun() { finish(); }

void BatchRun::progress(const QString& text) {
    const QByteArray line = text.toLocal8Bit();
    if (terminal_) {
        // Over the previous line, cleared to its end.
        std::fprintf(stderr, "\r%s\033[K", line.constData());
        lineOpen_ = true;
    } else {
        std::fprintf(stderr, "%s\n", line.constData());
    }
    std::fflush(stderr);
}

void BatchRun::finish(const QString& text) {
    if (lineOpen_) {
        std::fputc('\n', stderr);
        lineOpen_ = false;
    }
    if (!text.isEmpty())
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

int BatchRun::fail(const QString& message) {
    finish();
    std::fprintf(stderr, "qorvel: %s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
    return 1;
}

int BatchRun::misuse(const QString& message) {
    fail(message);
    return 2;
}

}  // namespace qorvel
