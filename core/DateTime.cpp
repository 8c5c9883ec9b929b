/*
 * Builds date-times from the system clock or a local time point, and converts them to fixed-width
 * text and back. Parse checks the layout first, then each number's range, and last the day against
 * its month.
 */
#include "core/DateTime.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

DateTime DateTime::Now() {
    std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

DateTime DateTime::FromLocal(std::chrono::local_time<std::chrono::system_clock::duration> t) {
    using namespace std::chrono;
    // floor rounds toward the past, so half a second before 1970 gives 1969-12-31 23:59:59.
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> hms{floor<seconds>(t - day)};
    return DateTime{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                    static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(hms.hours().count()),
                    static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count())};
}

std::string DateTime::ToString() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

namespace {

bool readNumber(std::string_view s, size_t at, size_t len, int lo, int hi, int& out) {
    if (at + len > s.size()) return false;
    const char* b = s.data() + at;
    // from_chars may stop early: "1x" reads as 1 with p short of the end, which the end test
    // refuses.
    auto [p, ec] = std::from_chars(b, b + len, out);
    return ec == std::errc() && p == b + len && out >= lo && out <= hi;
}

// The month must already be 1 to 12, as it indexes the table.
int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

std::optional<DateTime> DateTime::Parse(std::string_view s) {
    // The length is tested first, so the fixed indexes stay inside the text.
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    DateTime d;
    if (!readNumber(s, 0, 4, 1, 9999, d.year) || !readNumber(s, 5, 2, 1, 12, d.month) ||
        !readNumber(s, 8, 2, 1, 31, d.day) || !readNumber(s, 11, 2, 0, 23, d.hour) ||
        !readNumber(s, 14, 2, 0, 59, d.minute) || !readNumber(s, 17, 2, 0, 59, d.second))
        return std::nullopt;
    // 2023-02-29 passes the 1 to 31 range and is refused here.
    if (d.day > daysInMonth(d.year, d.month)) return std::nullopt;
    return d;
}
