#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace qorvel {
class Dataset;
}

namespace qorvel::labels {

struct LabelDefinition;

// The read-only catalogue of commercial label stock (LBLTPL.DBF) and the choices the
// template picker offers over it.

// A maker's stock for one kind of printer.
struct MakerChoice {
    const char* entry;         // "Avery Laserjet"
    const char* manufacturer;  // "AVERY"
    const char* printer;       // "LJ"
};
extern const std::array<MakerChoice, 6> kMakerChoices;

// The product types in list order; the last, "All", selects none.
extern const std::array<const char*, 7> kProductTypes;
inline constexpr int kAllProductTypes = 6;

// What the picker selects when it opens for a definition: its maker and product
// type (Avery Laserjet and address labels for a user-defined sheet).
struct TemplateChoice {
    int maker = 0;
    int productType = 0;
    bool europeanOnly = false;
};
TemplateChoice initialTemplateChoice(const LabelDefinition& definition);

// The catalogue's condition for a choice: maker, printer, product type (unless All)
// and, for European sizes only, A4 or A5 paper.
QString templateQuery(const TemplateChoice& choice);

// Takes the current template record's geometry and texts into a definition (the
// template's description becomes the definition's template description).
void takeTemplate(LabelDefinition& definition, const Dataset& templates);

// The catalogue entries whose description starts with `text`, letter case and
// repeated blanks ignored ("avery 5163" finds "Avery 5163  Shipping"), in the
// catalogue's order. The table's condition is left as it was.
QStringList templatesStartingWith(Dataset& templates, const QString& text);
// The same comparison for one description.
bool descriptionStartsWith(const QString& description, const QString& text);

}  // namespace qorvel::labels
