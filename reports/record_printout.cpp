#include "reports/record_printout.h"

#include "data/dataset.h"
#include "data/record_scope.h"
#include "data/stored_date.h"
#include "layout/word_wrap.h"
#include "print/base_report.h"

#include <stdexcept>

namespace qorvel::reports {

using print::TBaseReport;

namespace {

constexpr int kStopMargin = 2;  // hundredths of an inch between a cell's edge and its text

// The memo's lines as a word-wrapping edit box of that width shows them; a memo of one
// blank line has none, and a final line break adds none.
QStringList memoLines(const QString& memo, double width, const TBaseReport& r) {
    QStringList lines = layout::splitLines(memo);
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() == 1 && lines.first().trimmed().isEmpty())
        return {};
    return layout::wrapLines(lines, width, [&r](const QString& text) { return r.TextWidth(text); });
}

}  // namespace

const std::array<PrintoutField, kPrintoutFields>& printoutFields() {
    static const std::array<PrintoutField, kPrintoutFields> fields = {{
        {"Prefix", "Prefix", "PREFIX"},
        {"Last", "Last", "LNAME"},
        {"First", "First", "FNAME"},
        {"Middle", "Middle", "MIDDLE"},
        {"Title", "Title", "TITLE"},
        {"Organization", "Organization", "ORG"},
        {"Address 1", "Address 1", "STREET"},
        {"Address 2", "Address 2", "STREET2"},
        {"City", "City", "CITY"},
        {"State/Province", "State", "STATE"},
        {"Zip/Postal Code", "Zip/Postal", "ZIP"},
        {"Country", "Country", "COUNTRY"},
        {"Phone 1", "Phone 1", "PHONE"},
        {"Phone 2", "Phone 2", "PHONE2"},
        {"Fax", "Fax", "FAX"},
        {"E-mail", "E-Mail", "EMAIL"},
        {"Comment 1", "Comment 1", "USER1"},
        {"Comment 2", "Comment 2", "USER2"},
        {"Codes", "Codes", "CODES"},
        {"Date", "Date", "DATE"},
        {"Memo", "Memo", "MEMO"},
    }};
    return fields;
}

Result<PrintoutChoices> parsePrintoutChoices(const QString& names) {
    PrintoutChoices choices;
    for (const QString& part : names.split(QLatin1Char(','))) {
        const QString name = part.trimmed();
        if (name.isEmpty())
            continue;
        int found = -1;
        for (int i = 0; i < kPrintoutFields; ++i) {
            if (name.compare(QLatin1String(printoutFields()[size_t(i)].choice), Qt::CaseInsensitive) == 0)
                found = i;
        }
        if (found < 0) {
            QStringList known;
            for (const PrintoutField& f : printoutFields())
                known << QLatin1String(f.choice);
            return Status::Error(QStringLiteral("There is no field \"%1\" to print. The fields are: %2")
                                     .arg(name, known.join(QStringLiteral(", "))));
        }
        choices.set(size_t(found));
    }
    return choices;
}

RecordPrintoutJob::RecordPrintoutJob(Dataset& table, PrintoutChoices choices) : table_(table), choices_(choices) {}

RecordPrintoutJob::RecordPrintoutJob(Dataset& table, PrintoutChoices choices, ScopeWalk& walk)
    : table_(table), choices_(choices), walk_(&walk) {}

void RecordPrintoutJob::beforePrint(TBaseReport& r) {
    r.UnitsFactor = 1.0;
    r.MarginLeft = r.MarginRight = r.MarginTop = r.MarginBottom = 0.5;
    r.LineHeightMethod_ = TBaseReport::LineHeightMethod::Font;
    r.StatusFormat = QStringLiteral("Printing Page %p\r%0\r%1");
    r.StatusText.clear();
}

void RecordPrintoutJob::print(TBaseReport& r, print::JobControl& control) {
    printed_ = 0;
    if (!walk_) {
        PrintTheReport(r);
        printed_ = 1;
        return;
    }
    for (; walk_->onRecord(); walk_->next()) {
        if (printed_ > 0)
            r.NewPage();
        PrintTheReport(r);
        ++printed_;
        if (!control.carryOn())
            return;
    }
}

