#pragma once
// File access of the core. The Linux implementation is POSIX; tests may use a fake.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include "translation/Translation.h"

namespace kelvaro {

// A failed write; what() names the file and the reason, ready to be shown to the user.
class FileWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    FileWriteError(const std::string& path, const std::string& reason)
        : std::runtime_error(trf("无法保存设置文件“%1”：%2", {path, reason})) {}
};

// Identity and modification time of a file, to tell whether it changed since last read.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // The whole content; nullopt when the file is missing or unreadable.
    virtual std::optional<std::string> readFile(const std::string& path) const = 0;
    // Atomic and durable: a temporary file in the same folder, flushed, renamed over.
    // Throws FileWriteError and leaves the old file intact on failure.
    virtual void writeFileAtomic(const std::string& path, const std::string& content) = 0;
    virtual bool fileExists(const std::string& path) const = 0;  // a regular file
    virtual std::optional<FileStamp> stamp(const std::string& path) const = 0;
    // Whether any later change of the file is bound to give it another stamp. File times
    // are coarse: a change right after the last one may leave every field as it was.
    virtual bool isStampSettled(const FileStamp& stamp) const = 0;
    // Whether a new file can really be created in the folder (mode bits do not tell for root).
    virtual bool isWritableDirectory(const std::string& path) const = 0;
    // Creates the folder and its missing parents; false when that fails.
    virtual bool createDirectories(const std::string& path) = 0;
    // How this system's own text files end a line (older editors show a file without it as
    // one line).
    virtual std::string_view lineBreak() const = 0;
    // Removes the temporary files that atomic writes of `path` cut short (a crash, a kill)
    // left in its folder; only this user's, never `path` itself.
    virtual void removeLeftoverTemporaries(const std::string& path) = 0;
};

}  // namespace kelvaro
