#pragma once
// The one settings file, ShutDown.Dat. Every call reads or writes the file itself: a
// change made by another program is seen at the next read. A parse is reused only while
// the file's stamp (identity, size, times) is unchanged. Inside a Moment all reads share
// one look at the stamp: the once-a-second tick costs one stat, not one per key.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/config/SettingKeys.h"
#include "core/shared/Task.h"
#include "platform/FileSystem.h"

namespace kelvaro {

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

    const std::string& path() const { return path_; }
    bool exists() const;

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

    // Throw FileWriteError; the file on disk stays as it was.
    void writeInteger(std::string_view section, std::string_view key, int value);
    void writeString(std::string_view section, std::string_view key, std::string_view value);

    void write(TaskId task, IntegerSetting setting, int value) {
        writeInteger(taskSection(task), setting.key, value);
    }
    void write(TaskId task, TextSetting setting, std::string_view value) {
        writeString(taskSection(task), setting.key, value);
    }

private:
    std::optional<std::string> readValue(std::string_view section, std::string_view key) const;
    // The file's stamp now, or the one taken earlier in the current moment.
    std::optional<FileStamp> currentStamp() const;

    struct Cache;
    FileSystem& files_;
    std::string path_;
    std::unique_ptr<Cache> cache_;
};

}  // namespace kelvaro
