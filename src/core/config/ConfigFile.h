#pragma once
// The one settings file, ShutDown.Dat. Every call reads or writes the file itself: a
// change made by another program is seen at the next read. A parse is reused only while
// the file's stamp (identity, size, times) is unchanged. Inside a Moment all reads share
// one look at the stamp: the once-a-second tick costs one stat, not one per key.
//
// A file that cannot be read (permissions), is no text the program understands (UTF-16), or
// has been emptied after it held settings does not take the settings away: reads go on
// giving the values last read, until the file reads well again. notices() says so once.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/SettingKeys.h"
#include "core/shared/Task.h"
#include "platform/FileSystem.h"

namespace kelvaro {

class IniDocument;

class ConfigFile {
public:
    ConfigFile(FileSystem& files, std::string path);
    ~ConfigFile();

    // While one lives, the file is looked at once (at the first call) and every read and
    // exists() answer from that look; a write ends the look, so the next read looks again.
    class Moment {
    public:
        explicit Moment(const ConfigFile& config);
        ~Moment();
        Moment(const Moment&) = delete;
        Moment& operator=(const Moment&) = delete;

    private:
        const ConfigFile& config_;
    };

    // While one lives, writes gather in memory (reads see them) and commit() makes them one
    // atomic write, so that a crash never leaves half of them in the file. Not committed,
    // they are dropped. Inside another batch, the outer one writes.
    class Batch {
    public:
        explicit Batch(ConfigFile& config);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        void commit();  // throws FileWriteError; the file on disk then stays as it was

    private:
        ConfigFile& config_;
    };

    const std::string& path() const { return path_; }
    bool exists() const;
    // Removes what writes cut short by a crash or a kill left beside the file; for the start,
    // when no other copy can be writing.
    void removeLeftovers() { files_.removeLeftoverTemporaries(path_); }

    // Missing file, section or key, or a text that is no integer: the caller's default.
    int readInteger(std::string_view section, std::string_view key, int defaultValue) const;
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    int read(std::string_view section, IntegerSetting setting) const {
        return readInteger(section, setting.key, setting.fallback);
    }
    std::string read(std::string_view section, TextSetting setting) const {
        return readString(section, setting.key, setting.fallback);
    }
    int read(TaskId task, IntegerSetting setting) const {
        return read(taskSection(task), setting);
    }
    std::string read(TaskId task, TextSetting setting) const {
        return read(taskSection(task), setting);
    }
    // A missing key gives the setting's default, a text that is no integer nothing: for the
    // keys whose default must not stand in for a damaged value.
    std::optional<int> readValidInteger(TaskId task, IntegerSetting setting) const;

    // Throw FileWriteError; the file on disk stays as it was.
    void writeInteger(std::string_view section, std::string_view key, int value);
    void writeString(std::string_view section, std::string_view key, std::string_view value);

    void write(TaskId task, IntegerSetting setting, int value) {
        writeInteger(taskSection(task), setting.key, value);
    }
    void write(TaskId task, TextSetting setting, std::string_view value) {
        writeString(taskSection(task), setting.key, value);
    }

    // What the user has not been told yet about the file as last read: that it could not be
    // read or understood (once, until it reads well again), and each value cut for its
    // length (once per key).
    std::vector<std::string> notices();

private:
    enum class Problem { Unreadable, NotText, Emptied };
    struct Change;

    std::optional<std::string> readValue(std::string_view section, std::string_view key) const;
    // The file's stamp now, or the one taken earlier in the current moment.
    std::optional<FileStamp> currentStamp() const;
    void load(const FileStamp& stamp) const;
    std::optional<Problem> problemWith(const std::optional<std::string>& text) const;
    std::string problemText(Problem problem) const;
    Change changeOfFile() const;
    void store(const std::string& text, const std::string& before);

    struct Cache;
    FileSystem& files_;
    std::string path_;
    std::unique_ptr<Cache> cache_;
};

}  // namespace kelvaro
