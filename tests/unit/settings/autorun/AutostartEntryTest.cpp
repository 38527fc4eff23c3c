// The autostart entry: its Exec line for hostile paths, and what a desktop really starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fakes/MemoryFileSystem.h"
#include "platform/linux/system/PosixFileSystem.h"
#include "platform/linux/system/XdgAutostartEntries.h"

namespace kelvaro {
namespace {

TEST(AutostartEntry, ExecLineIsQuotedAndEscapedByTheDesktopEntryRules) {
    struct Case {
        const char* program;
        const char* exec;  // as it stands in the file
    };
    const Case cases[] = {
        {"/usr/bin/kelvaro", "/usr/bin/kelvaro /autorun"},
        {"/opt/my apps/kelvaro", "\"/opt/my apps/kelvaro\" /autorun"},
        {"/opt/say \"hi\"/kelvaro", "\"/opt/say \\\\\"hi\\\\\"/kelvaro\" /autorun"},
        {"/opt/it's/kelvaro", "\"/opt/it's/kelvaro\" /autorun"},
        {"/opt/100%/kelvaro",
         "/bin/sh -c \"exec \\\\\"\\\\$0\\\\\" \\\\\"\\\\$@\\\\\"\" /opt/100%%/kelvaro /autorun"},
        {"/opt/$HOME/kelvaro", "\"/opt/\\\\$HOME/kelvaro\" /autorun"},
        {"/opt/back\\slash/kelvaro", "\"/opt/back\\\\\\\\slash/kelvaro\" /autorun"},
        {"/opt/`id`;x/kelvaro", "\"/opt/\\\\`id\\\\`;x/kelvaro\" /autorun"},
        {"/home/用户/定时 关机/kelvaro", "\"/home/用户/定时 关机/kelvaro\" /autorun"},
        {"/opt/two\nlines/kelvaro", "\"/opt/two\\nlines/kelvaro\" /autorun"},
    };
    for (const auto& c : cases) {
        // Only the program varies; the single /autorun switch follows it in every expected line.
        EXPECT_EQ(desktopExecLine({c.program, {"/autorun"}}), c.exec) << c.program;
    }
}

// Writing must create the missing autostart folder and report a failure when it cannot write or
// create it; deleting an entry that does not exist counts as success.
TEST(AutostartEntry, WritesOneEntryAndDeletingAMissingOneSucceeds) {
    MemoryFileSystem files;
    XdgAutostartEntries entries(files, "/home/u/.config/autostart");
    EXPECT_FALSE(entries.RunValueExists("VeskSD"));
    ASSERT_TRUE(entries.WriteRunValue("VeskSD", {"/opt/k/kelvaro", {"/autorun"}}));
    // createdFolders records each folder the code asked the fake to create.
    EXPECT_TRUE(files.createdFolders.contains("/home/u/.config/autostart"));
    const auto text = files.content("/home/u/.config/autostart/VeskSD.desktop").value();
    EXPECT_NE(text.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(text.find("\nType=Application\n"), std::string::npos);
    EXPECT_NE(text.find("\nExec=/opt/k/kelvaro /autorun\n"), std::string::npos);
    EXPECT_TRUE(entries.RunValueExists("VeskSD"));

    // An entry the desktop's own settings switched off counts as absent.
    files.setFile("/home/u/.config/autostart/VeskSD.desktop", text + "Hidden=true\n");
    EXPECT_FALSE(entries.RunValueExists("VeskSD"));

    // The folder stays read-only, so the next write fails with both faults present.
    files.readOnlyFolders.insert("/home/u/.config/autostart");
    EXPECT_FALSE(entries.WriteRunValue("VeskSD", {"/opt/k/kelvaro", {"/autorun"}}));
    files.failCreateFolders = true;
    EXPECT_FALSE(entries.WriteRunValue("VeskSD", {"/opt/k/kelvaro", {"/autorun"}}));
    EXPECT_TRUE(entries.DeleteRunValue("NoSuchEntry"));
}

// Only keys in the [Desktop Entry] group can switch an entry off: blanks around the equals sign
// and a CRLF ending still count, a false Hidden or a true enabled value keeps the entry on, and
// the same keys under an action group are ignored.
TEST(AutostartEntry, OnlyTheMainGroupsSwitchesTurnAnEntryOff) {
    struct Case {
        const char* lines;  // after the main group's heading
        bool exists;
    };
    const Case cases[] = {
        {"Exec=k\n", true},
        {"Exec=k\nHidden=true\n", false},
        {"Exec=k\nHidden = true\r\n", false},
        {"Exec=k\nHidden=false\n", true},
        {"Exec=k\nX-GNOME-Autostart-enabled=false\n", false},
        {"Exec=k\nX-GNOME-Autostart-enabled=true\n", true},
        {"Exec=k\n[Desktop Action Off]\nHidden=true\n", true},
        {"Exec=k\n[Desktop Action Off]\nX-GNOME-Autostart-enabled=false\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        MemoryFileSystem files;
        XdgAutostartEntries entries(files, "/a");
        files.setFile("/a/VeskSD.desktop", std::string("[Desktop Entry]\n") + c.lines);
        EXPECT_EQ(entries.RunValueExists("VeskSD"), c.exists);
    }
}

// A file that is missing or unreadable yields an empty string, so a missing record fails the
// comparison instead of throwing.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Copies a small argument recorder to a hostile path, writes its entry and lets GLib start
// it: the recorded command line must be the path and "/autorun", nothing more or less.
TEST(AutostartEntry, DesktopStartsExactlyTheProgramWithTheSwitch) {
    if (!std::filesystem::exists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
    // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable array; it returns
    // the name of the new folder.
    char pattern[] = "/tmp/kelvaro-autostart-XXXXXX";
    const std::filesystem::path root = mkdtemp(pattern);
    // The same hostile characters as the Exec cases: a blank, both kinds of quote, percent,
    // dollar, backslash, backquote with ; and &, and non-ASCII text with a blank.
    const std::string hostileFolders[] = {"with blank", "quote\"d",    "it's",   "100%",
                                          "$HOME",      "back\\slash", "`id`;&", "定时 关机"};
    for (const auto& folder : hostileFolders) {
        SCOPED_TRACE(folder);
        const auto program = root / folder / "kelvaro";
        std::filesystem::create_directories(program.parent_path());
        // The recorder writes $0 and then each argument on its own line into the file named by
        // RECORD, so any extra, missing or split argument changes the line count.
        std::ofstream(program) << "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\n' \"$a\"; "
                                  "done > \"$RECORD\"\n";
        // owner_all replaces all the permission bits with read, write and execute for the owner,
        // so the script can be run.
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);

        PosixFileSystem files;
        // Every folder writes the same VeskSD entry into root/autostart, replacing the entry
        // written for the folder before it.
        XdgAutostartEntries entries(files, (root / "autostart").string());
        ASSERT_TRUE(entries.WriteRunValue("VeskSD", {program.string(), {"/autorun"}}));
        const auto record = root / "record";
        // Removes the record of the previous folder, so a stale record cannot pass the check.
        std::filesystem::remove(record);
        // Private everything: GLib may look for a session bus.
        const std::string command = "cd '" + root.string() +
                                    "' && env HOME=. XDG_CONFIG_HOME=./cfg XDG_RUNTIME_DIR=. "
                                    "DBUS_SESSION_BUS_ADDRESS=unix:path=./no-bus "
                                    "DBUS_SYSTEM_BUS_ADDRESS=unix:path=./no-bus "
                                    "RECORD=./record /usr/bin/python3 " START_ENTRY_SCRIPT
                                    " autostart/VeskSD.desktop >/dev/null";
        // The relative paths in the command resolve inside root because of the cd; a result of 0
        // needs every step of the chain to succeed.
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(readAll(record), program.string() + "\n/autorun\n");
    }
    // Only reached when no ASSERT above has ended the test first.
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace kelvaro
