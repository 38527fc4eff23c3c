/*
 * Runs the run list window's buttons through the view. Each showing loads the current task's
 * stored list, and browsing appends a chosen file. Saving writes the view's entries and closes the
 * window only when the write succeeded.
 */
#include "core/settings/RunListEditor.h"

#include "core/config/RunList.h"
#include "translation/Translation.h"

namespace kelvaro {

namespace {

// Each button's place and the editor method its click calls.
constexpr RunListButton kButtons[] = {
    {"BrowseButton", N_("浏览"), {313, 28, 41, 21}, &RunListEditor::browse},
    {"DelList", N_("删除"), {313, 55, 41, 21}, &RunListEditor::removeSelected},
    {"ClearListButton", N_("清空"), {313, 81, 41, 21}, &RunListEditor::clearList},
    {"SaveList", N_("保存"), {313, 108, 41, 21}, &RunListEditor::saveList},
    {"CloseListForm", N_("取消"), {313, 135, 41, 21}, &RunListEditor::closeList},
};

}  // namespace

void RunListEditor::windowShown() {
    view_.setEntries(loadRunList(config_, state_.taskIdentifier));
}

void RunListEditor::browse() {
    if (const auto file = view_.chooseFile()) view_.appendEntry(*file);
}

void RunListEditor::saveList() {
    if (saveRunListOrTell(config_, state_.taskIdentifier, view_.entries(), errorBox_))
        view_.closeList(true);
}

std::span<const RunListButton> RunListButtons() {
    return kButtons;
}

}  // namespace kelvaro
