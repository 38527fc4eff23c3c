#pragma once
// Files in memory. Every change gives the file a new stamp, as a real write would.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace kelvaro {

class MemoryFileSystem : public FileSystem {
public:
    // Folders in which nothing can be written; writes there throw FileWriteError.
    std::set<std::string> readOnlyFolders;
    std::set<std::string> createdFolders;
    std::set<std::string> unreadableFiles;  // there, but reading them fails
    bool failCreateFolders = false;
    bool stampsSettled = true;
    std::string systemLineBreak = "\n";
    mutable int reads = 0;
    mutable int stats = 0;  // looks at a file's existence or stamp
    int writes = 0;

    // Another program's edit (or a file that was there before).
    void setFile(const std::string& path, const std::string& content) {
        files_[path] = {content, nextStamp(content)};
    }
    // An edit within the file system's time step: the stamp stays as it was.
    void editKeepingStamp(const std::string& path, const std::string& content) {
        files_.at(path).content = content;
    }
    void removeFile(const std::string& path) { files_.erase(path); }
    std::optional<std::string> content(const std::string& path) const {
        const auto it = files_.find(path);
        if (it == files_.end()) return std::nullopt;
        return it->second.content;
    }

    std::optional<std::string> readFile(const std::string& path) const override {
        ++reads;
        if (unreadableFiles.contains(path)) return std::nullopt;
        return content(path);
    }
    void writeFileAtomic(const std::string& path, const std::string& content) override {
        if (readOnlyFolders.contains(folderOf(path))) {
            throw FileWriteError(path, "文件夹不可写");
        }
        ++writes;
        setFile(path, content);
    }
    bool fileExists(const std::string& path) const override {
        ++stats;
        return files_.contains(path);
    }
    std::optional<FileStamp> stamp(const std::string& path) const override {
        ++stats;
        const auto it = files_.find(path);
        if (it == files_.end()) return std::nullopt;
        return it->second.stamp;
    }
    bool isStampSettled(const FileStamp&) const override { return stampsSettled; }
    bool isWritableDirectory(const std::string& path) const override {
        return !readOnlyFolders.contains(path);
    }
    bool createDirectories(const std::string& path) override {
        if (failCreateFolders) return false;
        createdFolders.insert(path);
        return true;
    }
    std::string_view lineBreak() const override { return systemLineBreak; }
    std::vector<std::string> cleanedUp;  // paths whose leftovers were removed
    void removeLeftoverTemporaries(const std::string& path) override { cleanedUp.push_back(path); }

    // As the real file system sees it: a bare name lies in the current folder.
    static std::string folderOf(const std::string& path) {
        const auto folder = std::filesystem::path(path).parent_path();
        return folder.empty() ? "." : folder.string();
    }

private:
    struct Entry {
        std::string content;
        FileStamp stamp;
    };
    FileStamp nextStamp(const std::string& content) {
        ++generation_;
        return FileStamp{1, generation_, static_cast<std::int64_t>(content.size()),
                         static_cast<std::int64_t>(generation_),
                         static_cast<std::int64_t>(generation_)};
    }
    std::map<std::string, Entry> files_;
    std::uint64_t generation_ = 0;
};

}  // namespace kelvaro