void RecordPrintoutJob::PrintTheReport(TBaseReport& r) {
    r.SetFont(QStringLiteral("Times"), 10);
    r.MarginLeft = r.MarginRight = r.MarginTop = r.MarginBottom = 1.0;
    r.ResetSection();
    r.ClearTabs();
    r.SetTab(r.MarginLeft, TBaseReport::Left, 1.25, kStopMargin, 0, 0);
    r.SetTab(r.MarginLeft + 1.25, TBaseReport::Left, 5.25, kStopMargin, 0, 0);
    PrintHeaderFooter(r);
    for (int i = 0; i < kMemoChoice; ++i) {
        if (!choices_.test(size_t(i)))
            continue;
        const PrintoutField& f = printoutFields()[size_t(i)];
        const QString field = QLatin1String(f.field);
        const QString value = field == QLatin1String("DATE") ? StoredDateToDisplay(table_.text(field)) : table_.text(field);
        PrintItem(r, QLatin1String(f.label), value);
    }
    r.NewLine();
    if (choices_.test(kMemoChoice))
        PrinttheMemo(r);
}

void RecordPrintoutJob::PrintHeaderFooter(TBaseReport& r) {
    r.MarginTop = 0.5;
    r.ResetSection();
    r.Home();
    r.PrintRight(QStringLiteral("Page %1").arg(r.CurrentPage()), r.SectionRight());
    r.NewLine();
    r.PrintRight(r.jobStarted().date().toString(ShortDatePattern()), r.SectionRight());
    r.MarginTop = 1.0;
    r.ResetSection();
    r.MoveTo(r.SectionLeft(), r.SectionTop());
    r.LineTo(r.SectionRight(), r.SectionTop());
    r.MoveTo(r.SectionLeft(), r.SectionBottom());
    r.LineTo(r.SectionRight(), r.SectionBottom());
    r.Home();
    r.NewLine();
}

void RecordPrintoutJob::PrintItem(TBaseReport& r, const QString& label, const QString& value) {
    r.Tab();
    r.SetFontBold(true);
    r.Print(label);
    r.Tab();
    r.SetFontBold(false);
    r.Print(value);
    r.NewLine();
}

void RecordPrintoutJob::memoStop(TBaseReport& r, int boxLines) {
    r.ClearTabs();
    r.SetTab(r.MarginLeft, TBaseReport::Left, r.SectionRight() - r.SectionLeft(), kStopMargin, boxLines, 0);
}

void RecordPrintoutJob::PrinttheMemo(TBaseReport& r) {
    QString unreadable;
    const QString memo = table_.memo(QStringLiteral("MEMO"), &unreadable);
    // Printing the record without its memo would pass for a record that has none.
    if (!unreadable.isEmpty())
        throw std::runtime_error(QStringLiteral("The memo of record %1 cannot be read: %2")
                                     .arg(table_.recNo())
                                     .arg(unreadable)
                                     .toStdString());
    r.SetFontItalic(true);
    const double width = r.PageWidth() - r.MarginLeft - r.MarginRight - 2 * kStopMargin / 100.0;
    const QStringList lines = memoLines(memo, width, r);
    if (lines.isEmpty()) {
        r.SetFontItalic(false);
        return;
    }
    r.SaveTabs();
    // A rule under a blank line sets the memo off from the fields.
    memoStop(r, TBaseReport::BoxBottom);
    r.Tab();
    r.NewLine();
    memoStop(r, 0);
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0 && r.LinesLeft() == 0) {
            r.RestoreTabs();
            r.SetFontItalic(false);
            r.NewPage();
            PrintHeaderFooter(r);
            r.SaveTabs();
            r.SetFontItalic(true);
            memoStop(r, 0);
        }
        r.Tab();
        r.PrintLn(lines[i]);
    }
    r.RestoreTabs();
    r.SetFontItalic(false);
}

}  // namespace qorvel::reports
