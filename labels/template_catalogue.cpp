#include "template_catalogue.h"

#include "data/dataset.h"
#include "labels/label_definition.h"

#include <QRegularExpression>

namespace qorvel::labels {

const std::array<MakerChoice, 6> kMakerChoices = {{
    {"Avery Laserjet", "AVERY", "LJ"},
    {"Avery Inkjet", "AVERY", "IJ"},
    {"Avery Dot Matrix", "AVERY", "DM"},
    {"Costar LabelPrinter", "COSTAR", "LP"},
    {"Herma Laserjet", "HERMA", "LJ"},
    {"Zweckform Laserjet", "ZWECKFORM", "LJ"},
}};

const std::array<const char*, 7> kProductTypes = {
    "Address/Shipping Labels", "Card Products", "Diskette Labels", "File Folder Labels",
    "Index Products",          "Miscellaneous", "All",
};

TemplateChoice initialTemplateChoice(const LabelDefinition& d) {
    TemplateChoice choice;
    const QString maker = d.manufacturer.trimmed().toUpper();
    if (maker == QLatin1String("USER"))
        return choice;
    const QString printer = d.printer.trimmed().toUpper();
    for (size_t i = 0; i < kMakerChoices.size(); ++i) {
        // Costar stock is one kind of printer's; the others go by maker and printer.
        if (maker == QLatin1String(kMakerChoices[i].manufacturer) &&
            (maker == QLatin1String("COSTAR") || printer == QLatin1String(kMakerChoices[i].printer))) {
            choice.maker = int(i);
            break;
        }
    }
    choice.productType = kAllProductTypes;
    for (int i = 0; i < kAllProductTypes; ++i)
        if (QString::fromLatin1(kProductTypes[size_t(i)]).toUpper() == d.productType.trimmed().toUpper())
            choice.productType = i;
    return choice;
}

QString templateQuery(const TemplateChoice& choice) {
    const MakerChoice& maker = kMakerChoices[size_t(std::clamp(choice.maker, 0, int(kMakerChoices.size()) - 1))];
    QStringList parts;
    parts << QStringLiteral(" UPPER(manufac)=\"%1\" ").arg(QLatin1String(maker.manufacturer))
          << QStringLiteral(" UPPER(printer)=\"%1\" ").arg(QLatin1String(maker.printer));
    if (choice.productType >= 0 && choice.productType < kAllProductTypes)
        parts << QStringLiteral(" UPPER(PRODTYPE)=\"%1\" ")
                     .arg(QString::fromLatin1(kProductTypes[size_t(choice.productType)]).toUpper());
    if (choice.europeanOnly)
        parts << QStringLiteral(" (\"A4\"$UPPER(PAPERSIZE) OR \"A5\"$UPPER(PAPERSIZE))");
    return parts.join(QStringLiteral(" and "));
}

void takeTemplate(LabelDefinition& d, const Dataset& t) {
    readSheetFields(t, d);
    d.templateDescription = t.text(QStringLiteral("DESCRIPT"));
}

namespace {
QString folded(const QString& s) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return s.simplified().toUpper().replace(blanks, QStringLiteral(" "));
}
}  // namespace

bool descriptionStartsWith(const QString& description, const QString& text) {
    return folded(description).startsWith(folded(text));
}

QStringList templatesStartingWith(Dataset& templates, const QString& text) {
    QStringList found;
    engine::Table* t = templates.table();
    const DatasetField* descript = templates.field(QStringLiteral("DESCRIPT"));
    if (!t || !descript || folded(text).isEmpty())
        return found;
    for (uint32_t recno = 1; recno <= t->recordCount(); ++recno) {
        if (t->deletedAt(recno))
            continue;
        const QString description = QString::fromStdString(t->stringAt(recno, descript->engineIndex));
        if (descriptionStartsWith(description, text))
            found << description;
    }
    return found;
}

}  // namespace qorvel::labels
