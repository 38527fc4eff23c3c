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
#include "support/UrlRecorder.h"
#include "ui/qt/dialogs/AdvancedSettingsDialog.h"

namespace kelvaro::qt {
namespace {

// One test makes this folder read-only so that writing the settings fails.
constexpr const char* kConfigPath = "/opt/k/ShutDown.Dat";

// Records each registration as "id modifiers key" and always reports success, so the dialog
// carries on past registering.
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
    // Zero-delay timers run inside whatever modal loop is active, which is how the test acts while
    // a dialog blocks.
    QTimer::singleShot(0, [name, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == name) {
            action(modal);
        } else {
            // The wait is retried on every event-loop pass and never gives up, so a window that
            // never opens hangs the test.
            whenModal(name, action);
        }
    });
}

class AdvancedSettingsDialogTest : public ::testing::Test {
protected:
    // 9527 is the first field of every registration the tests expect.
    AdvancedSettingsDialogTest() { state.hotKeyId = 9527; }
    template <typename T>
    T* find(const char* name) {
        return form.findChild<T*>(name);
    }
    // Opens the dialog and hands it to `user`, who must close it.
    void open(std::function<void()> user) {
        // Waits for the dialog's own object name, so `user` never runs against a box that is not
        // shown yet.
        whenModal("AdvancedSettingsDialog", [user](QWidget*) { user(); });
        form.showModal();
    }
    // -1 marks a key that is not in the file.
    int readInt(const char* key) { return config.readInteger("System", key, -1); }
    void typeHotKey(QKeySequenceEdit* edit, Qt::KeyboardModifiers modifiers, Qt::Key key) {
        // Each call types one chord.
        QTest::keyClick(edit, key, modifiers);
    }

    QWidget mainWindow;
    MemoryFileSystem files;
    ConfigFile config{files, kConfigPath};
    FakeHotKeys hotKeys;
    ProgramState state;
    // Declared last, because it is built from the members above.
    AdvancedSettingsDialog form{config, files, hotKeys, state, &mainWindow};
};

TEST(HotKeyValue, StoredValueAndKeyCombinationConvertBothWays) {
    struct Case {
        const char* keys;
        int value;
    };
    // 0 stands for the empty sequence in both directions.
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
    // Ctrl+Alt with code 0 gives 49152, so the 49217 for Ctrl+Alt+A above is 49152 plus 65, the
    // key that the registration test records.
    EXPECT_EQ(shortCutFromKeySequence(QKeySequence("Ctrl+Alt+Ä")), 49152);
}

TEST_F(AdvancedSettingsDialogTest, ShowFillsTheControlsWithoutSelectingFromCode) {
    // SoundPath is written scrambled; the edit must show it in plain text, including the space and
    // the non-ASCII characters.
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
        // Set back from code, so that only the mouse click on the next line can pick the own sound
        // again.
        find<QRadioButton>("DefaultSound")->setChecked(true);
        QTest::mouseClick(find<QLineEdit>("SoundEdit"), Qt::LeftButton);
        EXPECT_TRUE(find<QRadioButton>("OwnSound")->isChecked());
        find<QPushButton>("CloseButton")->click();
    });
    EXPECT_FALSE(form.isVisible());
}

TEST_F(AdvancedSettingsDialogTest, UserChoicesAreWrittenAndTheKeyRegistered) {
    // The sound file exists in the memory file system before it is chosen.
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
    // 2 means the own choice for both sound and hot key; the previous test read 1 as the default.
    EXPECT_EQ(readInt("SoundOption"), 2);
    EXPECT_EQ(UnscrambleText(config.readString("System", "SoundPath", "")), "/home/u/bell.WAV");
    EXPECT_EQ(readInt("Trayicon"), 0);
    EXPECT_EQ(readInt("HotKey"), 2);
    EXPECT_EQ(readInt("HotKeyValue"), 49217);
    // id 9527, with the modifiers and key that Ctrl+Alt+A gives.
    EXPECT_EQ(hotKeys.calls, std::vector<std::string>{"9527 3 65"});
}

TEST_F(AdvancedSettingsDialogTest, AChordWithSuperIsRefusedInTheBoxAndTheReasonShownUnderIt) {
    // Starts with Ctrl+Alt+A stored as the own hot key.
    files.setFile(kConfigPath, "[System]\nHotKey=2\nHotKeyValue=49217\n");
    open([&] {
        auto* edit = find<QKeySequenceEdit>("HotKeyEdit");
        auto* hint = find<QLabel>("HotKeyHint");
        EXPECT_TRUE(hint->text().isEmpty());
        typeHotKey(edit, Qt::MetaModifier, Qt::Key_A);
        // The box still shows the stored Ctrl+Alt+A, so the Super chord never replaces it.
        EXPECT_EQ(edit->findChild<QLineEdit*>()->text(), "Ctrl + Alt + A");
        EXPECT_TRUE(hint->isVisible());
        EXPECT_TRUE(hint->text().contains("Win")) << hint->text().toStdString();
        find<QPushButton>("YesButton")->click();
    });
    // Yes writes and registers the combination the box kept, not the refused one.
    EXPECT_EQ(readInt("HotKeyValue"), 49217);
    EXPECT_EQ(hotKeys.calls, std::vector<std::string>{"9527 3 65"});
}

