// The auto-run box, the one-time question and the warnings when a change is refused.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/settings/AutoRun.h"
#include "fakes/MemoryFileSystem.h"
#include "platform/linux/system/XdgAutostartEntries.h"

namespace kelvaro {
namespace {

// Each Start reads and writes this file in the shared MemoryFileSystem, so values such as PleaseAR
// carry over from one start to the next.
constexpr const char* kConfigPath = "/opt/k/ShutDown.Dat";
// The program path every entry must end up pointing at; a start rewrites an entry that names
// another path to this one.
constexpr const char* kExe = "/opt/k/kelvaro";
// The exact warning expected when turning auto-run on is refused; texts() compares it whole
// against each Stop box.
const std::string kOnRefused =
    "您的防毒软件或注册表监控软件(例如:卡巴斯基，瑞星注册表监控...)禁止本程序开启自动运行，"
    "不开启自动运行将影响本程序的执行效率，请关闭监控软件后再次开启本程序！";
// The exact warning expected when turning auto-run off is refused.
const std::string kOffRefused =
    "您的防毒软件或注册表监控软件(例如:卡巴斯基，瑞星注册表监控...)阻止了本次操作，"
    "建议不要取消自动运行！";

// Keeps autostart entries in a map; the two flags let writing and deleting fail independently of
// each other.
struct FakeEntries : AutostartEntries {
    std::map<std::string, RunCommand> entries;
    bool refuseWrite = false;
    bool refuseDelete = false;
    bool WriteRunValue(const std::string& name, const RunCommand& command) override {
        if (refuseWrite) return false;
        entries[name] = command;
        return true;
    }
    bool DeleteRunValue(const std::string& name) override {
        // A delete is refused only while the entry exists, so deleting a missing name still
        // succeeds, just as XdgAutostartEntries does in its own test.
        if (refuseDelete && entries.contains(name)) return false;
        entries.erase(name);
        return true;
    }
    bool RunValueExists(const std::string& name) const override { return entries.contains(name); }
};

// Records what AutoRun does to the window: checked is both read and set by the code under test,
// timerEnabled shows whether the question is armed, and the counters prove how often the question
// was asked and the focus cleared.
struct FakeView : AutoRunView {
    bool checked = false;
    bool timerEnabled = false;
    bool showing = true;
    bool answerYes = false;
    int questions = 0;
    int focusClears = 0;
    bool autoStartChecked() const override { return checked; }
    void setAutoStartChecked(bool value) override { checked = value; }
    void setSleepTimerEnabled(bool enabled) override { timerEnabled = enabled; }
    bool isShowing() const override { return showing; }
    void clearFocus() override { ++focusClears; }
    // Counts every ask and returns the answer the test prepared, so a test can prove the question
    // appeared exactly once.
    bool askAutoRunQuestion() override {
        ++questions;
        return answerYes;
    }
};

struct Shown {
    MessageIcon icon;
    std::string text;
};

struct FakeMessages : MessageView {
    std::vector<Shown> shown;
    void showMessageBox(const MessageLook& look, const std::string& text) override {
        shown.push_back({look.icon, text});
    }
};

// One start of the program over the same files and autostart folder.
struct Start {
    // autoRun is declared after config, view and dialog, so those are built before it receives
    // them; the body then restores the box and arms the question, as a real start does.
    Start(MemoryFileSystem& files, AutostartEntries& entries)
        : config(files, kConfigPath), autoRun(config, entries, view, dialog, kExe) {
        autoRun.RestoreAutoStartBox();
        autoRun.ArmAutoRunQuestion();
    }
    ConfigFile config;
    FakeView view;
    FakeMessages messages;
    MessageDialog dialog{messages};
    AutoRun autoRun;
};

// Also fails the test for any message box whose icon is not Stop, so every expected warning must
// be shown as a Stop box.
std::vector<std::string> texts(const FakeMessages& messages) {
    std::vector<std::string> result;
    for (const auto& m : messages.shown) {
        EXPECT_EQ(m.icon, MessageIcon::Stop);
        result.push_back(m.text);
    }
    return result;
}

// Runs once per answer: the first start arms the timer without asking, the due question disarms
// it, and the choice is written down so that no later start asks again.
TEST(AutoRunQuestion, FirstStartAsksOnceAndNeverAgain) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        MemoryFileSystem files;
        FakeEntries entries;
        {
            Start first(files, entries);
            ASSERT_TRUE(first.view.timerEnabled);
            EXPECT_EQ(first.view.questions, 0);
            first.view.answerYes = yes;
            first.autoRun.autoRunQuestionDue();
            EXPECT_FALSE(first.view.timerEnabled);
            EXPECT_EQ(first.view.questions, 1);
            // The default 1 makes a read of 0 prove that PleaseAR was really written.
            EXPECT_EQ(first.config.readInteger("System", "PleaseAR", 1), 0);
            EXPECT_EQ(first.view.checked, yes);
            EXPECT_EQ(entries.entries.contains("VeskSD"), yes);
            // The default -1 tells an AutoRun value that was never written apart from a written 0;
            // after a "no" nothing is written.
            EXPECT_EQ(first.config.readInteger("System", "AutoRun", -1), yes ? 1 : -1);
            EXPECT_TRUE(first.messages.shown.empty());
        }
        if (yes) {
            const RunCommand& command = entries.entries.at("VeskSD");
            EXPECT_EQ(command.program, kExe);
            EXPECT_EQ(command.arguments, std::vector<std::string>{"/autorun"});
        }
        entries.entries.clear();  // even with auto-run off again, the question is gone
        // Same files, so the PleaseAR=0 written above keeps the timer off even though no entry
        // exists now.
        Start second(files, entries);
        EXPECT_FALSE(second.view.timerEnabled);
    }
}

