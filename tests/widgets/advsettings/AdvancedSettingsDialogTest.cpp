// AdvancedSettingsDialog driven as a user would: the hot-key box both ways, the writes, the messages.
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
#include "support/LinkHover.h"
#include "ui/qt/dialogs/AdvancedSettingsDialog.h"

namespace kelvaro::qt {
namespace {

constexpr const char* kConfigPath = "/opt/k/ShutDown.Dat";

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
    QTimer::singleShot(0, [name, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == name) {
            action(modal);
        } else {
            whenModal(name, action);
        }
    });
}

class AdvancedSettingsDialogTest : public ::testing::Test {
protected:
    AdvancedSettingsDialogTest() { state.hotKeyId = 9527; }
    template <typename T>
    T* find(const char* name) {
        return form.findChild<T*>(name);
    }
    // Opens the dialog and hands it to `user`, who must close it.
    void open(std::function<void()> user) {
        whenModal("AdvancedSettingsDialog", [user](QWidget*) { user(); });
        form.showModal();
    }
    int readInt(const char* key) { return config.readInteger("System", key, -1); }
    void typeHotKey(QKeySequenceEdit* edit, Qt::KeyboardModifiers modifiers, Qt::Key key) {
        QTest::keyClick(edit, key, modifiers);
    }

    QWidget mainWindow;
    MemoryFileSystem files;
    ConfigFile config{files, kConfigPath};
    FakeHotKeys hotKeys;
    ProgramState state;
    AdvancedSettingsDialog form{config, files, hotKeys, state, &mainWindow};
};

TEST(HotKeyValue, StoredValueAndKeyCombinationConvertBothWays) {
    struct Case {
        const char* keys;
        int value;
    };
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
    EXPECT_EQ(shortCutFromKeySequence(QKeySequence("Ctrl+Alt+Ä")), 49152);
}

TEST_F(AdvancedSettingsDialogTest, ShowFillsTheControlsWithoutSelectingFromCode) {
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
        find<QRadioButton>("DefaultSound")->setChecked(true);
        QTest::mouseClick(find<QLineEdit>("SoundEdit"), Qt::LeftButton);
        EXPECT_TRUE(find<QRadioButton>("OwnSound")->isChecked());
        find<QPushButton>("CloseButton")->click();
    });
    EXPECT_FALSE(form.isVisible());
}

TEST_F(AdvancedSettingsDialogTest, UserChoicesAreWrittenAndTheKeyRegistered) {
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
    EXPECT_EQ(readInt("SoundOption"), 2);
    EXPECT_EQ(UnscrambleText(config.readString("System", "SoundPath", "")), "/home/u/bell.WAV");
    EXPECT_EQ(readInt("Trayicon"), 0);
    EXPECT_EQ(readInt("HotKey"), 2);
    EXPECT_EQ(readInt("HotKeyValue"), 49217);
    EXPECT_EQ(hotKeys.calls, std::vector<std::string>{"9527 3 65"});
}

TEST_F(AdvancedSettingsDialogTest, AChordWithSuperIsRefusedInTheBoxAndTheReasonShownUnderIt) {
    files.setFile(kConfigPath, "[System]\nHotKey=2\nHotKeyValue=49217\n");
    open([&] {
        auto* edit = find<QKeySequenceEdit>("HotKeyEdit");
        auto* hint = find<QLabel>("HotKeyHint");
        EXPECT_TRUE(hint->text().isEmpty());
        typeHotKey(edit, Qt::MetaModifier, Qt::Key_A);
        EXPECT_EQ(edit->findChild<QLineEdit*>()->text(), "Ctrl + Alt + A");
        EXPECT_TRUE(hint->isVisible());
        EXPECT_TRUE(hint->text().contains("Win")) << hint->text().toStdString();
        find<QPushButton>("YesButton")->click();
    });
    EXPECT_EQ(readInt("HotKeyValue"), 49217);
    EXPECT_EQ(hotKeys.calls, std::vector<std::string>{"9527 3 65"});
}

