/*
 * Drives the task settings dialog: loads the stored values of the section named by the program's
 * task identifier into the view, checks the input and writes it back in one batch. Loading goes
 * page, mode, action, message, tip. Each mode's loader reads its own keys and collects unparsable
 * dates and times, which are reported once after the mode loads. Applying validates, stops a
 * running task and writes run options, mode keys, message and tip. confirm closes the dialog only
 * while applyPassed_ stays 1; every refusal or write failure sets it to 0.
 */
#include "core/settings/TaskSettings.h"

#include <array>

#include "core/actions/NoticeText.h"
#include "core/config/Scramble.h"
#include "core/shared/IntegerText.h"
#include "core/engine/Schedule.h"
#include "core/shared/Task.h"
#include "core/shared/TaskKinds.h"
#include "core/shared/TextWidth.h"
#include "core/shared/Weekday.h"
#include "core/time/TimeText.h"
#include "translation/Translation.h"

namespace kelvaro {

namespace {

// Stops an out-of-range stored number from picking a page or mode that does not exist: 7 with
// range 1..3 gives the fallback.
int inRangeOr(int value, int first, int last, int fallback) {
    return value >= first && value <= last ? value : fallback;
}

}  // namespace

// No separator after the last line, so {"a","b"} gives "a\r\nb" and a single line gives itself.
std::string joinMemoLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

// Inverse of joinMemoLines: "a\r\nb" gives {"a","b"}, "a\r\n" gives {"a",""}, and an empty text
// gives no lines rather than one empty line.
std::vector<std::string> splitMemoLines(std::string_view text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    for (;;) {
        const auto end = text.find("\r\n");
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) return lines;
        text.remove_prefix(end + 2);
    }
}

std::string fitMemoText(std::string_view text) {
    std::string fitted = cutToDisplayWidth(text, kMemoWidthLimit);
    // A cut inside a CR LF leaves a lone CR, which is dropped so no half line break stays.
    if (!fitted.empty() && fitted.back() == '\r') fitted.pop_back();
    return fitted;
}

TaskSettings::TaskSettings(ConfigFile& config, const Clock& clock, ProgramState& state,
                           TaskControl& tasks, TaskSettingsView& view, MessageView& errorView)
    : config_(config),
      clock_(clock),
      state_(state),
      tasks_(tasks),
      view_(view),
      messages_(errorView) {}

// Switch and identifier are set before the dialog opens, so every read in windowShown goes to this
// task's section; any number but 1 gets the second task's title.
void TaskSettings::openForTask(int task) {
    tasks_.selectTaskSwitch(task);
    state_.taskIdentifier = taskFromNumber(task);
    view_.showModal(task == 1 ? tr("任务一设置") : tr("任务二设置"));
}

// Defaults that windowShown later replaces with the stored values.
void TaskSettings::showInitialChoices() {
    view_.showPage(1);
    view_.showModeFrame(TaskMode::Daily);
    view_.checkMode(TaskMode::Daily);
    view_.checkAction(TaskAction::PowerOff);
    view_.checkCloseMode(1);
    view_.checkMessageOption(1);
    view_.setDelayText("1");
    view_.setTipText("5");
}

void TaskSettings::windowShown() {
    // A stored page outside 1..3 opens on the schedule page.
    const int page = config_.read(task(), keys::TaskSetMode);
    switchPage(inRangeOr(page, 1, 3, 1));

    // Mode codes outside 1..5 show as code 1; loadMode then fills that mode's frame and reports
    // unreadable times.
    const TaskMode mode =
        taskModeFromCode(inRangeOr(config_.read(task(), keys::TaskModeShown), 1, 5, 1));
    view_.checkMode(mode);
    loadMode(mode);

    // Actions that keep the session show as stored; for the others a code outside 1..6 shows as
    // the action with code 1.
    const TaskAction action = taskActionFromCode(config_.read(task(), keys::RunOption));
    view_.checkAction(keepsSession(action)
                          ? action
                          : taskActionFromCode(inRangeOr(taskActionInfo(action).code, 1, 6, 1)));
    showPowerSupport();
    // Setters run no handlers, so the close-mode frame is updated by calling the click handler
    // directly.
    actionRadioClick();
    // Any stored close mode other than 2 shows as 1.
    view_.checkCloseMode(config_.read(task(), keys::ShutOption) == 2 ? 2 : 1);

    // Before the option: a new memo text selects the own message, the stored option wins.
    const std::string message = UnscrambleText(config_.read(task(), keys::MSGText));
    // Comparing joined texts leaves Apply untouched when the memo already holds the stored
    // message.
    if (joinMemoLines(view_.memoLines()) != message) {
        view_.setMemoLines(splitMemoLines(message));
        ownMessageEdited();
    }
    view_.checkMessageOption(config_.read(task(), keys::MSGOption) == 2 ? 2 : 1);

    view_.setTipText(config_.read(task(), keys::TimeBeforeTip));
    // Built from the tip minutes just set and the stored action's word.
    rebuildPreview();
}

