#include <windows.h>

#include <algorithm>

#include "platform/file_store.h"

// The same store as on POSIX through Windows' own wide-character calls: a narrow path would go
// through the ANSI code page and lose any name outside it.

namespace {

struct HandleCloser {
    HANDLE handle;
    ~HandleCloser() {
        if (handle != INVALID_HANDLE_VALUE) {
            CloseHandle(handle);
        }
    }
};

// ReadFile and WriteFile take 32-bit counts.
constexpr std::size_t kLargestTransfer = 1u << 30;

bool write_all(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        auto want = static_cast<DWORD>(std::min(bytes.size(), kLargestTransfer));
        if (!WriteFile(file, bytes.data(), want, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

std::optional<DWORD> read_some(HANDLE file, char* into, std::size_t room) {
    DWORD got = 0;
    if (!ReadFile(file, into, static_cast<DWORD>(std::min(room, kLargestTransfer)), &got,
                  nullptr)) {
        return std::nullopt;
    }
    return got;
}

}  // namespace

std::optional<std::string> FileStore::read(const std::string& path, std::size_t max_bytes) const {
    std::wstring full = (root_ / path).wstring();
    // A directory does not open without FILE_FLAG_BACKUP_SEMANTICS: only files are read.
    HandleCloser file{CreateFileW(full.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.handle == INVALID_HANDLE_VALUE || GetFileType(file.handle) != FILE_TYPE_DISK) {
        return std::nullopt;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.handle, &size)) {
        return std::nullopt;
    }
    // Read whole at the size the file says it has: pictures run to megabytes, and growing the
    // text a page at a time would copy them over and over.
    std::string bytes(
        std::min(static_cast<std::size_t>(std::max<LONGLONG>(size.QuadPart, 0)), max_bytes), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        std::optional<DWORD> got =
            read_some(file.handle, bytes.data() + filled, bytes.size() - filled);
        if (!got) {
            return std::nullopt;
        }
        if (*got == 0) {
            break;
        }
        filled += *got;
    }
    bytes.resize(filled);
    // Whatever the file gained since, up to the limit.
    char buffer[4096];
    while (bytes.size() < max_bytes) {
        std::optional<DWORD> got =
            read_some(file.handle, buffer, std::min(sizeof buffer, max_bytes - bytes.size()));
        if (!got) {
            return std::nullopt;
        }
        if (*got == 0) {
            break;
        }
        bytes.append(buffer, *got);
    }
    return bytes;
}

bool FileStore::write(const std::string& path, std::string_view bytes, FileReaders) const {
    std::filesystem::path target = root_ / path;
    std::filesystem::path temp = target;
    temp += ".tmp";
    std::wstring temp_name = temp.wstring();
    HANDLE file = CreateFileW(temp_name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool ok = write_all(file, bytes) && FlushFileBuffers(file);
    ok = CloseHandle(file) && ok;
    // Written through: the new file is on the disk when the call returns, never half in a cache.
    if (!ok || !MoveFileExW(temp_name.c_str(), target.wstring().c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temp_name.c_str());
        return false;
    }
    return true;
}

bool FileStore::exists(const std::string& path) const {
    return GetFileAttributesW((root_ / path).wstring().c_str()) != INVALID_FILE_ATTRIBUTES;
}
