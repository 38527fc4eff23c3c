#include "core/config/ConfigFile.h"

#include <optional>
#include <set>

#include "core/config/IniDocument.h"
#include "core/config/LegacyEncoding.h"
#include "core/shared/IntegerText.h"
#include "translation/Translation.h"

namespace kelvaro {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Nothing but blanks and line breaks, after a byte order mark if there is one.
bool holdsNothing(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return text.find_first_not_of(" \t\r\n") == text.npos;
}

}  // namespace

// The last good parse, valid only while the file's stamp is unchanged. A stamp taken right
// after a change is not kept: the next change might not alter it.
struct ConfigFile::Cache {
    std::optional<FileStamp> stamp;
    IniDocument document;
    bool documentHoldsSettings = false;  // the last good read was more than an empty file
    std::optional<Problem> problem;      // with the file as last looked at
    bool problemTold = false;
    std::set<std::string> toldCuts;
    // The open moments, and the look taken in them: unset until the first call.
    int moments = 0;
    std::optional<std::optional<FileStamp>> momentStamp;
    // The parse belongs to the moment's look even when that stamp is not settled.
    bool momentParsed = false;
    // The open batches and what they gathered, with the file's text it started from.
    int batches = 0;
    std::optional<IniDocument> pending;
    std::string pendingBefore;
};

// A change to make: the document to change and the file's text it replaces.
struct ConfigFile::Change {
    IniDocument document;
    std::string before;
};

ConfigFile::Moment::Moment(const ConfigFile& config) : config_(config) {
    ++config_.cache_->moments;
}

ConfigFile::Moment::~Moment() {
    if (--config_.cache_->moments > 0) return;
    config_.cache_->momentStamp.reset();
    config_.cache_->momentParsed = false;
}

ConfigFile::Batch::Batch(ConfigFile& config) : config_(config) {
    ++config_.cache_->batches;
}

ConfigFile::Batch::~Batch() {
    if (--config_.cache_->batches == 0) config_.cache_->pending.reset();
}

void ConfigFile::Batch::commit() {
    Cache& cache = *config_.cache_;
    if (cache.batches > 1 || !cache.pending) return;
    const std::string text = cache.pending->text();
    cache.pending.reset();
    config_.store(text, cache.pendingBefore);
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
    if (cache_->pending) return cache_->pending->value(section, key);
    const auto stamp = currentStamp();
    if (!stamp) return std::nullopt;
    if (cache_->stamp != stamp && !cache_->momentParsed) load(*stamp);
    return cache_->document.value(section, key);
}

// A file that cannot be used leaves the last good parse in place.
void ConfigFile::load(const FileStamp& stamp) const {
    cache_->stamp = files_.isStampSettled(stamp) ? std::optional(stamp) : std::nullopt;
    cache_->momentParsed = cache_->moments > 0;
    const auto text = files_.readFile(path_);
    const auto problem = problemWith(text);
    if (problem != cache_->problem) cache_->problemTold = false;
    cache_->problem = problem;
    if (problem) return;
    cache_->document = IniDocument(*text);
    cache_->documentHoldsSettings = !holdsNothing(*text);
}

std::optional<ConfigFile::Problem> ConfigFile::problemWith(
    const std::optional<std::string>& text) const {
    if (!text) return Problem::Unreadable;
    if (looksLikeUtf16(*text)) return Problem::NotText;
    // A file that held settings and now holds nothing was cut short by something; an empty
    // file at the start is only new.
    if (cache_->documentHoldsSettings && holdsNothing(*text)) return Problem::Emptied;
    return std::nullopt;
}

std::string ConfigFile::problemText(Problem problem) const {
    const std::string kept = cache_->documentHoldsSettings
                                 ? tr("在此之前，两个任务沿用上次读到的设置。")
                                 : tr("在此之前，程序按没有任何设置运行。");
    switch (problem) {
        case Problem::Unreadable:
            return trf("无法读取设置文件“%1”，请检查它的读取权限。", {path_}) + kept;
        case Problem::NotText:
            return trf("设置文件“%1”不是 UTF-8 文本（可能被保存成了 UTF-16），程序无法识别，"
                       "也不会改写它。请把它另存为 UTF-8 编码。",
                       {path_}) +
                   kept;
        case Problem::Emptied:
            return trf("设置文件“%1”变成了空文件。两个任务沿用上次读到的设置，"
                       "下次保存设置时会把它们写回。",
                       {path_});
    }
    return path_;
}

std::vector<std::string> ConfigFile::notices() {
    std::vector<std::string> notices;
    if (cache_->problem && !cache_->problemTold) {
        notices.push_back(problemText(*cache_->problem));
        cache_->problemTold = true;
    }
    for (const std::string& line : cache_->document.cutLines()) {
        if (cache_->toldCuts.insert(line).second)
            notices.push_back(trf("设置文件中 %1 的内容超过 %2 个字节，只读取了前面的部分。",
                                  {line, std::to_string(IniDocument::kLongestValue)}));
    }
    return notices;
}

int ConfigFile::readInteger(std::string_view section, std::string_view key,
                            int defaultValue) const {
    const auto text = readValue(section, key);
    if (!text) return defaultValue;
    return parseInteger(*text).value_or(defaultValue);
}

std::optional<int> ConfigFile::readValidInteger(TaskId task, IntegerSetting setting) const {
    const auto text = readValue(taskSection(task), setting.key);
    if (!text) return setting.fallback;
    return parseInteger(*text);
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
        throw FileWriteError(path_, trf("设置项“%1/%2”的名称或内容无法写入", {section, key}));
    }
    if (cache_->batches > 0) {
        if (!cache_->pending) {
            Change change = changeOfFile();
            cache_->pending = std::move(change.document);
            cache_->pendingBefore = std::move(change.before);
        }
        cache_->pending->set(section, key, value);
        return;
    }
    Change change = changeOfFile();
    change.document.set(section, key, value);
    store(change.document.text(), change.before);
}

ConfigFile::Change ConfigFile::changeOfFile() const {
    // A new file is written as the system's own text files are.
    if (!files_.stamp(path_)) return {IniDocument("", files_.lineBreak()), ""};
    const auto text = files_.readFile(path_);
    // Writing over a file we cannot read would throw every other setting away.
    if (!text) throw FileWriteError(path_, tr("无法读取原有内容"));
    if (looksLikeUtf16(*text))
        throw FileWriteError(path_, tr("原有内容不是 UTF-8 文本，为免把它弄坏而没有改写"));
    // Emptied behind our back: the settings read last are written back with the change.
    if (cache_->documentHoldsSettings && holdsNothing(*text)) return {cache_->document, *text};
    return {IniDocument(*text), *text};
}

void ConfigFile::store(const std::string& text, const std::string& before) {
    if (text == before) return;
    cache_->stamp.reset();
    cache_->momentStamp.reset();
    cache_->momentParsed = false;
    files_.writeFileAtomic(path_, text);
}

}  // namespace kelvaro
