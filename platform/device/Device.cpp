/*
 * Answers for the device and the run: an id kept on disk, screen values, clocks and a seeded
 * random source, and it opens web pages. UniqueId works on demand: the first call reads the stored
 * id, or makes and stores a new one, and later calls return the member. OpenURL passes an address
 * through IsWebUrl before recording it or handing it to launch::StartDetached. LocalNow builds on
 * UtcNow, so a clock set by a test moves both.
 */
#include "platform/device.h"

#include <cmath>
#include <ctime>
#include <random>

#include "platform/device/launch.h"
#include "platform/log.h"
#include "platform/save_store/json_file.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr size_t kIdLength = 32;
constexpr size_t kMaxIdFileBytes = 4096;
constexpr size_t kMaxUrlLength = 2048;

bool isLowerHexId(std::string_view s) {
    if (s.size() != kIdLength) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The start of a text for a message: at most 40 characters, control characters shown as '?'.
std::string printable(std::string_view text) {
    std::string shown(text.substr(0, 40));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return "'" + shown + (text.size() > 40 ? "...'" : "'");
}

// A stored id ends with the newline UniqueId writes; left on, it would make 33 characters and fail
// the length test.
std::string trim(std::string s) {
    auto space = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    while (!s.empty() && space(s.back())) s.pop_back();
    size_t i = 0;
    while (i < s.size() && space(s[i])) ++i;
    return s.substr(i);
}

std::string newId() {
    uint64_t parts[2];
    try {
        std::random_device rd;
        // Each rd() call yields 32 bits, so two calls fill the high and the low half of a part.
        for (uint64_t& p : parts) p = (uint64_t{rd()} << 32) ^ rd();
    } catch (const std::exception&) {
        // No entropy source: mix the clocks and our address, which still differ between devices and runs.
        std::mt19937_64 g(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                          static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                          reinterpret_cast<uintptr_t>(&parts));
        for (uint64_t& p : parts) p = g();
    }
    static const char* hex = "0123456789abcdef";
    std::string id;
    // Each part gives 16 digits, highest four bits first, with leading zeros kept, so the id has
    // 32 characters whatever the values: a part of 0x1f becomes fourteen zeros and then 1f.
    for (uint64_t p : parts)
        for (int shift = 60; shift >= 0; shift -= 4) id += hex[(p >> shift) & 0xf];
    return id;
}

// The characters a URL may hold (RFC 3986): unreserved, reserved and '%'.
bool urlChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '-': case '.': case '_': case '~': case ':': case '/': case '?': case '#': case '[': case ']':
        case '@': case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',':
        case ';': case '=': case '%':
            return true;
        default:
            return false;
    }
}

// Only s is folded to lower case, so prefix must already be lower case to match.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

Device::Device(fs::path dataDir, std::optional<uint32_t> seed)
    : _dataDir(std::move(dataDir)), _random(seed ? *seed : Random::TimeSeed()) {}

const std::string& Device::UniqueId() {
    if (!_uniqueId.empty()) return _uniqueId;
    const fs::path file = _dataDir / "device-id";
    std::string text, error;
    // The id is one line; anything much longer is not an id (and is not read whole).
    jsonfile::ReadStatus st = jsonfile::ReadWhole(file, text, error, kMaxIdFileBytes);
    if (st == jsonfile::ReadStatus::Ok) {
        std::string id = trim(text);
        // Upper-case digits are accepted by folding them in memory; the file itself is not
        // rewritten.
        for (char& c : id)
            if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
        if (isLowerHexId(id)) {
            _uniqueId = id;
            return _uniqueId;
        }
        error = "'" + file.string() + "' does not hold 32 hex digits (it holds " + printable(text) + ")";
        st = jsonfile::ReadStatus::Broken;
    }
    // Setting the old file aside must come before the write below, which goes to the same path. A
    // status that is neither Ok nor Broken goes straight to a new id.
    if (st == jsonfile::ReadStatus::Broken) {
        std::string asideError;
        fs::path kept = jsonfile::KeepAside(file, asideError);
        Log::Error("device: " + error + "; " +
                   (kept.empty() ? "it could not be kept aside (" + asideError + ")"
                                 : "kept aside as '" + kept.string() + "'") +
                   "; a new device id is made");
    }
    // The member is set before the write, so a failed write still leaves one id for the whole run.
    _uniqueId = newId();
    if (!jsonfile::WriteAtomically(file, _uniqueId + "\n", error))
        Log::Error("device: cannot store the device id: " + error + "; it holds for this run only");
    return _uniqueId;
}

void Device::setScreenSize(int width, int height) {
    // One bad side refuses both, so an old width is never paired with a new height.
    if (width < 1 || height < 1) {
        Log::Warning("device: screen size " + std::to_string(width) + "x" + std::to_string(height) + " refused");
        return;
    }
    _screenWidth = width;
    _screenHeight = height;
}

void Device::setDpi(float dpi) {
    // The negated comparison also catches NaN, for which dpi > 0 is false; isfinite then stops
    // infinity.
    if (!(dpi > 0.0f) || !std::isfinite(dpi)) {
        Log::Warning("device: screen density " + std::to_string(dpi) + " refused");
        return;
    }
    _dpi = dpi;
}

void Device::Vibrate(int milliseconds) { _vibrations.push_back(milliseconds < 0 ? 0 : milliseconds); }

bool Device::IsWebUrl(std::string_view url) {
    if (url.size() > kMaxUrlLength) return false;
    size_t rest;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    for (char c : url)
        if (!urlChar(c)) return false;
    // A host must follow: something before the first '/', '?' or '#', and not only a port or user part.
    std::string_view authority = url.substr(rest);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    size_t at = authority.rfind('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    // A bracketed IPv6 host has colons of its own, so it is not cut at the first one.
    if (!host.empty() && host[0] != '[') host = host.substr(0, host.find(':'));
    return !host.empty();
}

bool Device::OpenURL(std::string_view url) {
    if (!IsWebUrl(url)) {
        Log::Error("device: refused to open " + printable(url) + ": only http and https addresses are opened");
        return false;
    }
    // Recorded before the launch, so an address whose viewer cannot start is in the list although
    // the call returns false.
    _openedUrls.emplace_back(url);
    if (_viewer.empty()) return true;
    std::vector<std::string> argv = _viewer;
    argv.emplace_back(url);
    std::string error;
    // This waits only until the program has started or failed to start, so true does not mean that
    // the page was shown.
    if (!launch::StartDetached(argv, error)) {
        Log::Error("device: cannot open '" + std::string(url) + "': " + error);
        return false;
    }
    return true;
}

Device::Clock::time_point Device::UtcNow() const { return _clock ? _clock() : Clock::now(); }

Device::LocalTime Device::LocalNow() const {
    Clock::time_point now = UtcNow();
    std::chrono::seconds offset;
    if (_utcOffset) {
        offset = *_utcOffset;
    } else {
        // The offset is looked up for this instant, so summer time counts as it applies at that
        // date. The lookup drops fractions of a second, but the sum below keeps them.
        std::time_t t = Clock::to_time_t(now);
        std::tm tm{};
        localtime_r(&t, &tm);
        offset = std::chrono::seconds(tm.tm_gmtoff);
    }
    return LocalTime(now.time_since_epoch() + offset);
}

}  // namespace engine