void TaskSettings::switchPage(int page) {
    // Any page switch enables Apply, even when nothing was edited.
    view_.setApplyEnabled(true);
    view_.showPage(page);
}

void TaskSettings::loadMode(TaskMode mode) {
    view_.showModeFrame(mode);
    view_.setApplyEnabled(true);
    switch (mode) {
        case TaskMode::Daily:
            loadDaily();
            break;
        case TaskMode::Weekly:
            loadWeekly();
            break;
        case TaskMode::Delay:
            loadDelay();
            break;
        case TaskMode::OneTime:
            loadOneTime();
            break;
        case TaskMode::Condition:
            loadCondition();
            break;
        // No frame to fill; reportUnreadable still runs and shows nothing when no time was read.
        case TaskMode::None:
        case TaskMode::Other:
            break;
    }
    // After the loader, so every time or date it could not parse goes into one message.
    reportUnreadable();
}

void TaskSettings::loadDaily() {
    view_.setDailyTime(readTime(keys::TaskMode1Time.key));
}

void TaskSettings::loadWeekly() {
    for (int day = 0; day < 7; ++day) {
        const Weekday& weekday = kWeekdays[day];
        // The view's day numbers, 0 = Sunday, index kWeekdays directly; only a stored flag of 1
        // checks the day.
        view_.setDayChecked(day, config_.read(task(), keys::weekdayOn(weekday.flagKey)) == 1);
        view_.setDayTime(day, readTime(weekday.timeKey));
    }
}

void TaskSettings::loadDelay() {
    view_.setDelayText(config_.read(task(), keys::TaskMode3Time));
    view_.setSaveStateChecked(config_.read(task(), keys::SavRunState) == 1);
}

void TaskSettings::loadOneTime() {
    view_.setOnceDate(readDate(keys::TaskMode4Date.key));
    view_.setOnceTime(readTime(keys::TaskMode4Time.key));
}

// An unknown stored kind shows as the first one; the texts go in as stored.
void TaskSettings::loadCondition() {
    ConditionKind kind = conditionKindFromCode(config_.read(task(), keys::TaskMode5Kind));
    if (kind == ConditionKind::Other) kind = ConditionKind::NoInput;
    view_.setConditionKind(kind);
    view_.showConditionKind(kind);
    view_.setConditionMinutesText(config_.read(task(), keys::TaskMode5Minutes));
    view_.setConditionProgram(config_.read(task(), keys::TaskMode5Program));
    view_.setConditionThresholdText(std::to_string(
        config_.read(task(), keys::conditionThreshold(defaultConditionThreshold(kind)))));
}

// The stored threshold belongs to the stored kind; another kind starts from its own.
void TaskSettings::conditionKindChosen() {
    const ConditionKind kind = view_.conditionKind();
    view_.showConditionKind(kind);
    const bool stored = conditionKindFromCode(config_.read(task(), keys::TaskMode5Kind)) == kind;
    const int threshold = defaultConditionThreshold(kind);
    view_.setConditionThresholdText(std::to_string(
        stored ? config_.read(task(), keys::conditionThreshold(threshold)) : threshold));
    view_.setApplyEnabled(true);
}

