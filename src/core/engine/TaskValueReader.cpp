/*
 * Reads a task's stored settings from the config and parses them, throwing BadStoredValue with the
 * raw text when one does not parse. Each successful read clears that (task, key) pair from
 * reported_, so a value that breaks again later is warned about again. report() uses reported_ to
 * show each warning only once, and forgetReports() drops all of a task's pairs. formatOrReport()
 * never throws: it reports the bad text itself and falls back to the stored texts.
 */
#include "core/engine/TaskValueReader.h"

#include "core/shared/IntegerText.h"
#include "core/shared/TextWidth.h"
#include "core/time/TimeText.h"
#include "translation/Translation.h"

namespace kelvaro {
namespace {

// A damaged value may be megabytes long: a message quotes its beginning only.
constexpr int kQuotedWidth = 40;

// Texts up to kQuotedWidth display columns are quoted whole. A longer one is cut to that width and
// followed by its byte count: a 5000-byte value shows its first 40 columns and "5000".
std::string quoted(const std::string& text) {
    if (displayWidth(text) <= kQuotedWidth) return trf("“%1”", {text});
    return trf("“%1…”（共 %2 个字节）",
               {cutToDisplayWidth(text, kQuotedWidth), std::to_string(text.size())});
}

}  // namespace

int TaskValueReader::integer(TaskId task, TextSetting setting) {
    const std::string text = config_.read(task, setting);
    const auto number = parseInteger(text);
    // The raw text goes into the exception so the warning can quote what was actually stored.
    if (!number) throw BadStoredValue(task, setting.key, text);
    markReadable(task, setting.key);
    return *number;
}

int TaskValueReader::lead(TaskId task) {
    return integer(task, keys::TimeBeforeTip);
}

int TaskValueReader::actionCode(TaskId task) {
    // readValidInteger gives only a number or nothing. When it gives nothing, the raw text for the
    // warning is read separately as a plain string, with an empty fallback.
    const auto code = config_.readValidInteger(task, keys::RunOption);
    if (!code)
        throw BadStoredValue(task, keys::RunOption.key,
                             config_.readString(taskSection(task), keys::RunOption.key, ""));
    markReadable(task, keys::RunOption.key);
    return *code;
}

DateTime TaskValueReader::time(TaskId task, TextSetting setting) {
    const std::string text = config_.read(task, setting);
    const auto time = parseTime(text);
    if (!time) throw BadStoredValue(task, setting.key, text);
    markReadable(task, setting.key);
    return *time;
}

int TaskValueReader::delayMinutes(TaskId task) {
    return integer(task, keys::TaskMode3Time);
}

DateTime TaskValueReader::oneTimeMoment(TaskId task) {
    const std::string dateText = config_.read(task, keys::TaskMode4Date);
    const auto date = parseDate(dateText);
    if (!date) throw BadStoredValue(task, keys::TaskMode4Date.key, dateText);
    markReadable(task, keys::TaskMode4Date.key);
    // The date key is cleared before the time is parsed. If the time then throws, the report names
    // TaskMode4Time while the date counts as readable.
    return *date + time(task, keys::TaskMode4Time);
}

ConditionSettings TaskValueReader::condition(TaskId task) {
    ConditionSettings settings;
    // Only the minutes pass through integer() and can throw here; the program and threshold texts
    // are taken as stored.
    settings.kind = conditionKindFromCode(config_.read(task, keys::TaskMode5Kind));
    settings.minutes = integer(task, keys::TaskMode5Minutes);
    settings.program = config_.read(task, keys::TaskMode5Program);
    // The threshold's default depends on the kind, so the kind has to be set before this read.
    settings.threshold =
        config_.read(task, keys::conditionThreshold(defaultConditionThreshold(settings.kind)));
    return settings;
}

std::string TaskValueReader::formatOrReport(TaskId task, std::string_view dateKey,
                                            const std::string& dateText,
                                            std::string_view timeKey,
                                            const std::string& timeText) {
    // When both texts format, nothing is reported.
    if (const auto text = FormatTimeText(dateText, timeText)) return *text;
    // A date of "0" counts as no date rather than a bad one. The date is blamed only when it is
    // not "0" and fails parseDate; otherwise the time is blamed.
    const bool dateBad = dateText != "0" && !parseDate(dateText);
    report(BadStoredValue(task, dateBad ? dateKey : timeKey, dateBad ? dateText : timeText));
    // The fallback is the time alone when the date is "0", else the date and the time joined by a
    // blank.
    return dateText == "0" ? timeText : dateText + " " + timeText;
}

void TaskValueReader::report(const BadStoredValue& bad) {
    // insert yields false for a pair already present, so a repeated report of the same task and
    // key shows nothing.
    if (!reported_.insert({bad.task, bad.key}).second) return;
    view_.showWarning(
        trf("%1的配置项 %2 的值%3无法识别，在它被修正之前该任务不会计时。"
            "请通过“设置任务...”重新设置该任务。",
            {taskName(bad.task), bad.key, quoted(bad.text)}));
}

void TaskValueReader::markReadable(TaskId task, std::string_view key) {
    // Erasing a pair that was never reported does nothing.
    reported_.erase({task, std::string(key)});
}

void TaskValueReader::forgetReports(TaskId task) {
    std::erase_if(reported_, [&](const auto& entry) { return entry.first == task; });
}

}  // namespace kelvaro
