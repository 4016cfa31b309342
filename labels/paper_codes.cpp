#include "paper_codes.h"

namespace qorvel::labels {

const std::array<SheetPaper, 7> kSheetPapers = {{
    {"Letter (8.5 x 11\")", "LTR", 8.5, 11, false},
    {"Letter Landscape (11 x 8.5\")", "LTRL", 11, 8.5, false},
    {"A4 (210 x 297mm)", "A4", 8.27, 11.69, false},
    {"A4 Landscape ( 297 x 210mm)", "A4L", 11.69, 8.27, false},
    {"A5 (148 x 210mm)", "A5", 5.82, 8.27, false},
    {"Other Portrait (User Defined)", "USERP", 0, 0, true},
    {"Other Landscape (User Defined)", "USERL", 0, 0, true},
}};

const SheetPaper* sheetPaperByCode(const QString& code) {
    const QString wanted = code.trimmed();
    for (const SheetPaper& p : kSheetPapers)
        if (wanted.compare(QLatin1String(p.code), Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

bool isLandscapeCode(const QString& code) {
    const QString c = code.trimmed().toUpper();
    return c == QLatin1String("LTRL") || c == QLatin1String("A4L") || c == QLatin1String("USERL");
}

}  // namespace qorvel::labels
