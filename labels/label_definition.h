#pragma once

#include <QString>

namespace qorvel {
class Dataset;
}

namespace qorvel::labels {

// One label definition as the set-up window holds it while it is edited or printed:
// the sheet's geometry (every length in inches), where it came from, and the name of
// its layout file in sysdata/.
struct LabelDefinition {
    QString description;  // at most kDescriptionLength characters
    QString printer = QStringLiteral("LJ");
    float labelHeight = 1.0f, labelWidth = 2.625f;
    int across = 3, down = 10;
    float topMargin = 0.5f, leftMargin = 0.188f;
    float horizontalPitch = 2.75f, verticalPitch = 1.0f;
    float sheetWidth = 8.5f, sheetHeight = 11.0f;  // as the labels are laid out
    QString paperCode = QStringLiteral("LTR");
    QString templateDescription = QStringLiteral("Avery 5160  Address");
    QString manufacturer = QStringLiteral("AVERY");
    QString productType = QStringLiteral("ADDRESS/SHIPPING LABELS");
    QString shape = QStringLiteral("RR");
    double midExtraX = 0, midExtraY = 0;  // extra gaps from the middle column / row on
    QString art;
    QString layoutFile;  // "BIN00001.L", no folder

    static constexpr int kDescriptionLength = 50;

    // A new definition (the New command).
    static LabelDefinition newDefinition();
    // What an empty definition table shows.
    static LabelDefinition emptyTableDefault();

    // Landscape sheets print in landscape orientation.
    bool landscape() const;
    // The paper as it is loaded in the printer, inches, each rounded to two decimals.
    double expectedPaperWidth() const;
    double expectedPaperHeight() const;
    // The classic paper code the canvas is asked for: 1 Letter, 9 A4, 11 A5, 0 a size
    // of its own.
    int canvasPaperCode() const;
    // "Sheet Name" of the list: the template's description, or "[User Defined]".
    QString sheetName() const;
    // Geometry typed by hand: no template, no maker, no gaps, no art.
    void makeUserDefined();
};

// Reads the current record of the definition table (LABEL.DBF) into a definition.
LabelDefinition ReadLabelSetup(const Dataset& table);
// The sheet's fields LABEL.DBF and the catalogue share (geometry, paper, printer,
// maker, product type, shape, middle gaps, art) from the current record.
void readSheetFields(const Dataset& table, LabelDefinition& definition);
// Stores a definition into the current record; the caller puts the table into edit
// or insert state and posts. False (the table's lastError()) when a value is refused.
bool WriteLabelSetup(const LabelDefinition& definition, Dataset& table);

}  // namespace qorvel::labels
