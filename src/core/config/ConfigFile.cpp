#include "core/config/ConfigFile.h"

#include <optional>

#include "core/config/IniDocument.h"
#include "core/shared/IntegerText.h"

namespace kelvaro {

// The last parse, valid only while the file's stamp is unchanged. A stamp taken right
// after a change is not kept: the next change might not alter it.
struct ConfigFile::Cache {
    std::optional<FileStamp> stamp;
    IniDocument document;
};

ConfigFile::ConfigFile(FileSystem& files, std::string path)
    : files_(files), path_(std::move(path)), cache_(std::make_unique<Cache>()) {}

ConfigFile::~ConfigFile() = default;

bool ConfigFile::exists() const {
    return files_.fileExists(path_);
}

std::optional<std::string> ConfigFile::readValue(std::string_view section,
                                                 std::string_view key) const {
    const auto stamp = files_.stamp(path_);
    if (!stamp) return std::nullopt;
    if (cache_->stamp != stamp) {
        const auto text = files_.readFile(path_);
        if (!text) return std::nullopt;
        cache_->document = IniDocument(*text);
        cache_->stamp = files_.isStampSettled(*stamp) ? stamp : std::nullopt;
    }
    return cache_->document.value(section, key);
}

int ConfigFile::readInteger(std::string_view section, std::string_view key,
                            int defaultValue) const {
    const auto text = readValue(section, key);
    if (!text) return defaultValue;
    return parseInteger(*text).value_or(defaultValue);
}

std::string ConfigFile::readString(std::string_view section, std::string_view key,
                                   std::string_view defaultValue) const {
    return readValue(section, key).value_or(std::string(defaultValue));
}

void ConfigFile::writeInteger(std::string_view section, std::string_view key, int value) {
    writeString(section, key, std::to_string(value));
}

void ConfigFile::writeString(std::string_view section, std::string_view key,
                             std::string_view value) {
    // A line break would split the entry and plant lines of its own in the file.
    if (!IniDocument::isStorableName(section) || !IniDocument::isStorableName(key) ||
        !IniDocument::isStorableValue(value)) {
        throw FileWriteError(path_, "设置项“" + std::string(section) + "/" + std::string(key) +
                                        "”的名称或内容无法写入");
    }
    std::optional<std::string> text;
    if (files_.stamp(path_)) {
        text = files_.readFile(path_);
        // Writing over a file we cannot read would throw every other setting away.
        if (!text) throw FileWriteError(path_, "无法读取原有内容");
    }
    IniDocument document(text.value_or(""));
    document.set(section, key, value);
    std::string updated = document.text();
    if (text == updated) return;
    cache_->stamp.reset();
    files_.writeFileAtomic(path_, updated);
}

}  // namespace kelvaro