TEST(AutoRunQuestion, StartWithTheEntryTicksTheBoxRewritesItAndDoesNotAsk) {
    MemoryFileSystem files;
    FakeEntries entries;
    // An entry left by an earlier start at another path; restoring must tick the box, point the
    // entry at kExe and record AutoRun=1 without arming the question.
    entries.entries["VeskSD"] = {"/old/place/kelvaro", {"/autorun"}};
    Start start(files, entries);
    EXPECT_TRUE(start.view.checked);
    EXPECT_EQ(entries.entries.at("VeskSD").program, kExe);
    EXPECT_EQ(start.config.readInteger("System", "AutoRun", -1), 1);
    EXPECT_FALSE(start.view.timerEnabled);
}

// The desktop's own tool switches an entry off by marking it; only the user turns it on again.
TEST(AutoRunBox, EntrySwitchedOffByTheDesktopStaysOffUntilTheUserTicks) {
    // The file name is the folder given to XdgAutostartEntries, the entry name and ".desktop".
    constexpr const char* kEntry = "/home/u/.config/autostart/VeskSD.desktop";
    // The exact text a fresh entry has; after the user ticks, the file must equal it, so every off
    // marker is gone.
    const std::string on = desktopEntryText({kExe, {"/autorun"}});
    // Hidden=true appended to a full entry, X-GNOME-Autostart-enabled=false, and the same key with
    // blanks around the equals sign.
    const std::string offForms[] = {
        on + "Hidden=true\n",
        "[Desktop Entry]\nType=Application\nExec=/opt/k/kelvaro /autorun\n"
        "X-GNOME-Autostart-enabled=false\n",
        "[Desktop Entry]\nExec=/opt/k/kelvaro /autorun\nX-GNOME-Autostart-enabled = false\n",
    };
    for (const auto& off : offForms) {
        SCOPED_TRACE(off);
        MemoryFileSystem files;
        // PleaseAR=0 keeps the question unarmed, so a start only restores the box.
        files.setFile(kConfigPath, "[System]\nPleaseAR=0\n");
        files.setFile(kEntry, off);
        XdgAutostartEntries entries(files, "/home/u/.config/autostart");
        // Two starts in a row must leave both the file and the cleared box alone; unlike a visible
        // entry, a switched-off one is not rewritten.
        for (int start = 0; start < 2; ++start) {
            Start again(files, entries);
            EXPECT_FALSE(again.view.checked);
            EXPECT_EQ(files.content(kEntry), off) << "a start changed the user's choice";
        }
        Start start(files, entries);
        // A click changes the box first and then reports the toggle; the handler reads the new
        // state from the view.
        start.view.checked = true;
        start.autoRun.autoStartBoxToggled();
        EXPECT_EQ(files.content(kEntry), on);
        EXPECT_TRUE(entries.RunValueExists("VeskSD"));
    }
}

