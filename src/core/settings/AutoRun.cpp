/*
 * Keeps the auto-start box, the autostart entry and the AutoRun flag in the System section in
 * step. A toggle writes or deletes the entry, and on success the flag follows. On refusal the box
 * is set back by code, which reruns the toggle handler with reverting_ set. A second refusal then
 * only shows whether the entry exists, with no further warning. The one-time question clears
 * PleaseAR before asking.
 */
#include "core/settings/AutoRun.h"

namespace kelvaro {

namespace {

constexpr const char* kSwitchOnRefused =
    "您的防毒软件或注册表监控软件(例如:卡巴斯基，瑞星注册表监控...)禁止本程序开启自动运行，"
    "不开启自动运行将影响本程序的执行效率，请关闭监控软件后再次开启本程序！";
constexpr const char* kSwitchOffRefused =
    "您的防毒软件或注册表监控软件(例如:卡巴斯基，瑞星注册表监控...)阻止了本次操作，"
    "建议不要取消自动运行！";

}  // namespace

void AutoRun::autoStartBoxToggled() {
    if (view_.isShowing()) view_.clearFocus();
    if (view_.autoStartChecked()) {
        switchOn();
    } else {
        switchOff();
    }
}

void AutoRun::switchOn() {
    if (entries_.WriteRunValue(kRunValueName, runCommand())) {
        config_.writeInteger(keys::kSystem, keys::AutoRun.key, 1);
    } else if (reverting_) {
        // While reverting, a second failure is not undone again; the box simply shows whether the
        // entry exists.
        view_.setAutoStartChecked(entries_.RunValueExists(kRunValueName));
    } else {
        revertBox(false);
        showWarning(kSwitchOnRefused);
    }
}

void AutoRun::switchOff() {
    if (entries_.DeleteRunValue(kRunValueName)) {
        config_.writeInteger(keys::kSystem, keys::AutoRun.key, 0);
    } else if (reverting_) {
        view_.setAutoStartChecked(entries_.RunValueExists(kRunValueName));
    } else {
        showWarning(kSwitchOffRefused);
        revertBox(true);
    }
}

void AutoRun::revertBox(bool checked) {
    // The flag covers the nested handler run that setBoxFromCode triggers.
    reverting_ = true;
    setBoxFromCode(checked);
    reverting_ = false;
}

void AutoRun::setBoxFromCode(bool checked) {
    // Setting the box to its current state runs no handler.
    if (view_.autoStartChecked() == checked) return;
    view_.setAutoStartChecked(checked);
    autoStartBoxToggled();
}

void AutoRun::showWarning(const char* text) {
    messages_.look.icon = MessageIcon::Stop;
    messages_.show(text);
}

void AutoRun::autoRunQuestionDue() {
    view_.setSleepTimerEnabled(false);
    // PleaseAR is cleared before asking, so a No or a closed question is not asked again.
    config_.writeInteger(keys::kSystem, keys::PleaseAR.key, 0);
    if (!view_.askAutoRunQuestion()) return;
    if (entries_.WriteRunValue(kRunValueName, runCommand())) {
        // The box set by code runs the handler, which writes the entry again and stores AutoRun 1.
        setBoxFromCode(true);
    } else {
        showWarning(kSwitchOnRefused);
    }
}

void AutoRun::RestoreAutoStartBox() {
    setBoxFromCode(entries_.RunValueExists(kRunValueName));
}

void AutoRun::ArmAutoRunQuestion() {
    if (config_.read(keys::kSystem, keys::PleaseAR) == 1 && !view_.autoStartChecked()) {
        view_.setSleepTimerEnabled(true);
    }
}

}  // namespace kelvaro
