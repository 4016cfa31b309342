#pragma once

#include <QString>
#include <optional>

namespace qorvel::labels {

struct LabelDefinition;

// The values the geometry editor shows and takes back: the ten lengths and counts of
// a sheet (inches), its paper code and the label's shape code.
struct LabelGeometry {
    double labelHeight = 1, labelWidth = 2.625;
    double horizontalPitch = 2.75, verticalPitch = 1;
    int across = 3, down = 10;
    double leftMargin = 0.188, topMargin = 0.5;
    double sheetWidth = 8.5, sheetHeight = 11;
    QString paperCode = QStringLiteral("LTR");
    QString shape = QStringLiteral("RR");

    static constexpr int kMaxAcross = 10;
    static constexpr int kMaxDown = 30;

    static LabelGeometry of(const LabelDefinition& definition);
    // Puts the geometry into a definition and marks it user-defined.
    void applyTo(LabelDefinition& definition) const;
    // Every length rounded to three decimals of an inch.
    void roundToThousandths();
    // The first rule the values break, as the user is told it; nullopt when they
    // make a sheet.
    std::optional<QString> problem() const;
};

// Lengths in the editor's two units.
double millimetresToInches(double mm);
double inchesToMillimetres(double inches);

// The label shape codes and the editor's names for them, in list order.
struct ShapeChoice {
    const char* entry;  // "Rectangular with Rounded Edges"
    const char* code;   // "RR"
};
inline constexpr ShapeChoice kShapeChoices[] = {
    {"Rectangular with Rounded Edges", "RR"},
    {"Rectangular", "SR"},
    {"Round", "EL"},
};

}  // namespace qorvel::labels