TEST_F(AdvancedSettingsDialogTest, PressingTheCombinationAlreadyShownChoosesTheOwnHotKey) {
    // Opens with the default hot key chosen while the same Ctrl+Alt+A is already in the box.
    files.setFile(kConfigPath, "[System]\nHotKey=1\nHotKeyValue=49217\n");
    open([&] {
        EXPECT_TRUE(find<QRadioButton>("DefaultHotKey")->isChecked());
        typeHotKey(find<QKeySequenceEdit>("HotKeyEdit"), Qt::ControlModifier | Qt::AltModifier,
                   Qt::Key_A);
        // Typing the combination already shown still counts as a choice.
        EXPECT_TRUE(find<QRadioButton>("OwnHotKey")->isChecked());
        find<QPushButton>("CloseButton")->click();
    });
}

// A key without Ctrl or Alt is asked about before anything is written: "是" keeps it, "否"
// goes back to the dialog with nothing written; reopened, the dialog shows the hint again.
TEST_F(AdvancedSettingsDialogTest, ShiftWithADigitIsStoredUnshiftedAndAKeyWithoutCtrlOrAltIsAskedFirst) {
    struct Case {
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;  // as Qt reports it: the shifted symbol
        const char* shown;
        int value;
        const char* registration;
        const char* answer;  // the question's button; nullptr: no question
    };
    // Shift+1 is reported as "!" but stored and shown as 1: the value is 8241 and the registered
    // key is 49. F8 answered "否" writes and registers nothing.
    const Case cases[] = {
        {Qt::ShiftModifier, Qt::Key_Exclam, "Shift + 1", 8241, "9527 4 49", "YesButton"},
        {Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_Question, "Ctrl + Shift + /", 24767,
         "9527 6 191", nullptr},
        {Qt::NoModifier, Qt::Key_F9, "F9", 120, "9527 0 120", "YesButton"},
        {Qt::NoModifier, Qt::Key_F8, "F8", 119, nullptr, "NoButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The fixture's dialog and file live through every case, so the file and the recorded
        // calls are reset each time.
        files.setFile(kConfigPath, "[System]\nHotKey=1\n");
        hotKeys.calls.clear();
        QString hint;
        QString question;
        bool nothingWrittenWhenAsked = false;
        bool openAfterwards = false;
        open([&] {
            auto* edit = find<QKeySequenceEdit>("HotKeyEdit");
            typeHotKey(edit, c.modifiers, c.key);
            EXPECT_EQ(edit->findChild<QLineEdit*>()->text(), c.shown);
            hint = find<QLabel>("HotKeyHint")->text();
            // A box that is not expected is not waited for: it would stay open and fail.
            if (c.answer) {
                whenModal("QuestionBox", [&](QWidget* box) {
                    question = box->findChild<QLabel*>("MessageText")->text();
                    // Checked while the question is still up, which proves that nothing is written
                    // or registered before the answer.
                    nothingWrittenWhenAsked = readInt("HotKeyValue") == -1 && hotKeys.calls.empty();
                    box->findChild<QPushButton*>(c.answer)->click();
                });
            }
            find<QPushButton>("YesButton")->click();
            // Only a "否" answer leaves the dialog open, so the close button is needed only then.
            openAfterwards = form.isVisible();
            if (openAfterwards) find<QPushButton>("CloseButton")->click();
        });
        EXPECT_EQ(question.contains("其他程序都收不到它"), c.answer != nullptr) << question.toStdString();
        EXPECT_EQ(hint.contains("其他程序将收不到"), c.answer != nullptr) << hint.toStdString();
        if (c.answer) {
            EXPECT_TRUE(nothingWrittenWhenAsked);
        }
        EXPECT_EQ(openAfterwards, c.registration == nullptr);
        // A case that registers nothing must leave the key missing (-1).
        EXPECT_EQ(readInt("HotKeyValue"), c.registration ? c.value : -1);
        EXPECT_EQ(hotKeys.calls,
                  c.registration ? std::vector<std::string>{c.registration} : std::vector<std::string>{});
        if (c.registration) {
            QString shownAgain;
            // Reopened from the saved file: the hint returns only for the asked cases; for
            // Ctrl+Shift it stays empty.
            open([&] {
                shownAgain = find<QLabel>("HotKeyHint")->text();
                find<QPushButton>("CloseButton")->click();
            });
            EXPECT_EQ(shownAgain, c.answer ? hint : QString()) << "the hint on reopening";
        }
    }
}

// Enter confirms wherever the focus is; "?" and the link act only when pressed, so neither
// the file chooser nor a browser comes up. Escape cancels.
TEST_F(AdvancedSettingsDialogTest, EnterConfirmsWhereverTheFocusIsAndEscapeCancels) {
    // Any link the dialog opens would be recorded here instead of going to a browser.
    test::UrlRecorder browser;
    const struct {
        const char* focus;  // nullptr: where it is when the dialog opens
        Qt::Key key;
        bool written;
    } cases[] = {{nullptr, Qt::Key_Return, true},          {"OpenSoundPath", Qt::Key_Return, true},
                 {"LinkLabel", Qt::Key_Enter, true},        {"SoundEdit", Qt::Key_Return, true},
                 {"TrayIcoCheckBox", Qt::Key_Return, true}, {"OpenSoundPath", Qt::Key_Escape, false},
                 {nullptr, Qt::Key_Escape, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.focus ? c.focus : "(as opened)") + " " + std::to_string(c.key));
        // Starts each case at Trayicon=1; checking the box and confirming writes 0, and a cancel
        // leaves 1.
        files.setFile(kConfigPath, "[System]\nTrayicon=1\n");
        int fileChoosers = 0;
        QTimer chooserWatch;  // a chooser that came up would hold the test: it is counted and closed
        QObject::connect(&chooserWatch, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == "SoundDialog") {
                ++fileChoosers;
                modal->close();
            }
        });
        // Checked every 20 ms for as long as this case runs.
        chooserWatch.start(20);
        open([&] {
            // Makes the dialog the active window, so `setFocus` really moves keyboard focus to the
            // target.
            QApplication::setActiveWindow(&form);
            QWidget* target = c.focus ? find<QWidget>(c.focus) : QApplication::focusWidget();
            if (!target) {  // failed, without holding the test
                ADD_FAILURE() << "no focus";
                find<QPushButton>("CloseButton")->click();
                return;
            }
            target->setFocus();
            // Yes must be the only default button, so that Enter confirms from every focus, even
            // on "?" or the link.
            for (QPushButton* button : form.findChildren<QPushButton*>())
                EXPECT_EQ(button->isDefault(), button->objectName() == "YesButton")
                    << button->objectName().toStdString();
            // Puts the check box in the state that confirming must write, whatever state the
            // dialog opened with.
            find<QCheckBox>("TrayIcoCheckBox")->setChecked(true);
            QTest::keyClick(target, c.key);
            EXPECT_FALSE(form.isVisible());
            // Closes the dialog after a failed check, so `showModal` can return and the test does
            // not hang.
            if (form.isVisible()) find<QPushButton>("CloseButton")->click();
        });
        EXPECT_EQ(readInt("Trayicon"), c.written ? 0 : 1);
        EXPECT_EQ(fileChoosers, 0);
        EXPECT_TRUE(browser.opened.isEmpty());
    }
}

