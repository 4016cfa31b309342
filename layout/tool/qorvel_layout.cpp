// qorvel-layout: looks into layout files (labels, envelopes, report sections and the
// clipboard file) from the command line.
#include "layout/data_panel.h"
#include "layout/element_classes.h"
#include "layout/element_properties.h"
#include "layout/layout_filer.h"
#include "layout/layout_stream.h"

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace qorvel;
using namespace qorvel::layout;

namespace {

const char* kUsage =
    "usage: qorvel-layout COMMAND FILE\n"
    "  dump FILE    every element list: each element's class and name, then each stored\n"
    "               property with its value and the type it is stored as\n"
    "  check FILE   reads the file as the program does; exit status 0 when it reads,\n"
    "               1 with the reader's message when it is damaged, 2 when it reads but\n"
    "               a picture in it cannot be decoded\n";

int fail(const QString& message) {
    std::fprintf(stderr, "qorvel-layout: %s\n", message.toLocal8Bit().constData());
    return 1;
}

void print(const QString& line) { std::printf("%s\n", line.toLocal8Bit().constData()); }

// A list that does not begin with an element holds plain values (a report's settings).
bool holdsValues(const QByteArray& bytes, size_t listStart) {
    const qsizetype next = qsizetype(listStart) + 1;
    return next < bytes.size() && bytes[next] != 'T' && bytes[next] != 0;
}

int dump(const QByteArray& bytes) {
    ElementListReader reader(bytes);
    for (int list = 1; !reader.atEnd(); ++list) {
        if (holdsValues(bytes, reader.position())) {
            print(QStringLiteral("list %1: values").arg(list));
            if (engine::Status st = reader.beginList(); !st)
                return fail(QString::fromStdString(st.message()));
            for (;;) {
                engine::Result<bool> end = reader.atListEnd();
                if (!end)
                    return fail(QString::fromStdString(end.message()));
                if (*end)
                    break;
                LayoutValue v;
                if (engine::Status st = reader.value(v); !st)
                    return fail(QString::fromStdString(st.message()));
                print(QStringLiteral("  %1 (%2)").arg(describeValue(v), valueTypeName(v.type)));
            }
            continue;
        }
        std::vector<ElementRecord> elements;
        const engine::Status st = readElementRecords(reader, elements);
        print(QStringLiteral("list %1: %2 element%3").arg(list).arg(elements.size()).arg(elements.size() == 1 ? "" : "s"));
        for (const ElementRecord& e : elements) {
            print(QStringLiteral("%1 %2").arg(e.className, e.name.isEmpty() ? QStringLiteral("(no name)") : e.name));
            if (!FindElementClass(e.className))
                return fail(QStringLiteral("Class %1 not found").arg(e.className));
            for (const auto& [name, value] : e.properties)
                print(QStringLiteral("  %1 = %2 (%3)").arg(name, describeValue(value), valueTypeName(value.type)));
        }
        if (!st)
            return fail(QString::fromStdString(st.message()));
    }
    return 0;
}

int check(const QString& path, const QByteArray& bytes) {
    // Reads list after list onto surfaces of its own, as the surfaces of the program do.
    QWidget owner;
    ElementListReader reader(bytes);
    LayoutReadNotes notes;
    int elements = 0, lists = 0;
    while (!reader.atEnd()) {
        ++lists;
        if (holdsValues(bytes, reader.position())) {
            LayoutValue values;
            if (engine::Status st = reader.value(values); !st || values.type != ValueType::List)
                return fail(path + QStringLiteral(": ") + QString::fromLatin1(kInvalidStreamFormat));
            continue;
        }
        auto* surface = new TGDataPanel(&owner);
        QList<TGGraphicControl*> read;
        const engine::Status st = TGLabelObjectFiler(&owner).ReadElementList(reader, *surface, &notes, &read);
        elements += int(read.size());
        if (!st)
            return fail(path + QStringLiteral(": ") + QString::fromStdString(st.message()));
    }
    if (lists == 0)
        return fail(path + QStringLiteral(": ") + QString::fromLatin1(kInvalidStreamFormat));
    print(QStringLiteral("%1: %2 element%3 in %4 list%5")
              .arg(path)
              .arg(elements)
              .arg(elements == 1 ? "" : "s")
              .arg(lists)
              .arg(lists == 1 ? "" : "s"));
    if (!notes.empty()) {
        std::fprintf(stderr, "qorvel-layout: %s\n", notes.message().toLocal8Bit().constData());
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::strcmp(argv[1], "--help") == 0) {
        std::fputs(kUsage, argc < 3 ? stderr : stdout);
        return argc < 3 ? 1 : 0;
    }
    // Elements are widgets; they need an application but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RegisterEveryElementClass();

    const QString command = QString::fromLocal8Bit(argv[1]), path = QString::fromLocal8Bit(argv[2]);
    engine::Result<std::optional<QByteArray>> bytes = readLayoutFile(path);
    if (!bytes)
        return fail(QString::fromStdString(bytes.message()));
    if (!*bytes)
        return fail(path + QStringLiteral(": no such file"));
    if (command == QLatin1String("dump"))
        return dump(**bytes);
    if (command == QLatin1String("check"))
        return check(path, **bytes);
    return fail(QStringLiteral("unknown command ") + command);
}
