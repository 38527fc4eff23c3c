// TForm3 driven as a user would: the hot-key box both ways, the writes, the messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/config/Scramble.h"
#include "fakes/MemoryFileSystem.h"
#include "ui/dialogs/AdvSetForm.h"

namespace kelvaro {
namespace {

// The folder is made read-only in one test so that writing the file fails.
constexpr const char* kConfigPath = "/opt/k/ShutDown.Dat";

// Saves each registration as "id modifiers key" and always reports success, so the dialog
// continues as it would after a real registration.
struct FakeHotKeys : HotKeys {
    std::vector<std::string> calls;
    HotKeyResult registerHotKey(int id, int modifiers, int virtualKey) override {
        calls.push_back(std::to_string(id) + " " + std::to_string(modifiers) + " " +
                        std::to_string(virtualKey));
        return HotKeyResult::Registered;
    }
    void unregisterHotKey(int) override {}
    void setHandler(std::function<void(int)>) override {}
};

// Runs `action` once the modal window `name` is up, from the event loop it runs.
void whenModal(const char* name, std::function<void(QWidget*)> action) {
    // A zero-delay timer lets this run inside the event loop of whatever modal window is being
    // shown.
    QTimer::singleShot(0, [name, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == name) {
            action(modal);
        } else {
            // Until the named window is active it reschedules itself for the next pass; if the
            // window never appears, the test waits forever.
            whenModal(name, action);
        }
    });
}

// The dialog is shared by the whole test, so each test sets up its settings file before opening
// it.
class AdvSetFormTest : public ::testing::Test {
protected:
    // 9527 appears as the first field of every recorded registration.
    AdvSetFormTest() { state.hotKeyId = 9527; }
    template <typename T>
    T* find(const char* name) {
        return form.findChild<T*>(name);
    }
    // Opens the dialog and hands it to `user`, who must close it.
    void open(std::function<void()> user) {
        // `user` runs only once the dialog named TForm3 is the active modal window, not before its
        // loop is running.
        whenModal("TForm3", [user](QWidget*) { user(); });
        form.showModal();
    }
    // -1 marks a key that was never written.
    int readInt(const char* key) { return config.readInteger("System", key, -1); }
    void typeHotKey(QKeySequenceEdit* edit, Qt::KeyboardModifiers modifiers, Qt::Key key) {
        // One key click enters one chord; a second call adds another, which the box then drops.
        QTest::keyClick(edit, key, modifiers);
    }

