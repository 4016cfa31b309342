#pragma once

#include <QString>
#include <array>

namespace qorvel::labels {

// A paper size of a label sheet: the geometry editor's list entry, the code stored in
// a definition, and the sheet it sets (inches; the user-defined entries set none).
struct SheetPaper {
    const char* entry;  // "Letter (8.5 x 11\")"
    const char* code;   // "LTR"
    double width, height;
    bool userDefined;
};

// In the order the geometry editor lists them.
extern const std::array<SheetPaper, 7> kSheetPapers;

// The entry with this code (letter case ignored); nullptr when there is none.
const SheetPaper* sheetPaperByCode(const QString& code);
// Codes ending in "L" ("LTRL", "A4L", "USERL") are sheets laid out in landscape.
bool isLandscapeCode(const QString& code);

}  // namespace qorvel::labels
