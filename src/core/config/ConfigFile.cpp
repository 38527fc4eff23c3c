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
    // The open moments, and the look taken in them: unset until the first call.
    int moments = 0;
    std::optional<std::optional<FileStamp>> momentStamp;
    // The parse belongs to the moment's look even when that stamp is not settled.
    bool momentParsed = false;
};

ConfigFile::Moment::Moment(const ConfigFile& config) : config_(config) {
    ++config_.cache_->moments;
}

ConfigFile::Moment::~Moment() {
    if (--config_.cache_->moments > 0) return;
    config_.cache_->momentStamp.reset();
    config_.cache_->momentParsed = false;
}

ConfigFile::ConfigFile(FileSystem& files, std::string path)
    : files_(files), path_(std::move(path)), cache_(std::make_unique<Cache>()) {}

ConfigFile::~ConfigFile() = default;

bool ConfigFile::exists() const {
    if (cache_->moments == 0) return files_.fileExists(path_);
    return currentStamp().has_value();
}

std::optional<FileStamp> ConfigFile::currentStamp() const {
    if (cache_->moments == 0) return files_.stamp(path_);
    if (!cache_->momentStamp) cache_->momentStamp = files_.stamp(path_);
    return *cache_->momentStamp;
}

std::optional<std::string> ConfigFile::readValue(std::string_view section,
                                                 std::string_view key) const {
    const auto stamp = currentStamp();
    if (!stamp) return std::nullopt;
    if (cache_->stamp != stamp && !cache_->momentParsed) {
        const auto text = files_.readFile(path_);
        if (!text) return std::nullopt;
        cache_->document = IniDocument(*text);
        cache_->stamp = files_.isStampSettled(*stamp) ? stamp : std::nullopt;
        cache_->momentParsed = cache_->moments > 0;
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
    // A new file is written as the system's own text files are.
    IniDocument document(text.value_or(""), files_.lineBreak());
    document.set(section, key, value);
    std::string updated = document.text();
    if (text == updated) return;
    cache_->stamp.reset();
    cache_->momentStamp.reset();
    cache_->momentParsed = false;
    files_.writeFileAtomic(path_, updated);
}

}  // namespace kelvaro