TEST_F(AdvancedSettingsDialogTest, TheLinkIsRedOnlyUnderTheMouse) {
    open([&] {
        // The link is a push button, which lets it take keyboard focus.
        auto* link = find<QPushButton>("LinkLabel");
        EXPECT_EQ(link->text(), "免费软件，欢迎访问作者网站");
        EXPECT_EQ(redPixels(*link), 0);
        link->setFocus();
        // Focus alone must not turn it red.
        EXPECT_EQ(redPixels(*link), 0);
        moveMouseOnto(*link);
        EXPECT_GT(redPixels(*link), 0);
        moveMouseAway(*link);
        EXPECT_EQ(redPixels(*link), 0);
        find<QPushButton>("CloseButton")->click();
    });
}

TEST_F(AdvancedSettingsDialogTest, RefusedSoundShowsTheMessageAndKeepsTheDialogOpen) {
    // With the own sound chosen but no file picked, Yes has to refuse.
    files.setFile(kConfigPath, "[System]\nHotKey=1\n");
    // A byte-for-byte snapshot; any rewrite of the file counts as a write.
    const std::string before = files.content(kConfigPath).value();
    QString shown;
    open([&] {
        find<QRadioButton>("OwnSound")->click();
        // Set up before the click, because the message box's modal loop is what runs this wait.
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
    // Writes into /opt/k fail here, so confirming cannot save.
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
    // The message must contain the path of the file that could not be written.
    EXPECT_TRUE(shown.contains(kConfigPath)) << shown.toStdString();
}

}  // namespace
}  // namespace kelvaro::qt
