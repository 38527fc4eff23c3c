/*
 * Reads, writes, stamps and lays out files through the wide Win32 calls, turning UTF-8 paths into
 * UTF-16 first. An atomic write goes to a uniquely named temporary file in the target's folder and
 * is then moved over the target. The same prefix lets removeLeftoverTemporaries find temporaries
 * that an interrupted write left behind. Write failures become FileWriteError with a reason
 * derived from the system error code.
 */
#include "platform/windows/WindowsFileSystem.h"

#include <windows.h>

#include <algorithm>

#include "platform/windows/WideText.h"
#include "translation/Translation.h"

namespace kelvaro {

namespace {

// Closes on every path out, errors included.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        if (valid()) CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    // Closing here lets the caller check the result; the handle is marked invalid so the
    // destructor does not close it a second time.
    bool close() {
        const bool closed = CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

// The parent folder, keeping the root's separator: "C:\a\b.txt" gives "C:\a", "C:\b.txt" gives
// "C:\", "\b.txt" gives "\", and "b.txt" gives ".".
std::wstring folderOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return L".";
    return path.substr(0, slash == 0 || path[slash - 1] == L':' ? slash + 1 : slash);
}

bool isDirectory(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isRegularFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The reasons a user can act on, in the program's language; the rest as the system says.
std::string reasonText(DWORD error, const std::wstring& folder) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
            // Access denied on a folder that exists is a permission problem; when the folder is
            // missing, it is reported as missing.
            return isDirectory(folder) ? tr("没有写入权限") : tr("所在的文件夹不存在");
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return tr("文件正被其他程序使用");
        case ERROR_WRITE_PROTECT:
            return tr("所在的磁盘是写保护的");
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return tr("磁盘空间不足");
        case ERROR_PATH_NOT_FOUND:
        case ERROR_FILE_NOT_FOUND:
        case ERROR_DIRECTORY:
            return tr("所在的文件夹不存在");
        default:
            return systemErrorText(error);
    }
}

// WriteFile may write less than it is asked to, so the loop goes on from where the last call
// ended, at most 1 MiB per call; 2.5 MiB takes three calls. A call that writes nothing counts as a
// failure, which keeps the loop from spinning.
bool writeAll(HANDLE file, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1 << 20));
        DWORD written = 0;
        if (!WriteFile(file, content.data() + done, chunk, &written, nullptr) || written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}

// A new empty file in the folder with a name no one else uses; empty on failure.
constexpr const wchar_t* kTemporaryPrefix = L"kel";

// With a unique value of 0, GetTempFileNameW makes the file itself. On failure the system's last
// error is left for the caller to read.
std::wstring createTemporary(const std::wstring& folder) {
    wchar_t name[MAX_PATH + 1] = {};
    if (GetTempFileNameW(folder.c_str(), kTemporaryPrefix, 0, name) == 0) return {};
    return name;
}

// File times count 100 ns steps from 1601, too many for nanoseconds in 64 bits: counted
// from 1970 instead.
std::int64_t nanoseconds(LARGE_INTEGER time) {
    // 100 ns steps between 1601-01-01 and 1970-01-01; the difference is scaled by 100 to give
    // nanoseconds.
    constexpr std::int64_t kFrom1601To1970 = 116'444'736'000'000'000;
    return (time.QuadPart - kFrom1601To1970) * 100;
}

}  // namespace

std::optional<std::string> WindowsFileSystem::readFile(const std::string& path) const {
    // Sharing write and delete lets other programs keep the file open, or replace it, while it is
    // read.
    FileHandle file(CreateFileW(toWide(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return std::nullopt;
    std::string content;
    char buffer[16384];
    for (;;) {
        DWORD read = 0;
        // A read error yields no content at all rather than a partial file; a read of 0 bytes
        // marks the end.
        if (!ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr)) return std::nullopt;
        if (read == 0) return content;
        content.append(buffer, read);
    }
}

void WindowsFileSystem::writeFileAtomic(const std::string& path, const std::string& content) {
    const std::wstring target = toWide(path);
    const std::wstring folder = folderOf(target);
    const DWORD oldAttributes = GetFileAttributesW(target.c_str());
    // Renaming over it would succeed where the system allows it; the mark says not to.
    if (oldAttributes != INVALID_FILE_ATTRIBUTES && (oldAttributes & FILE_ATTRIBUTE_READONLY)) {
        throw FileWriteError(path, tr("文件是只读的"));
    }
    // Made in the target's own folder so that the final move stays on one volume.
    const std::wstring temporary = createTemporary(folder);
    if (temporary.empty()) throw FileWriteError(path, reasonText(GetLastError(), folder));

    // TRUNCATE_EXISTING, because GetTempFileNameW has already created the file; no sharing, so
    // nothing else writes to it in between.
    FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr));
    // Each step runs only if the one before it succeeded. The handle is closed before the move,
    // since the temporary cannot be renamed while it is open without sharing.
    const bool written = file.valid() && writeAll(file.get(), content) &&
                         FlushFileBuffers(file.get()) && file.close() &&
                         MoveFileExW(temporary.c_str(), target.c_str(),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!written) {
        // The error is taken at once, before close and DeleteFileW can overwrite it.
        const DWORD error = GetLastError();
        if (file.valid()) file.close();
        DeleteFileW(temporary.c_str());
        throw FileWriteError(path, reasonText(error, folder));
    }
}

