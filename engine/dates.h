#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qorvel::engine {

// A calendar date as a Julian day number; 0 is the empty date. Real dates run from
// 1 January of year 1 to 31 December 9999; a day number outside that range (from a
// damaged file or date arithmetic) reads as the empty date.
struct Date {
    static constexpr int32_t kFirstDay = 1721426;  // 0001-01-01
    static constexpr int32_t kLastDay = 5373484;   // 9999-12-31

    int32_t julian = 0;

    bool empty() const { return julian < kFirstDay || julian > kLastDay; }
    // A computed day number (fractions dropped); empty outside the calendar.
    static Date fromDayNumber(double day);
    friend bool operator==(Date a, Date b) { return a.julian == b.julian; }
    friend auto operator<=>(Date a, Date b) { return a.julian <=> b.julian; }

    static Date fromYmd(int year, int month, int day);  // empty when not a real date
    void toYmd(int& year, int& month, int& day) const;  // all 0 for the empty date

    // "YYYYMMDD" as D fields and DTOS() hold it; 8 blanks for the empty date.
    std::string toDtos() const;
    // Reads "YYYYMMDD"; blanks or anything malformed give the empty date.
    static Date fromDtos(std::string_view text);
    // Reads "mm/dd/yyyy" (or "mm/dd/yy", taken in the 1900s below 50 → 2000s), any
    // non-digit separator. Malformed input gives the empty date.
    static Date fromAmerican(std::string_view text);
    static Date today();
};

}  // namespace qorvel::engine
