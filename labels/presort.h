#pragma once

#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qorvel {
class Dataset;
}

namespace qorvel::labels {

// Bulk-mail presort: the pieces of a label run counted per ZIP key and formed into
// packages in the order the postal service takes them: 5-digit packages (more than 9
// pieces of one key), then 3-digit packages (more than 9 pieces left under one
// prefix), then one package per area distribution centre, then "** Unknown".
//
// The ZIP key of a record is the first five characters of its ZIP field; a record
// takes part when its key starts with a digit and lies between "00000" and
// "99999-999" by character code. The others (no ZIP, a postal code starting with a
// letter) are counted as left out.
class ZipTally {
public:
    // Counts one record by the stored bytes of its ZIP field (Windows-1252, blank
    // padded); false when the record takes no part.
    bool add(std::string_view zipField);

    int records() const { return records_; }
    int leftOut() const { return records_ - counted_; }

    // The lines of the presort file, in print order: each package's header line
    // (holding "**") followed by its keys, every key exactly once.
    QStringList packageLines() const;

    // The key of a ZIP field's stored bytes: its first five characters without
    // trailing blanks.
    static std::string_view keyOf(std::string_view zipField);
    static bool takesPart(std::string_view key);

private:
    // One list per first digit, so a look-up searches only the keys of its digit.
    std::array<std::unordered_map<std::string, int>, 10> lists_;
    int records_ = 0, counted_ = 0;
};

// Reads the ZIP of every record the table shows (its condition in force), once and in
// record-number order, into a tally. `progress` is called after every 100 records with
// the record number reached; it returns false to stop reading. The table is left in
// record-number order.
enum class TallyRead { Done, Stopped, Failed };
TallyRead readZipTally(Dataset& table, ZipTally& tally, const std::function<bool(uint32_t recno)>& progress = {},
                       QString* error = nullptr);

// What a presort found in the records of a run.
struct PresortSummary {
    int records = 0;  // records of the scope
    int leftOut = 0;  // of these, without a ZIP key presort can use
};

// The whole presort of the table as it is restricted: the tally read (`progress` as
// for readZipTally), then, after `sorting` is called, the packages formed and written
// to the presort file. Nullopt when reading was stopped (nothing is written) or
// failed (*error says why).
std::optional<PresortSummary> presortToFile(Dataset& table, const QString& path,
                                            const std::function<bool(uint32_t recno)>& progress = {},
                                            const std::function<void()>& sorting = {}, QString* error = nullptr);

}  // namespace qorvel::labels
