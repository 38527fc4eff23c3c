#pragma once
// The one settings file, ShutDown.Dat. Every call reads or writes the file itself: a
// change made by another program is seen at the next read. A parse is reused only while
// the file's stamp (identity, size, times) is unchanged.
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

    struct Cache;
    FileSystem& files_;
    std::string path_;
    std::unique_ptr<Cache> cache_;
};

}  // namespace kelvaro