DateTime TaskSettings::readTime(std::string_view key) {
    const DateTime now = clock_.now();
    // The current time's text is the default, so a missing key reads as now; text that is present
    // but unparsable gets reported.
    const std::string text = config_.readString(taskSection(task()), key, formatTime(now));
    if (const auto time = parseTime(text)) return timeOf(*time);
    // The bad text is quoted for the message while the control still gets the current time.
    unreadable_.push_back(tr("时间“") + text + tr("”"));
    return timeOf(now);
}

DateTime TaskSettings::readDate(std::string_view key) {
    const DateTime now = clock_.now();
    const std::string text = config_.readString(taskSection(task()), key, formatDate(now));
    if (const auto date = parseDate(text)) return dateOf(*date);
    unreadable_.push_back(tr("日期“") + text + tr("”"));
    return dateOf(now);
}

void TaskSettings::reportUnreadable() {
    // Nothing to report, so no message window.
    if (unreadable_.empty()) return;
    std::string text = tr("配置文件中保存的");
    for (std::size_t i = 0; i < unreadable_.size(); ++i) {
        // Items are joined by the list separator: two bad values give the prefix, the first, the
        // separator, the second, then the closing sentence.
        text += (i > 0 ? tr("、") : "") + unreadable_[i];
    }
    // Cleared so the next mode load reports only its own failures.
    unreadable_.clear();
    messages_.look.textColor = colors::kGreen;
    messages_.show(text + tr("无法识别，已改用当前的日期时间，请重新设置。"));
}

void TaskSettings::rebuildPreview() {
    // The action word comes from the stored settings, not from the checked radio.
    view_.setPreviewText(DefaultNoticeMessage(view_.tipText(), GetActionWord(config_, task())));
}

void TaskSettings::markChanged() {
    view_.setApplyEnabled(true);
}

void TaskSettings::ownMessageEdited() {
    view_.setApplyEnabled(true);
    // Editing the memo selects the own-message option so the edited text gets saved.
    view_.checkMessageOption(2);
}

void TaskSettings::ownMessageClicked() {
    // Selects the option without enabling Apply.
    view_.checkMessageOption(2);
}

void TaskSettings::tipMinutesEdited() {
    view_.setApplyEnabled(true);
    rebuildPreview();
}

void TaskSettings::setDailyTimeToNow() {
    view_.setDailyTime(timeOf(clock_.now()));
    view_.setApplyEnabled(true);
}

void TaskSettings::copySundayTimeToAllDays() {
    const DateTime sunday = view_.dayTime(0);
    // Days 1..6 take Sunday's time, day 0.
    for (int day = 1; day < 7; ++day) view_.setDayTime(day, sunday);
    view_.setApplyEnabled(true);
}

void TaskSettings::setOnceTimeToNow() {
    const DateTime now = clock_.now();
    view_.setOnceDate(dateOf(now));
    view_.setOnceTime(timeOf(now));
    view_.setApplyEnabled(true);
}

void TaskSettings::actionPageHovered() {
    const TaskAction action = view_.checkedAction();
    // The close-mode radios are disabled for running programs and for a tip only.
    view_.setCloseModeEnabled(action != TaskAction::RunPrograms && action != TaskAction::TipOnly);
}

void TaskSettings::actionRadioClick() {
    view_.setCloseModeFrameEnabled(!keepsSession(view_.checkedAction()));
}

void TaskSettings::showPowerSupport() {
    const PowerSupport support = support_ ? support_() : PowerSupport{};
    // An available action gets an empty hint; an unavailable one is disabled with its reason.
    view_.setActionAvailable(taskActionInfo(TaskAction::Suspend).code, support.suspend,
                             support.suspend ? "" : tr("此计算机不支持睡眠"));
    view_.setActionAvailable(taskActionInfo(TaskAction::Hibernate).code, support.hibernate,
                             support.hibernate ? "" : tr("此计算机不支持休眠"));
}