    QWidget mainWindow;
    MemoryFileSystem files;
    ConfigFile config{files, kConfigPath};
    FakeHotKeys hotKeys;
    ProgramState state;
    // Declared last, because it needs the config, the files, the hot keys and the state built
    // first.
    TForm3 form{config, files, hotKeys, state, &mainWindow};
};

TEST(HotKeyValue, StoredValueAndKeyCombinationConvertBothWays) {
    struct Case {
        const char* keys;
        int value;
    };
    // The empty sequence stores 0, and 0 converts back to an empty sequence.
    const Case cases[] = {{"Ctrl+Alt+A", 49217},   {"Ctrl+Alt+F5", 49268},
                          {"Alt+F1", 32880},       {"Shift+F12", 8315},
                          {"Ctrl+Shift+9", 24633}, {"Ctrl+Alt+Del", 49198},
                          {"Alt+PgDown", 32802},   {"", 0}};
    for (const auto& c : cases) {
        const QKeySequence keys(c.keys);
        EXPECT_EQ(shortCutFromKeySequence(keys), c.value) << c.keys;
        EXPECT_EQ(keySequenceFromShortCut(c.value), keys) << c.value;
    }
    // Only the first chord is a hot key; keys without a code store code 0.
    EXPECT_EQ(shortCutFromKeySequence(QKeySequence("Ctrl+Alt+A, B")), 49217);
    // Ctrl+Alt with code 0 gives 49152, so Ctrl+Alt+A's 49217 is 49152 plus the 65 that the
    // registration test below receives as its key.
    EXPECT_EQ(shortCutFromKeySequence(QKeySequence("Ctrl+Alt+Ä")), 49152);
}

TEST_F(AdvSetFormTest, ShowFillsTheControlsWithoutSelectingFromCode) {
    // The path is stored scrambled; the edit must show it unscrambled, spaces and non-ASCII
    // characters included.
    files.setFile(kConfigPath, "[System]\nSoundPath=" + ScrambleText("/home/u/叮 咚.wav") +
                                   "\nSoundOption=1\nTrayicon=0\nHotKey=1\nHotKeyValue=49268\n");
    open([&] {
        EXPECT_EQ(find<QLineEdit>("SoundEdit")->text(), "/home/u/叮 咚.wav");
        EXPECT_TRUE(find<QRadioButton>("DefaultSound")->isChecked());
        EXPECT_TRUE(find<QCheckBox>("TrayIcoCheckBox")->isChecked());
        EXPECT_EQ(find<QKeySequenceEdit>("HotKeyEdit")->keySequence(), QKeySequence("Ctrl+Alt+F5"));
        EXPECT_TRUE(find<QRadioButton>("DefaultHotKey")->isChecked());
        // Typing and clicking in the path both pick the own sound.
        QTest::keyClicks(find<QLineEdit>("SoundEdit"), "x");
        EXPECT_TRUE(find<QRadioButton>("OwnSound")->isChecked());
        // Set from code to put the choice back, so that the click on the next line is what picks
        // the own sound.
        find<QRadioButton>("DefaultSound")->setChecked(true);
        QTest::mouseClick(find<QLineEdit>("SoundEdit"), Qt::LeftButton);
        EXPECT_TRUE(find<QRadioButton>("OwnSound")->isChecked());
        find<QPushButton>("CloseButton")->click();
    });
    EXPECT_FALSE(form.isVisible());
}

TEST_F(AdvSetFormTest, UserChoicesAreWrittenAndTheKeyRegistered) {
    // The chosen sound file is put in the memory file system before the dialog checks it.
    files.setFile("/home/u/bell.WAV", "RIFF");
    open([&] {
        find<QRadioButton>("OwnSound")->click();
        QTest::keyClicks(find<QLineEdit>("SoundEdit"), "/home/u/bell.WAV");
        find<QCheckBox>("TrayIcoCheckBox")->click();
        auto* edit = find<QKeySequenceEdit>("HotKeyEdit");
        typeHotKey(edit, Qt::ControlModifier | Qt::AltModifier, Qt::Key_A);
        typeHotKey(edit, Qt::NoModifier, Qt::Key_B);  // a second chord is dropped
        EXPECT_EQ(edit->keySequence(), QKeySequence("Ctrl+Alt+A"));
        EXPECT_TRUE(find<QRadioButton>("OwnHotKey")->isChecked());
        find<QPushButton>("YesButton")->click();
    });
    // SoundOption 2 and HotKey 2 are the own choices; 1 was read as the default choices in the
    // previous test.
    EXPECT_EQ(readInt("SoundOption"), 2);
    EXPECT_EQ(UnscrambleText(config.readString("System", "SoundPath", "")), "/home/u/bell.WAV");
    EXPECT_EQ(readInt("Trayicon"), 0);
    EXPECT_EQ(readInt("HotKey"), 2);
    EXPECT_EQ(readInt("HotKeyValue"), 49217);
    // id 9527, then the modifiers and key that Ctrl+Alt+A gives.
    EXPECT_EQ(hotKeys.calls, std::vector<std::string>{"9527 3 65"});
}

TEST_F(AdvSetFormTest, RefusedSoundShowsTheMessageAndKeepsTheDialogOpen) {
    files.setFile(kConfigPath, "[System]\nHotKey=1\n");
    // A byte-for-byte copy, so any rewrite of the file, even with the same values, fails the test.
    const std::string before = files.content(kConfigPath).value();
    QString shown;
    open([&] {
        find<QRadioButton>("OwnSound")->click();
        // Registered before the click, because the message box's own modal loop is what runs this
        // timer.
        whenModal("MsgDlg0", [&](QWidget* box) {
            shown = box->findChild<QLabel*>("MessageText")->text();
            box->close();
        });
        find<QPushButton>("YesButton")->click();
        EXPECT_TRUE(form.isVisible());
        // Everything changed, then cancelled: nothing is written.
        find<QCheckBox>("TrayIcoCheckBox")->click();
        find<QRadioButton>("OwnHotKey")->click();
        find<QPushButton>("CloseButton")->click();
    });
    EXPECT_EQ(shown, "您还未选择自定义声音文件！");
    EXPECT_EQ(files.content(kConfigPath).value(), before);
    EXPECT_TRUE(hotKeys.calls.empty());
}

TEST_F(AdvSetFormTest, SettingsFileThatCannotBeWrittenIsReportedAndTheDialogStays) {
    // Writes into /opt/k fail, so Yes cannot save the file.
    files.readOnlyFolders.insert("/opt/k");
    QString shown;
    open([&] {
        whenModal("MsgDlg0", [&](QWidget* box) {
            shown = box->findChild<QLabel*>("MessageText")->text();
            box->close();
        });
        find<QPushButton>("YesButton")->click();
        EXPECT_TRUE(form.isVisible());
        find<QPushButton>("CloseButton")->click();
    });
    // The message must name the file that could not be written.
    EXPECT_TRUE(shown.contains(kConfigPath)) << shown.toStdString();
}

}  // namespace
}  // namespace kelvaro
