#include "platform/save_store/json_file.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/json_text.h"
#include "platform/log.h"

namespace engine::jsonfile {

namespace fs = std::filesystem;

namespace {

std::string errnoText(int e) { return std::strerror(e); }

std::string inQuotes(const fs::path& p) { return "'" + p.string() + "'"; }

// "20261226T101030Z": sorts by time and is safe in a file name.
std::string utcStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Syncs the folder so that the rename itself survives a power cut. Best effort: the data is already safe
// in the file, and some file systems refuse fsync on folders.
void syncFolder(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

// Moves (or copies) src to a free name; the rename never replaces an existing file.
fs::path asideImpl(const fs::path& src, bool copy, std::string& error) {
    const std::string base = src.string() + ".broken-" + utcStamp();
    for (int n = 1; n <= 1000; ++n) {
        fs::path dst = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
        if (copy) {
            std::error_code ec;
            if (fs::exists(fs::symlink_status(dst, ec))) continue;
            if (fs::copy_file(src, dst, fs::copy_options::none, ec)) return dst;
            if (ec == std::errc::file_exists) continue;
            error = "cannot copy " + inQuotes(src) + " to " + inQuotes(dst) + ": " + ec.message();
            return {};
        }
        if (::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0) return dst;
        int e = errno;
        if (e == EEXIST) continue;
        if (e == EINVAL || e == ENOSYS) {
            // A file system without no-replace renames: check first (the game is the only writer here).
            std::error_code ec;
            if (fs::exists(fs::symlink_status(dst, ec))) continue;
            if (::rename(src.c_str(), dst.c_str()) == 0) return dst;
            e = errno;
        }
        error = "cannot move " + inQuotes(src) + " aside to " + inQuotes(dst) + ": " + errnoText(e);
        return {};
    }
    error = "cannot find a free name to keep " + inQuotes(src) + " aside";
    return {};
}

}  // namespace

bool WriteAtomically(const fs::path& path, std::string_view bytes, std::string& error) {
    const fs::path dir = path.parent_path();
    if (!dir.empty()) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) {
            error = "cannot create the folder " + inQuotes(dir) + ": " + ec.message();
            return false;
        }
    }
    const std::string tmpl = (dir / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    std::string tmp;
    int fd = -1;
    // The writer holds a lock on its temporary file until the rename is done: a start that finds the
    // file unlocked knows that its writer is gone (RemoveStaleTemporaries). A start may remove a new
    // file in the moment before its lock is taken; the writer sees that (no link left) and starts over.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        std::vector<char> name(tmpl.begin(), tmpl.end());
        name.push_back('\0');
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) {
            error = "cannot create a temporary file in " + inQuotes(dir.empty() ? fs::path(".") : dir) + ": " +
                    errnoText(errno);
            return false;
        }
        tmp = name.data();
        struct stat st {};
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        if (::fstat(fd, &st) == 0 && st.st_nlink == 0) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        error = "cannot keep a temporary file in " + inQuotes(dir.empty() ? fs::path(".") : dir);
        return false;
    }
    auto fail = [&](const std::string& what, int e) {
        error = what + ": " + errnoText(e);
        ::unlink(tmp.c_str());
        ::close(fd);
        return false;
    };
    if (!writeAll(fd, bytes)) {
        const int e = errno;
        return fail("cannot write " + inQuotes(tmp), e);
    }
    if (::fsync(fd) != 0) {
        const int e = errno;
        return fail("cannot flush " + inQuotes(tmp), e);
    }
    // Renamed while still open and locked, so no start can take the file for a stale one first.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        return fail("cannot replace " + inQuotes(path), e);
    }
    if (::close(fd) != 0) {
        error = "cannot close " + inQuotes(path) + ": " + errnoText(errno);
        return false;
    }
    syncFolder(dir);
    return true;
}

namespace {

// ".<name>.tmp-" and the six letters or digits of mkostemp, as WriteAtomically names them.
bool isOwnTemporary(const std::string& name) {
    const std::string mark = ".tmp-";
    if (name.size() < 1 + 1 + mark.size() + 6 || name[0] != '.') return false;
    const size_t at = name.size() - 6 - mark.size();
    if (name.compare(at, mark.size(), mark) != 0) return false;
    for (size_t i = name.size() - 6; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return at > 1;
}

}  // namespace

std::vector<fs::path> RemoveStaleTemporaries(const fs::path& dir) {
    std::vector<fs::path> removed;
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc) || fs::is_symlink(it->symlink_status(fileEc)) ||
            !isOwnTemporary(it->path().filename().string()))
            continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        // A writer that is still at work holds the lock; one that died released it with its process.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(it->path().c_str()) == 0) {
            Log::Warning("data folder: removed " + inQuotes(it->path()) + ", left by a save that was cut short");
            removed.push_back(it->path());
        }
        ::close(fd);
    }
    return removed;
}

fs::path KeepAside(const fs::path& path, std::string& error) { return asideImpl(path, false, error); }
fs::path KeepCopyAside(const fs::path& path, std::string& error) { return asideImpl(path, true, error); }

ReadStatus ReadWhole(const fs::path& path, std::string& out, std::string& error, size_t maxBytes) {
    std::string why;
    switch (jsontext::ReadRegularFile(path, out, why, maxBytes)) {
        case jsontext::FileRead::Ok: return ReadStatus::Ok;
        case jsontext::FileRead::Missing: return ReadStatus::Missing;
        case jsontext::FileRead::Refused: break;
    }
    error = inQuotes(path) + ": " + why;
    return ReadStatus::Broken;
}

Document ReadJsonDocument(const fs::path& path, std::string_view who, size_t maxBytes) {
    Document d;
    std::string text;
    d.status = ReadWhole(path, text, d.error, maxBytes);
    if (d.status == ReadStatus::Ok) {
        std::string why;
        if (!jsontext::Parse(text, d.value, why, kMaxStoredDepth)) {
            d.status = ReadStatus::Broken;
            d.error = inQuotes(path) + " is not valid JSON: " + why;
        }
    }
    if (d.status != ReadStatus::Broken) return d;
    d.value = nullptr;
    // Aside first: whatever goes wrong after this, the next start does not meet the file again.
    std::string asideError;
    fs::path kept = KeepAside(path, asideError);
    if (kept.empty())
        d.error += "; it could not be kept aside (" + asideError + ")";
    else
        d.error += "; kept aside as " + inQuotes(kept);
    Log::Error(std::string(who) + ": " + d.error + "; the defaults are used");
    return d;
}

bool ToText(const nlohmann::json& value, std::string& out, std::string& error) {
    try {
        out = value.dump(2);
        out += '\n';
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = std::string("the value cannot be written as JSON: ") + e.what();
        return false;
    }
}

}  // namespace engine::jsonfile