bool TaskSettings::validate() {
    const TaskMode mode = view_.checkedMode();
    if (mode == TaskMode::OneTime) {
        // Date and time are joined through their text forms and parsed back; a result that does
        // not parse is refused like a past moment.
        const auto moment =
            parseDateTime(formatDate(view_.onceDate()) + " " + formatTime(view_.onceTime()));
        // Only a moment earlier than now is refused; one equal to now passes.
        if (!moment || clock_.now() > *moment) {
            refuse(tr("您输入的日期时间小于当前系统日期时间，请正确输入！"));
            return false;
        }
    } else if (mode == TaskMode::Condition) {
        return validateCondition();
    } else if (mode == TaskMode::Weekly) {
        bool anyDay = false;
        for (int day = 0; day < 7; ++day) anyDay = anyDay || view_.isDayChecked(day);
        if (!anyDay) {
            refuse(tr("您至少要选择一天！"));
            return false;
        }
    }
    // Daily, delay and unchecked modes pass without checks.
    return true;
}

bool TaskSettings::validateCondition() {
    const ConditionKind kind = view_.conditionKind();
    const auto minutes = parseInteger(view_.conditionMinutesText());
    // The range is left to conditionMinutesValid; the messages give 0..999 for a program's end and
    // 1..999 for the other kinds.
    if (!minutes || !conditionMinutesValid(kind, *minutes)) {
        refuse(kind == ConditionKind::ProgramEnded ? tr("程序结束后等待的时间必须在 0 到 999 分钟之间！")
                                                   : tr("条件持续的时间必须在 1 到 999 分钟之间！"));
        return false;
    }
    if (kind == ConditionKind::ProgramEnded && view_.conditionProgram().empty()) {
        refuse(tr("请输入要等待结束的程序名称！"));
        return false;
    }
    const auto threshold = parseInteger(view_.conditionThresholdText());
    // Processor thresholds are percentages up to 100; the other threshold kind allows up to
    // 1,000,000.
    const int most = kind == ConditionKind::ProcessorQuiet ? 100 : 1'000'000;
    // Kinds without a threshold ignore whatever the threshold field holds.
    if (usesThreshold(kind) && (!threshold || *threshold < 1 || *threshold > most)) {
        refuse(kind == ConditionKind::ProcessorQuiet ? tr("处理器使用率的界限必须在 1% 到 100% 之间！")
                                                     : tr("网络流量的界限必须大于 0 KB/s！"));
        return false;
    }
    return true;
}

void TaskSettings::refuse(const std::string& text) {
    // Every refusal returns to the schedule page and sets applyPassed_ to 0, so confirm keeps the
    // dialog open.
    switchPage(1);
    messages_.look.textColor = colors::kGreen;
    messages_.show(text);
    applyPassed_ = 0;
}

void TaskSettings::stopTask() {
    tasks_.pressStopButton(task());
}

void TaskSettings::apply() {
    // Refused input writes nothing and leaves Apply as it was.
    if (!validate()) return;
    try {
        // One atomic write: a crash or a full disk never leaves half the settings applied.
        ConfigFile::Batch batch(config_);
        writeSettings();
        // Reached only when writeSettings threw nothing.
        batch.commit();
    } catch (const FileWriteError& error) {
        // The dialog stays open with the user's input, so nothing typed is lost.
        view_.setApplyEnabled(true);
        messages_.look.textColor = colors::kGreen;
        messages_.show(std::string(tr("设置未能保存：")) + error.what());
        applyPassed_ = 0;
    }
}

void TaskSettings::writeSettings() {
    // Disabled first; a failed write enables it again in apply.
    view_.setApplyEnabled(false);
    // A running task is stopped before its settings change.
    if (tasks_.isRunning(task())) stopTask();
    for (int page = 1; page <= 3; ++page) {
        // The shown page's clickable button is the hidden one, so this stores the page on screen
        // as TaskSetMode.
        if (view_.isPageButtonHidden(page)) config_.write(task(), keys::TaskSetMode, page);
    }
    SaveRunOptions();
    saveModeKeys();
    // After SaveRunOptions, because the preview's action word is read from the config.
    rebuildPreview();
    saveMessage();
    config_.write(task(), keys::TimeBeforeTip, view_.tipText());
}

