/*
 * Drives RunListEditor through a fake list view and the named button table, then reads the
 * ConfigFile back with loadRunList. The fixture saves two entries for Task1 and points the program
 * state at Task1, so every test starts from that stored list.
 */
#include "core/settings/RunListEditor.h"

#include <gtest/gtest.h>

#include "core/config/RunList.h"
#include "core/config/RunListLimit.h"
#include "fakes/MemoryFileSystem.h"
#include "unit/settings/tasksettings/FakeTaskSettingsView.h"

namespace kelvaro {
namespace {

const std::string kPath = "/cfg/ShutDown.Dat";

// Keeps entries in a vector; an empty chosen makes the file dialog count as cancelled, and
// closeList records whether the list closed saved.
class FakeRunListView : public RunListView {
public:
    void setEntries(const std::vector<std::string>& entries) override { shown = entries; }
    std::vector<std::string> entries() const override { return shown; }
    void appendEntry(const std::string& path) override { shown.push_back(path); }
    void removeSelectedEntries() override { shown.pop_back(); }  // the last one selected
    std::optional<std::string> chooseFile() override { return chosen; }
    void copyCurrentEntry() override { copied = true; }
    void closeList(bool saved) override { closed = saved ? "saved" : "unsaved"; }

    std::vector<std::string> shown;
    std::optional<std::string> chosen;
    bool copied = false;
    std::string closed;
};

class RunListEditorTest : public ::testing::Test {
protected:
    RunListEditorTest() {
        state.taskIdentifier = TaskId::Task1;
        saveRunList(config, TaskId::Task1, {"/bin/a", "/bin/b"});
    }
    // Calls, through its member pointer, each button in the table whose name matches; a name not
    // in the table calls nothing.
    void click(const char* name) {
        for (const RunListButton& button : RunListButtons())
            if (std::string(button.name) == name) (editor.*button.click)();
    }

    MemoryFileSystem files;
    ConfigFile config{files, kPath};
    ProgramState state;
    RecordingMessageView messages;
    MessageDialog errorBox{messages};
    FakeRunListView view;
    RunListEditor editor{view, config, state, errorBox};
};

// Browse adds /bin/c, DelList removes it again and the cancelled browse adds nothing, so saving
// writes the original two entries.
TEST_F(RunListEditorTest, ShowsTheStoredListAndSavesWhatTheUserGathered) {
    editor.windowShown();
    EXPECT_EQ(view.shown, (std::vector<std::string>{"/bin/a", "/bin/b"}));
    view.chosen = "/bin/c";
    click("BrowseButton");
    click("DelList");  // the chosen file again
    view.chosen.reset();
    click("BrowseButton");  // cancelled
    click("SaveList");
    EXPECT_EQ(view.closed, "saved");
    EXPECT_EQ(loadRunList(config, TaskId::Task1), (std::vector<std::string>{"/bin/a", "/bin/b"}));
}

TEST_F(RunListEditorTest, ClearAndCancelLeaveTheFileAsItWas) {
    editor.windowShown();
    click("ClearListButton");
    EXPECT_TRUE(view.shown.empty());
    click("CloseListForm");
    EXPECT_EQ(view.closed, "unsaved");
    EXPECT_EQ(loadRunList(config, TaskId::Task1).size(), 2u);
}

// The view is filled without windowShown, to one more entry than the limit; saving then shows one
// message, leaves the list open and writes nothing.
TEST_F(RunListEditorTest, AListTooLongToSaveStaysOpenAndSaysWhy) {
    view.shown.assign(kRunListLimit + 1, "/bin/x");
    click("SaveList");
    EXPECT_EQ(view.closed, "");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(loadRunList(config, TaskId::Task1).size(), 2u);
}

TEST_F(RunListEditorTest, ADoubleClickCopiesTheCurrentEntry) {
    editor.fileDoubleClicked();
    EXPECT_TRUE(view.copied);
}

}  // namespace
}  // namespace kelvaro