enum class Action { Tick, Untick, AnswerYes };

TEST(AutoRunBox, EachRefusedChangeWarnsOnceAndTheBoxEndsTrue) {
    struct Case {
        const char* name;
        bool entryBefore;
        bool refuseWrite;
        bool refuseDelete;
        Action action;
        std::vector<std::string> warnings;
        bool boxAfter;
        int autoRunAfter;  // -1: not written
    };
    // The two untick cases with a refused delete differ only in refuseWrite, and only the one
    // whose write is allowed ends with AutoRun=1; a refused tick writes AutoRun=0, while a refused
    // "yes" writes nothing.
    const Case cases[] = {
        {"tick", false, false, false, Action::Tick, {}, true, 1},
        {"untick", true, false, false, Action::Untick, {}, false, 0},
        {"tick, write refused", false, true, false, Action::Tick, {kOnRefused}, false, 0},
        {"untick, delete refused", true, false, true, Action::Untick, {kOffRefused}, true, 1},
        {"tick, both refused", false, true, true, Action::Tick, {kOnRefused}, false, 0},
        {"untick, both refused", true, true, true, Action::Untick, {kOffRefused}, true, -1},
        {"yes, write refused", false, true, false, Action::AnswerYes, {kOnRefused}, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFileSystem files;
        FakeEntries entries;
        if (c.entryBefore) entries.entries["VeskSD"] = {kExe, {"/autorun"}};
        Start start(files, entries);
        files.removeFile(kConfigPath);  // forget what the start wrote
        // The refusals are set only after the start, so the start's own restore step is not
        // refused.
        entries.refuseWrite = c.refuseWrite;
        entries.refuseDelete = c.refuseDelete;
        switch (c.action) {
            case Action::Tick:
            case Action::Untick:
                start.view.checked = c.action == Action::Tick;
                start.autoRun.autoStartBoxToggled();
                break;
            case Action::AnswerYes:
                start.view.answerYes = true;
                start.autoRun.autoRunQuestionDue();
                break;
        }
        // Comparing whole vectors means one warning for each refused change and none when the
        // change succeeds.
        EXPECT_EQ(texts(start.messages), c.warnings);
        EXPECT_EQ(start.view.checked, c.boxAfter);
        // Whatever happened, the box must end up showing whether the entry really exists.
        EXPECT_EQ(start.view.checked, entries.RunValueExists("VeskSD"));
        EXPECT_EQ(start.config.readInteger("System", "AutoRun", -1), c.autoRunAfter);
    }
}

TEST(AutoRunBox, ClickWhileShowingMovesTheFocusAway) {
    MemoryFileSystem files;
    FakeEntries entries;
    Start start(files, entries);
    // The box is flipped on each round, so each call is a real change; the focus must be cleared
    // only while the window is showing.
    for (const bool showing : {true, false}) {
        start.view.showing = showing;
        start.view.focusClears = 0;
        start.view.checked = !start.view.checked;
        start.autoRun.autoStartBoxToggled();
        EXPECT_EQ(start.view.focusClears, showing ? 1 : 0);
    }
}

}  // namespace
}  // namespace kelvaro