void TaskSettings::SaveRunOptions() {
    const TaskAction action = view_.checkedAction();
    // Nothing checked leaves the stored action unchanged; a close mode of 0 likewise writes
    // nothing.
    if (action != TaskAction::Other)
        config_.write(task(), keys::RunOption, taskActionInfo(action).code);
    const int closeMode = view_.checkedCloseMode();
    if (closeMode == 1 || closeMode == 2) config_.write(task(), keys::ShutOption, closeMode);
}

void TaskSettings::SaveWeeklyMode() {
    if (view_.checkedMode() != TaskMode::Weekly) return;
    writeMode(TaskMode::Weekly);
    for (int day = 0; day < 7; ++day) {
        const Weekday& weekday = kWeekdays[day];
        config_.writeInteger(taskSection(task()), weekday.flagKey, view_.isDayChecked(day) ? 1 : 0);
        config_.writeString(taskSection(task()), weekday.timeKey, formatTime(view_.dayTime(day)));
    }
    stopTask();
}

void TaskSettings::writeMode(TaskMode mode) {
    config_.write(task(), keys::TaskMode, taskModeCode(mode));
}

void TaskSettings::saveModeKeys() {
    // Only the checked mode's keys are written, so the other modes keep their stored values; None
    // writes not even the mode.
    switch (view_.checkedMode()) {
        case TaskMode::Daily:
            writeMode(TaskMode::Daily);
            config_.write(task(), keys::TaskMode1Time, formatTime(view_.dailyTime()));
            stopTask();
            break;
        case TaskMode::Weekly:
            SaveWeeklyMode();
            break;
        case TaskMode::Delay:
            writeMode(TaskMode::Delay);
            config_.write(task(), keys::TaskMode3Time, view_.delayText());
            config_.write(task(), keys::SavRunState, view_.isSaveStateChecked() ? 1 : 0);
            stopTask();
            break;
        case TaskMode::Condition:
            saveCondition();
            break;
        case TaskMode::OneTime:
            writeMode(TaskMode::OneTime);
            config_.write(task(), keys::TaskMode4Date, formatDate(view_.onceDate()));
            config_.write(task(), keys::TaskMode4Time, formatTime(view_.onceTime()));
            stopTask();
            break;
        case TaskMode::None:
        case TaskMode::Other:
            break;
    }
}

// The program's name only for a program's end and the threshold only for the quiet kinds,
// so the other kinds' values stay as they were.
void TaskSettings::saveCondition() {
    const ConditionKind kind = view_.conditionKind();
    writeMode(TaskMode::Condition);
    config_.write(task(), keys::TaskMode5Kind, conditionKindCode(kind));
    // validate ran before writeSettings and refused minutes text that does not parse, so the
    // dereference has a value.
    config_.write(task(), keys::TaskMode5Minutes,
                  std::to_string(*parseInteger(view_.conditionMinutesText())));
    if (kind == ConditionKind::ProgramEnded)
        config_.write(task(), keys::TaskMode5Program, view_.conditionProgram());
    if (usesThreshold(kind))
        config_.write(task(), keys::conditionThreshold(0), *parseInteger(view_.conditionThresholdText()));
    stopTask();
}

void TaskSettings::saveMessage() {
    // Option 1 stores only the choice and keeps any old memo text; no option checked writes
    // nothing.
    switch (view_.checkedMessageOption()) {
        case 1:
            config_.write(task(), keys::MSGOption, 1);
            break;
        case 2:
            config_.write(task(), keys::MSGOption, 2);
            // Stored scrambled, with CR LF between lines: the form windowShown unscrambles and
            // splits.
            config_.write(task(), keys::MSGText, ScrambleText(joinMemoLines(view_.memoLines())));
            break;
    }
}

void TaskSettings::confirm() {
    // Set before apply so that only a refusal or a failed write, which sets 0, keeps the dialog
    // open.
    applyPassed_ = 1;
    apply();
    if (applyPassed_ == 1) view_.closeDialog();
}

void TaskSettings::cancel() {
    // Closes without writing; edits since the last apply are not stored.
    view_.closeDialog();
}

}  // namespace kelvaro
