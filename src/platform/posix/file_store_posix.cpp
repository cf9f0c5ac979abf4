#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/file_store.h"

namespace {

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::optional<std::string> FileStore::read(const std::string& path, std::size_t max_bytes) const {
    std::string full = (root_ / path).string();
    int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // Read whole at the size the file says it has: pictures run to megabytes, and growing the
    // text a page at a time would copy them over and over.
    std::string bytes(
        std::min(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)), max_bytes), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    // Whatever the file gained since, up to the limit.
    char buffer[4096];
    while (bytes.size() < max_bytes) {
        std::size_t want = std::min(sizeof buffer, max_bytes - bytes.size());
        ssize_t got = ::read(fd, buffer, want);
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

bool FileStore::write(const std::string& path, std::string_view bytes, FileReaders readers) const {
    std::filesystem::path target = root_ / path;
    std::filesystem::path temp = target;
    temp += ".tmp";
    std::string temp_name = temp.string();
    mode_t mode = readers == FileReaders::owner ? 0600 : 0644;
    int fd = ::open(temp_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        return false;
    }
    // A temporary file left by a crash keeps the rights it was made with.
    bool ok = ::fchmod(fd, mode) == 0 && write_all(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temp_name.c_str(), target.string().c_str()) != 0) {
        ::unlink(temp_name.c_str());
        return false;
    }
    return true;
}

bool FileStore::exists(const std::string& path) const {
    struct stat info {};
    return ::lstat((root_ / path).string().c_str(), &info) == 0;
}
