#include "platform/linux/system/PosixFileSystem.h"
#include "translation/Translation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace kelvaro {

namespace {

// Closes on every path out, errors included.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // close() can report a failed delayed write; the caller must hear it.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// A bare file name lies in the current folder.
std::string folderOf(const std::string& path) {
    const auto folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? "." : folder.string();
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The reasons a user can act on, in the program's language; the rest as the system says.
std::string reasonText(int error, const std::string& folder) {
    switch (error) {
        case EACCES:
        case EPERM:
            return tr("没有写入权限");
        case EROFS:
            return tr("所在的文件系统是只读的");
        case ENOSPC:
        case EDQUOT:
            return tr("磁盘空间不足");
        case ENOENT:
        case ENOTDIR:
            // Some folders (such as /proc) exist yet refuse new files with ENOENT.
            return isDirectory(folder) ? tr("无法在所在的文件夹中创建文件") : tr("所在的文件夹不存在");
        case EISDIR:
            return tr("同名的文件夹已存在");
        case EFBIG:
            return tr("文件超过了允许的大小");
        case EIO:
            return tr("磁盘读写错误");
        default:
            return std::strerror(error);
    }
}

bool writeAll(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void syncFolder(const std::string& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

// A settings file that is a symbolic link is written where the link points, as an
// in-place write would; renaming over the link would cut it.
std::string linkTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return path;
    std::string target = resolved;
    std::free(resolved);
    return target;
}

constexpr std::string_view kTemplateTail = "XXXXXX";

std::string temporaryPrefix(const std::string& name) {
    return "." + name + ".";
}

// A new file in the folder with a name no one else uses; -1 on failure.
int createTemporary(const std::string& folder, const std::string& name, std::string& path) {
    path = folder + "/" + temporaryPrefix(name) + std::string(kTemplateTail);
    return ::mkostemp(path.data(), O_CLOEXEC);
}

// What mkostemp makes of the template's tail: six letters or digits.
bool isTemporaryName(const std::string& candidate, const std::string& prefix) {
    if (candidate.size() != prefix.size() + kTemplateTail.size() || !candidate.starts_with(prefix))
        return false;
    return std::all_of(candidate.begin() + static_cast<std::ptrdiff_t>(prefix.size()),
                       candidate.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// The permissions a new file gets, as any program's would: read and write where the umask
// allows. /proc tells the mask without changing it; the call that reads it sets it too.
mode_t newFileMode() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Umask:", 0) == 0) return 0666 & ~static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

std::int64_t nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

// Non-blocking: a FIFO put where a file should be would otherwise stop the program until
// someone writes into it. Only a regular file is read.
std::optional<std::string> PosixFileSystem::readFile(const std::string& path) const {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    std::string content;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return content;
        content.append(buffer, static_cast<std::size_t>(n));
    }
}

void PosixFileSystem::writeFileAtomic(const std::string& path, const std::string& content) {
    const std::string target = linkTarget(path);
    const std::string folder = folderOf(target);
    struct stat old {};
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : newFileMode();

    std::string temporary;
    FileDescriptor fd(createTemporary(folder, std::filesystem::path(target).filename().string(), temporary));
    if (fd.get() < 0) throw FileWriteError(path, reasonText(errno, folder));
    const bool written = ::fchmod(fd.get(), mode) == 0 && writeAll(fd.get(), content) &&
                         ::fsync(fd.get()) == 0 && fd.close() == 0 &&
                         ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!written) {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw FileWriteError(path, reasonText(error, folder));
    }
    // The new content is in place; flushing the folder makes the rename survive a power
    // cut. Should that flush fail there is nothing left to undo.
    syncFolder(folder);
}

bool PosixFileSystem::fileExists(const std::string& path) const {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<FileStamp> PosixFileSystem::stamp(const std::string& path) const {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return FileStamp{info.st_dev, info.st_ino, info.st_size, nanoseconds(info.st_mtim),
                     nanoseconds(info.st_ctim)};
}

bool PosixFileSystem::isStampSettled(const FileStamp& stamp) const {
    // The kernel stamps file times from a clock that advances in steps of a few
    // milliseconds; a second is far beyond any step.
    constexpr std::int64_t kSettleNs = 1'000'000'000;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now) - std::max(stamp.modifiedNs, stamp.changedNs) > kSettleNs;
}

bool PosixFileSystem::isWritableDirectory(const std::string& path) const {
    std::string temporary;
    FileDescriptor fd(createTemporary(path, "write-test", temporary));
    if (fd.get() < 0) return false;
    ::unlink(temporary.c_str());
    return true;
}

void PosixFileSystem::removeLeftoverTemporaries(const std::string& path) {
    const std::string target = linkTarget(path);
    const std::string folder = folderOf(target);
    const std::string prefix = temporaryPrefix(std::filesystem::path(target).filename().string());
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        struct stat info {};
        if (!isTemporaryName(name, prefix) || ::lstat(entry.path().c_str(), &info) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        ::unlink(entry.path().c_str());
    }
}

bool PosixFileSystem::createDirectories(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return !error && isDirectory(path);
}

}  // namespace kelvaro