bool WindowsFileSystem::fileExists(const std::string& path) const {
    return isRegularFile(toWide(path));
}

std::optional<FileStamp> WindowsFileSystem::stamp(const std::string& path) const {
    // Attribute access alone is enough for the stamp, and it opens files that are locked against
    // reading.
    FileHandle file(CreateFileW(toWide(path).c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    FILE_BASIC_INFO times{};
    // A directory gives no stamp, just as a missing or unopenable file gives none.
    if (!file.valid() || !GetFileInformationByHandle(file.get(), &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        !GetFileInformationByHandleEx(file.get(), FileBasicInfo, &times, sizeof times)) {
        return std::nullopt;
    }
    const auto join = [](DWORD high, DWORD low) {
        return static_cast<std::uint64_t>(high) << 32 | low;
    };
    // The volume serial and the file index identify the file across renames; the size and both
    // times show a change.
    return FileStamp{info.dwVolumeSerialNumber, join(info.nFileIndexHigh, info.nFileIndexLow),
                     static_cast<std::int64_t>(join(info.nFileSizeHigh, info.nFileSizeLow)),
                     nanoseconds(times.LastWriteTime), nanoseconds(times.ChangeTime)};
}

bool WindowsFileSystem::isStampSettled(const FileStamp& stamp) const {
    // FAT keeps write times in steps of two seconds; twice that is beyond any rounding.
    constexpr std::int64_t kSettleNs = 4'000'000'000;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    LARGE_INTEGER nowTime{};
    nowTime.LowPart = now.dwLowDateTime;
    nowTime.HighPart = static_cast<LONG>(now.dwHighDateTime);
    // Settled once the later of the write and change times is more than 4 s in the past: stamped
    // at t and checked at t+3 s, it is not settled yet.
    return nanoseconds(nowTime) - std::max(stamp.modifiedNs, stamp.changedNs) > kSettleNs;
}

bool WindowsFileSystem::isWritableDirectory(const std::string& path) const {
    // The folder counts as writable when a temporary file can be created in it; the probe is
    // deleted again.
    const std::wstring temporary = createTemporary(toWide(path));
    if (temporary.empty()) return false;
    DeleteFileW(temporary.c_str());
    return true;
}

// GetTempFileNameW's names: the prefix, one to four hexadecimal digits, ".tmp".
void WindowsFileSystem::removeLeftoverTemporaries(const std::string& path) {
    WIN32_FIND_DATAW found{};
    const std::wstring folder = folderOf(toWide(path));
    const HANDLE search = FindFirstFileW((folder + L"\\" + kTemporaryPrefix + L"*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = found.cFileName;
        // The name without the three-letter prefix and ".tmp": "kel1A2F.tmp" leaves "1A2F", which
        // counts as ours, while "kelvin.tmp" leaves "vin", which does not.
        const std::wstring digits = name.substr(3, name.size() - 3 - 4);
        const bool ours = !digits.empty() && digits.size() <= 4 &&
                          digits.find_first_not_of(L"0123456789ABCDEFabcdef") == std::wstring::npos;
        if (ours && !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteFileW((folder + L"\\" + name).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

bool WindowsFileSystem::createDirectories(const std::string& path) {
    const std::wstring wide = toWide(path);
    // Parts that exist already, drives and shares among them, simply fail to be made.
    for (std::size_t end = wide.find_first_of(L"\\/", 1);; end = wide.find_first_of(L"\\/", end + 1)) {
        const std::wstring part = wide.substr(0, end);
        if (!part.empty() && !isDirectory(part)) CreateDirectoryW(part.c_str(), nullptr);
        if (end == std::wstring::npos) break;
    }
    // Failed creations are not checked one by one: the result is only whether the whole path is a
    // directory now.
    return isDirectory(wide);
}

}  // namespace kelvaro
