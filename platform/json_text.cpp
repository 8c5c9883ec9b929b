#include "platform/json_text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::jsontext {

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

// Thrown by the parser's callback to stop at the first value nested too deep.
struct TooDeep {};

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& file, std::string& out, std::string& error, size_t maxBytes) {
    out.clear();
    // Non-blocking, so that opening a FIFO returns at once; fstat then refuses it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR) {
            struct stat ls {};
            if (e == ENOENT && ::lstat(file.c_str(), &ls) == 0 && S_ISLNK(ls.st_mode)) {
                error = "a link to nothing";
                return FileRead::Refused;
            }
            error = "file not found";
            return FileRead::Missing;
        }
        error = std::string("cannot be read: ") + std::strerror(e);
        return FileRead::Refused;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return FileRead::Refused;
    }
    if (S_ISDIR(st.st_mode)) {
        error = "a folder, not a file";
        return FileRead::Refused;
    }
    if (!S_ISREG(st.st_mode)) {
        error = std::string("not a regular file (") + kindOf(st.st_mode) + ")";
        return FileRead::Refused;
    }
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error = tooLarge;
        return FileRead::Refused;
    }
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::string("cannot be read: ") + std::strerror(errno);
            out.clear();
            return FileRead::Refused;
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the same cap.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            error = tooLarge;
            out.clear();
            return FileRead::Refused;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    return FileRead::Ok;
}

bool ReadFile(const std::filesystem::path& file, std::string& out, std::string& error, size_t maxBytes) {
    return ReadRegularFile(file, out, error, maxBytes) == FileRead::Ok;
}

bool Parse(std::string_view text, nlohmann::json& out, std::string& error, int maxDepth) {
    out = nullptr;
    try {
        // The callback sees the depth of every value; the parser keeps its own stack, and the
        // first value past the limit stops it, before any recursive reader sees the tree.
        nlohmann::json j = nlohmann::json::parse(text, [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > maxDepth) throw TooDeep{};
            return true;
        });
        out = std::move(j);
        return true;
    } catch (const TooDeep&) {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return false;
    } catch (const nlohmann::json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 5: ..." -> "line 1, column 5: ..."
        std::string what = e.what();
        if (auto at = what.find(" at line "); at != std::string::npos) what = what.substr(at + 4);
        else if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
        error = what;
        return false;
    }
}

bool ParseFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error, int maxDepth) {
    std::string text;
    if (!ReadFile(file, text, error)) return false;
    return Parse(text, out, error, maxDepth);
}

namespace {

// Appends at most budget characters of v; containers only down to depth levels.
void excerptInto(const nlohmann::json& v, int depth, std::string& out, size_t limit) {
    if (out.size() > limit) return;
    if (v.is_array() || v.is_object()) {
        const bool isArray = v.is_array();
        if (v.empty()) {
            out += isArray ? "[]" : "{}";
            return;
        }
        if (depth <= 0) {
            out += isArray ? "[...]" : "{...}";
            return;
        }
        out += isArray ? '[' : '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (out.size() > limit) break;
            if (!first) out += ", ";
            first = false;
            if (!isArray) out += nlohmann::json(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + ": ";
            excerptInto(it.value(), depth - 1, out, limit);
        }
        out += isArray ? ']' : '}';
        return;
    }
    std::string text = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > limit + 1) text.resize(limit + 1);
    out += text;
}

}  // namespace

std::string Excerpt(const nlohmann::json& value, size_t maxChars) {
    std::string out;
    excerptInto(value, 3, out, maxChars);
    if (out.size() > maxChars) {
        out.resize(maxChars);
        out += "...";
    }
    return out;
}

}  // namespace engine::jsontext
