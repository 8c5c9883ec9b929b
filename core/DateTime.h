// A calendar date and time on the local clock, to the second. The default value is the
// minimum date-time (0001-01-01 00:00:00), which the save record reads as "not set".
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

struct DateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    static DateTime MinValue() { return {}; }
    // The local clock now (the machine's local time).
    static DateTime Now();
    // A local time point, such as the device's LocalNow(), to the second.
    static DateTime FromLocal(std::chrono::local_time<std::chrono::system_clock::duration> t);
    bool IsMinValue() const { return *this == DateTime{}; }

    // "YYYY-MM-DDTHH:MM:SS"; Parse accepts exactly that form with valid ranges.
    std::string ToString() const;
    static std::optional<DateTime> Parse(std::string_view text);

    bool operator==(const DateTime&) const = default;
};
