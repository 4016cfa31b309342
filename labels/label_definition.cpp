#include "label_definition.h"

#include "data/dataset.h"
#include "labels/paper_codes.h"

#include <cmath>

namespace qorvel::labels {

namespace {

// Two decimals, half to even as every rounding of the sheet's sizes.
double twoDecimals(double v) { return std::nearbyint(v * 100) / 100; }

QString threeDecimals(double v) { return QString::number(v, 'f', 3); }

}  // namespace

LabelDefinition LabelDefinition::newDefinition() { return LabelDefinition{}; }

LabelDefinition LabelDefinition::emptyTableDefault() {
    LabelDefinition d;
    d.description = QStringLiteral("Default Label Setup");
    d.productType = QStringLiteral("ADDRESS LABELS");
    return d;
}

bool LabelDefinition::landscape() const { return isLandscapeCode(paperCode); }

double LabelDefinition::expectedPaperWidth() const {
    return twoDecimals(landscape() ? sheetHeight : sheetWidth);
}

double LabelDefinition::expectedPaperHeight() const {
    return twoDecimals(landscape() ? sheetWidth : sheetHeight);
}

int LabelDefinition::canvasPaperCode() const {
    const QString c = paperCode.trimmed().toUpper();
    if (c == QLatin1String("LTR") || c == QLatin1String("LTRL"))
        return 1;
    if (c == QLatin1String("A4") || c == QLatin1String("A4L"))
        return 9;
    if (c == QLatin1String("A5"))
        return 11;
    return 0;
}

QString LabelDefinition::sheetName() const {
    return templateDescription.trimmed().isEmpty() ? QStringLiteral("[User Defined]") : templateDescription;
}

void LabelDefinition::makeUserDefined() {
    manufacturer = QStringLiteral("USER");
    templateDescription.clear();
    printer.clear();
    productType.clear();
    midExtraX = midExtraY = 0;
    art.clear();
}

void readSheetFields(const Dataset& t, LabelDefinition& d) {
    auto number = [&t](const char* field) { return t.text(QLatin1String(field)).trimmed().toDouble(); };
    auto text = [&t](const char* field) { return t.text(QLatin1String(field)); };
    d.printer = text("PRINTER");
    d.labelHeight = float(number("LBLHEIGHT"));
    d.labelWidth = float(number("LBLWIDTH"));
    d.across = int(number("NBRACROSS"));
    d.down = int(number("NBRDOWN"));
    d.topMargin = float(number("TOPMARG"));
    d.leftMargin = float(number("LEFTMARG"));
    d.horizontalPitch = float(number("HORIZPITCH"));
    d.verticalPitch = float(number("VERTPITCH"));
    d.sheetWidth = float(number("SHEETWIDTH"));
    d.sheetHeight = float(number("SHEETDEPTH"));
    d.paperCode = text("PAPERSIZE");
    d.shape = text("LBLSHAPE");
    d.manufacturer = text("MANUFAC");
    d.productType = text("PRODTYPE");
    d.midExtraX = number("MIDEXTRAX");
    d.midExtraY = number("MIDEXTRAY");
    d.art = text("ART");
}

LabelDefinition ReadLabelSetup(const Dataset& t) {
    LabelDefinition d;
    d.description = t.text(QStringLiteral("DESCRIPT")).left(LabelDefinition::kDescriptionLength);
    readSheetFields(t, d);
    d.templateDescription = t.text(QStringLiteral("TPLDESCRIP"));
    d.layoutFile = t.text(QStringLiteral("BINARY")).trimmed();
    return d;
}

bool WriteLabelSetup(const LabelDefinition& d, Dataset& t) {
    auto text = [&t](const char* field, const QString& v) { return t.setText(QLatin1String(field), v); };
    auto length = [&](const char* field, double v) { return text(field, threeDecimals(v)); };
    auto count = [&](const char* field, int v) { return text(field, QString::number(v)); };
    return text("DESCRIPT", d.description.left(LabelDefinition::kDescriptionLength)) && text("PRINTER", d.printer) &&
           length("LBLHEIGHT", d.labelHeight) && length("LBLWIDTH", d.labelWidth) && count("NBRACROSS", d.across) &&
           count("NBRDOWN", d.down) && length("TOPMARG", d.topMargin) && length("LEFTMARG", d.leftMargin) &&
           length("HORIZPITCH", d.horizontalPitch) && length("VERTPITCH", d.verticalPitch) &&
           length("SHEETWIDTH", d.sheetWidth) && length("SHEETDEPTH", d.sheetHeight) &&
           text("PAPERSIZE", d.paperCode) && text("LBLSHAPE", d.shape) &&
           text("TPLDESCRIP", d.templateDescription) && text("MANUFAC", d.manufacturer) &&
           text("PRODTYPE", d.productType) && length("MIDEXTRAX", d.midExtraX) && length("MIDEXTRAY", d.midExtraY) &&
           text("ART", d.art) && text("BINARY", d.layoutFile);
}

}  // namespace qorvel::labels
