#include "reports/zip_counts.h"

#include "data/dataset.h"
#include "engine/codepage.h"

#include <QLocale>
#include <algorithm>
#include <vector>

namespace qorvel::reports {

namespace {

constexpr size_t kCodeLength = 5;

// Big-endian, so that keys sort as their bytes do, a shorter code before its longer
// namesakes.
uint64_t keyOf(std::string_view code) {
    uint64_t key = 0;
    for (size_t i = 0; i < kCodeLength; ++i) {
        const unsigned char c = i < code.size() ? engine::cp1252::upper(static_cast<unsigned char>(code[i])) : 0;
        key = key << 8 | c;
    }
    return key << 8 | code.size();
}

QString textOf(std::string_view code) { return QString::fromStdString(engine::cp1252::toUtf8(code)); }

}  // namespace

std::string_view zipCodeOf(std::string_view storedZip) {
    // Blanks are cut after the first five characters too: "SW1A 1AA" and a plain "SW1A"
    // are one code, not two lines that read alike.
    std::string_view code = storedZip.substr(0, std::min(storedZip.size(), kCodeLength));
    while (!code.empty() && (code.back() == ' ' || code.back() == '\0'))
        code.remove_suffix(1);
    return code;
}

bool isValidZipCode(std::string_view code) {
    return code.size() == kCodeLength && code >= "00000" && code <= "99999-999" && code[0] >= '0' && code[0] <= '9';
}

QString zipCountLine(const QString& code, int count) {
    QLocale locale;
    // Thousands are always separated, also where the locale leaves it out by default.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return code.left(10).leftJustified(10, QLatin1Char(' ')) + locale.toString(count);
}

void ZipTallies::add(std::string_view code) {
    if (code.empty()) {
        ++blank_.count;
        return;
    }
    Entry& e = tallies_[keyOf(code)];
    if (e.tally.count == 0)
        e.shown.assign(code);
    ++e.tally.count;
}

QStringList ZipTallies::lines() const {
    std::vector<std::pair<uint64_t, const Entry*>> sorted;
    sorted.reserve(tallies_.size());
    for (const auto& [key, entry] : tallies_)
        sorted.emplace_back(key, &entry);
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList valid, other;
    for (const auto& [key, entry] : sorted)
        (isValidZipCode(entry->shown) ? valid : other) << zipCountLine(textOf(entry->shown), entry->tally.count);
    QStringList out = valid;
    out << QString() << QString() << other;
    if (blank_.count > 0)
        out << zipCountLine(QStringLiteral("BLANK"), blank_.count);
    return out;
}

Result<ZipCounts> countZipCodes(Dataset& table, const ZipCountProgress& progress) {
    engine::Table* t = table.table();
    if (!t)
        return Status::Error(QStringLiteral("No address table is open."));
    const int zip = t->fieldIndex("ZIP");
    if (zip < 0)
        return Status::Error(QStringLiteral("%1 has no ZIP field to count.").arg(table.fileName()));

    const int savedOrder = t->order();
    const uint32_t savedRecord = table.recNo();
    // Record order reads the file front to back, the fastest way through it.
    if (!table.setOrder(0))
        return Status::Error(table.lastError());
    t->setTurboRead(true);
    struct PutBack {
        Dataset& table;
        int order;
        uint32_t record;
        ~PutBack() {
            if (engine::Table* t = table.table())
                t->setTurboRead(false);
            table.setOrder(order);
            if (record == 0 || !table.goToRecord(record))
                table.first();
        }
    } putBack{table, savedOrder, savedRecord};

    ZipCounts counts;
    engine::Status moved = t->goTop();
    while (moved && !t->eof()) {
        counts.tallies.add(zipCodeOf(t->rawField(zip)));
        ++counts.records;
        if (counts.records % 100 == 0 && progress && !progress(t->recNo(), counts.records))
            return Status::Cancelled();
        moved = t->skip(1);
    }
    if (!moved)
        return Status::Error(QStringLiteral("The ZIP codes of %1 could not all be read: %2")
                                 .arg(table.fileName(), QString::fromStdString(moved.message())));
    return counts;
}

}  // namespace qorvel::reports
