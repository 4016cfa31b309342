#include "presort.h"

#include "data/dataset.h"
#include "engine/codepage.h"
#include "labels/adc_table.h"
#include "labels/presort_file.h"

#include <algorithm>
#include <vector>

namespace qorvel::labels {

namespace {

using Entry = std::pair<std::string, int>;

QString text(std::string_view bytes) { return QString::fromStdString(engine::cp1252::toUtf8(bytes)); }

QString header(const char* kind, std::string_view what) { return QLatin1String(kind) + text(what); }

}  // namespace

std::string_view ZipTally::keyOf(std::string_view zipField) {
    std::string_view key = zipField.substr(0, 5);
    while (!key.empty() && key.back() == ' ')
        key.remove_suffix(1);
    return key;
}

bool ZipTally::takesPart(std::string_view key) {
    return !key.empty() && key.front() >= '0' && key.front() <= '9' && key >= "00000" && key <= "99999-999";
}

bool ZipTally::add(std::string_view zipField) {
    ++records_;
    const std::string_view key = keyOf(zipField);
    if (!takesPart(key))
        return false;
    ++counted_;
    auto& list = lists_[size_t(key.front() - '0')];
    const auto [at, added] = list.try_emplace(std::string(key), 1);
    if (!added)
        ++at->second;
    return true;
}

QStringList ZipTally::packageLines() const {
    QStringList out, threeDigit;
    std::vector<Entry> remainder;
    for (const auto& list : lists_) {
        std::vector<Entry> entries(list.begin(), list.end());
        std::sort(entries.begin(), entries.end());
        // 5-digit packages: one key with enough pieces.
        std::vector<Entry> left;
        for (const Entry& e : entries) {
            if (e.second > 9)
                out << header("** 5-digit ", e.first) << text(e.first);
            else
                left.push_back(e);
        }
        // 3-digit packages: what is left under one prefix, when it is enough.
        for (size_t from = 0; from < left.size();) {
            const std::string_view prefix = std::string_view(left[from].first).substr(0, 3);
            size_t to = from;
            int pieces = 0;
            while (to < left.size() && std::string_view(left[to].first).substr(0, 3) == prefix)
                pieces += left[to++].second;
            if (pieces > 9) {
                threeDigit << header("** 3-digit ", prefix);
                for (size_t i = from; i < to; ++i)
                    threeDigit << text(left[i].first);
            } else {
                remainder.insert(remainder.end(), left.begin() + long(from), left.begin() + long(to));
            }
            from = to;
        }
    }
    // Area distribution centres, in the table's order; each takes its keys in order.
    std::array<QStringList, std::tuple_size_v<decltype(kAdcTable)>> adc;
    QStringList unknown;
    for (const Entry& e : remainder) {
        const int centre = adcIndexOf(e.first);
        (centre < 0 ? unknown : adc[size_t(centre)]) << text(e.first);
    }
    out << threeDigit;
    for (size_t i = 0; i < adc.size(); ++i) {
        if (!adc[i].isEmpty())
            out << QLatin1String("** ADC ") + QLatin1String(kAdcTable[i].name) << adc[i];
    }
    if (!unknown.isEmpty())
        out << QStringLiteral("** Unknown") << unknown;
    return out;
}

TallyRead readZipTally(Dataset& table, ZipTally& tally, const std::function<bool(uint32_t recno)>& progress,
                       QString* error) {
    auto failed = [error](const engine::Status& st) {
        if (error)
            *error = QString::fromStdString(st.message());
        return TallyRead::Failed;
    };
    // Straight through the records as stored: no index to walk, and no record made
    // current for the controls bound to the table.
    table.setOrder(0);
    engine::Table* t = table.table();
    const DatasetField* zip = table.field(QStringLiteral("ZIP"));
    if (!t || !zip)
        return failed(engine::Status::Error("The address table has no ZIP field"));
    TallyRead outcome = TallyRead::Done;
    if (engine::Status st = t->goTop(); !st) {
        outcome = failed(st);
    } else {
        for (int visited = 1; !t->eof(); ++visited) {
            tally.add(t->rawField(zip->engineIndex));
            if (progress && visited % 100 == 0 && !progress(t->recNo())) {
                outcome = TallyRead::Stopped;
                break;
            }
            if (engine::Status moved = t->skip(1); !moved) {
                outcome = failed(moved);
                break;
            }
        }
    }
    table.refresh();
    return outcome;
}

std::optional<PresortSummary> presortToFile(Dataset& table, const QString& path,
                                            const std::function<bool(uint32_t recno)>& progress,
                                            const std::function<void()>& sorting, QString* error) {
    ZipTally tally;
    if (readZipTally(table, tally, progress, error) != TallyRead::Done)
        return std::nullopt;
    if (sorting)
        sorting();
    if (Status st = writePresortFile(path, tally.packageLines()); !st) {
        if (error)
            *error = st.message();
        return std::nullopt;
    }
    return PresortSummary{tally.records(), tally.leftOut()};
}

}  // namespace qorvel::labels