TEST_F(AdvancedSettingsDialogTest, PressingTheCombinationAlreadyShownChoosesTheOwnHotKey) {
    files.setFile(kConfigPath, "[System]\nHotKey=1\nHotKeyValue=49217\n");
    open([&] {
        EXPECT_TRUE(find<QRadioButton>("DefaultHotKey")->isChecked());
        typeHotKey(find<QKeySequenceEdit>("HotKeyEdit"), Qt::ControlModifier | Qt::AltModifier,
                   Qt::Key_A);
        EXPECT_TRUE(find<QRadioButton>("OwnHotKey")->isChecked());
        find<QPushButton>("CloseButton")->click();
    });
}

TEST_F(AdvancedSettingsDialogTest, ShiftWithADigitIsStoredUnshiftedAndAKeyWithoutCtrlOrAltIsWarnedOf) {
    struct Case {
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;  // as Qt reports it: the shifted symbol
        const char* shown;
        int value;
        const char* registration;
        bool warned;
    };
    const Case cases[] = {
        {Qt::ShiftModifier, Qt::Key_Exclam, "Shift + 1", 8241, "9527 4 49", true},
        {Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_Question, "Ctrl + Shift + /", 24767,
         "9527 6 191", false},
        {Qt::NoModifier, Qt::Key_F9, "F9", 120, "9527 0 120", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        hotKeys.calls.clear();
        QString hint;
        QString warning;
        bool openWhenWarned = false;
        open([&] {
            auto* edit = find<QKeySequenceEdit>("HotKeyEdit");
            typeHotKey(edit, c.modifiers, c.key);
            EXPECT_EQ(edit->findChild<QLineEdit*>()->text(), c.shown);
            hint = find<QLabel>("HotKeyHint")->text();
            // A box that is not expected is not waited for: it would stay open and fail.
            if (c.warned) {
                whenModal("MessageBox", [&](QWidget* box) {
                    warning = box->findChild<QLabel*>("MessageText")->text();
                    openWhenWarned = form.isVisible();
                    box->close();
                });
            }
            find<QPushButton>("YesButton")->click();
        });
        EXPECT_EQ(readInt("HotKeyValue"), c.value);
        EXPECT_EQ(hotKeys.calls, std::vector<std::string>{c.registration});
        EXPECT_EQ(warning.contains("其他程序都收不到它"), c.warned) << warning.toStdString();
        EXPECT_EQ(hint.contains("其他程序将收不到"), c.warned) << hint.toStdString();
        EXPECT_EQ(openWhenWarned, c.warned);
    }
}

TEST_F(AdvancedSettingsDialogTest, TheLinkIsRedOnlyUnderTheMouse) {
    open([&] {
        auto* link = find<QPushButton>("LinkLabel");
        EXPECT_EQ(link->text(), "免费软件，欢迎访问作者网站");
        EXPECT_EQ(redPixels(*link), 0);
        link->setFocus();
        EXPECT_EQ(redPixels(*link), 0);
        moveMouseOnto(*link);
        EXPECT_GT(redPixels(*link), 0);
        moveMouseAway(*link);
        EXPECT_EQ(redPixels(*link), 0);
        find<QPushButton>("CloseButton")->click();
    });
}

TEST_F(AdvancedSettingsDialogTest, RefusedSoundShowsTheMessageAndKeepsTheDialogOpen) {
    files.setFile(kConfigPath, "[System]\nHotKey=1\n");
    const std::string before = files.content(kConfigPath).value();
    QString shown;
    open([&] {
        find<QRadioButton>("OwnSound")->click();
        whenModal("MessageBox", [&](QWidget* box) {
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

TEST_F(AdvancedSettingsDialogTest, SettingsFileThatCannotBeWrittenIsReportedAndTheDialogStays) {
    files.readOnlyFolders.insert("/opt/k");
    QString shown;
    open([&] {
        whenModal("MessageBox", [&](QWidget* box) {
            shown = box->findChild<QLabel*>("MessageText")->text();
            box->close();
        });
        find<QPushButton>("YesButton")->click();
        EXPECT_TRUE(form.isVisible());
        find<QPushButton>("CloseButton")->click();
    });
    EXPECT_TRUE(shown.contains(kConfigPath)) << shown.toStdString();
}

}  // namespace
}  // namespace kelvaro::qt
