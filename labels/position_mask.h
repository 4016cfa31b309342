#pragma once

#include <QString>
#include <bitset>
#include <optional>

namespace qorvel::labels {

// Which label positions of a sheet are printed on (a partly used sheet has some
// switched off); the same for every sheet of a run. The mask holds the first
// kPositions positions; a sheet with more (up to 10 × 30) always prints on the rest.
class PositionMask {
public:
    static constexpr int kPositions = 200;

    PositionMask() { bits_.set(); }

    bool selected(int position) const { return position >= kPositions || (position >= 0 && bits_.test(size_t(position))); }
    void set(int position, bool on) {
        if (position >= 0 && position < kPositions)
            bits_.set(size_t(position), on);
    }
    void toggle(int position) { set(position, !selected(position)); }
    void setAll(bool on) { on ? bits_.set() : bits_.reset(); }
    // At least one of a sheet's positions is printed on.
    bool anySelected(int positions) const;
    bool operator==(const PositionMask&) const = default;

    // The mask of a list of positions to switch off, numbered from 1 row by row as
    // the user counts them ("1,2,3", blanks allowed); an error text names what is
    // wrong (not a number, or not a position of a sheet of `positions` labels).
    static std::optional<PositionMask> skipping(const QString& list, int positions, QString* error);

private:
    std::bitset<kPositions> bits_;
};

}  // namespace qorvel::labels
