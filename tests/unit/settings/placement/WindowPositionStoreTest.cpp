// Window placement: key path rules, the SaveMode table, typed values in the store file.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/settings/WindowPositionStore.h"
#include "fakes/MemoryFileSystem.h"
#include "core/settings/IniPlacementStore.h"

namespace kelvaro {
namespace {

constexpr const char* kStorePath = "/home/u/.config/kelvaro/placement.ini";
// The key path the fixture's three parts must produce, and the section name a test writes in
// brackets when it seeds the file by hand.
constexpr const char* kKey = "\\SOFTWARE\\VeskShutDown\\Kelvaro Ver2.0\\ShutDown";

// A window double whose getters and setters go straight to public fields, so a test sets a place
// and reads back what RestorePlacement applied; the defaults 617 by 367 and state 0 are what a
// part that is not applied keeps.
struct FakeWindow : PlacementWindow {
    int l = 0, t = 0, w = 617, h = 367, state = 0;
    // Because of it the clamp never moves a window in the other tests, which is why the SaveMode
    // table still expects a restored left of -40.
    ScreenRect area{-10000, -10000, 10000, 10000};  // a desktop far larger than the window
    std::string text = "Kelvaro Ver 2.0";
    // Every stored value name starts with this name and a dot, as in Form1.Left.
    std::string name() const override { return "Form1"; }
    std::string caption() const override { return text; }
    int left() const override { return l; }
    int top() const override { return t; }
    int width() const override { return w; }
    int height() const override { return h; }
    int windowState() const override { return state; }
    void setLeft(int v) override { l = v; }
    void setTop(int v) override { t = v; }
    void setWidth(int v) override { w = v; }
    void setHeight(int v) override { h = v; }
    void setWindowState(int v) override { state = v; }
    ScreenRect workArea() const override { return area; }
};

// The members are declared in dependency order: the store is built on the file system, and the
// saver on the window and the store.
class PlacementTest : public ::testing::Test {
protected:
    PlacementTest() {
        saver.Company = "VeskShutDown";
        saver.ProductName = "Kelvaro Ver2.0";
        saver.SubKey = "ShutDown";
    }
    // Reads the values under kKey from the file; value() presumes the key exists, so a test using
    // it also requires that something was written.
    StoredValues stored() { return store.openKey(kKey).value(); }
    // Writes all six values with their type tags, each one differing from the FakeWindow defaults,
    // so a restore shows exactly which of them were applied.
    void seedAllSix() {
        files.setFile(kStorePath, std::string("[") + kKey +
                                      "]\nForm1.Left=int:-40\nForm1.Top=int:30\n"
                                      "Form1.Width=int:800\nForm1.Height=int:500\n"
                                      "Form1.State=int:2\nForm1.Caption=text:Old title\n");
    }

    MemoryFileSystem files;
    IniPlacementStore store{files, kStorePath};
    FakeWindow window;
    WindowPositionStore saver{window, store};
};

// The path is SOFTWARE between backslashes and then the company, with the product and the subkey
// each added after one more backslash. A part holding only whitespace is skipped, but a blank
// company still leaves the backslash after SOFTWARE, so a product P alone follows two backslashes
// in a row. Non-blank parts are appended untrimmed.
TEST(PlacementKeyPath, BlankPartsAreLeftOutButTheFirstBackslashStays) {
    struct Case {
        const char* company;
        const char* product;
        const char* subKey;
        const char* path;
    };
    const Case cases[] = {
        {"VeskShutDown", "Kelvaro Ver2.0", "ShutDown", kKey},
        {"", "", "", "\\SOFTWARE\\"},
        {"", "P", "", "\\SOFTWARE\\\\P"},
        {"  ", "P", " S ", "\\SOFTWARE\\\\P\\ S "},  // untrimmed text is appended
        {"C", "\t", "S", "\\SOFTWARE\\C\\S"},
        {" C", "", "", "\\SOFTWARE\\ C"},
    };
    MemoryFileSystem files;
    IniPlacementStore store(files, kStorePath);
    FakeWindow window;
    for (const auto& c : cases) {
        WindowPositionStore saver(window, store);
        saver.Company = c.company;
        saver.ProductName = c.product;
        saver.SubKey = c.subKey;
        EXPECT_EQ(saver.keyPath(), c.path) << c.company << "|" << c.product << "|" << c.subKey;
    }
}

// No SaveMode is set here and the expected map has no Width or Height, so the default mode stores
// the position but not the size.
TEST_F(PlacementTest, FirstCloseStoresPositionStateAndCaption) {
    window.l = 120;
    window.t = 80;
    saver.RestorePlacement();  // nothing stored: the window stays where it is
    EXPECT_EQ(window.l, 120);
    saver.StorePlacement();
    // Comparing the whole map also proves that no other name is written; the caption is stored as
    // text and the rest as integers.
    const StoredValues expected{{"Form1.Left", 120},
                                {"Form1.Top", 80},
                                {"Form1.State", 0},
                                {"Form1.Caption", std::string("Kelvaro Ver 2.0")}};
    EXPECT_EQ(stored(), expected);
}

TEST_F(PlacementTest, SaveModeDecidesWhatIsStoredAndApplied) {
    struct Case {
        PlacementParts mode;
        bool position;
        bool size;
    };
    const Case cases[] = {{PlacementParts::PositionOnly, true, false},
                          {PlacementParts::SizeOnly, false, true},
                          {PlacementParts::All, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Starting with no file keeps the previous mode's names from passing the contains checks.
        files.removeFile(kStorePath);
        saver.SaveMode = c.mode;
        window = FakeWindow{};
        window.l = 5, window.t = 6, window.w = 700, window.h = 400;
        saver.StorePlacement();
        const auto values = stored();
        EXPECT_EQ(values.contains("Form1.Left"), c.position);
        EXPECT_EQ(values.contains("Form1.Top"), c.position);
        EXPECT_EQ(values.contains("Form1.Width"), c.size);
        EXPECT_EQ(values.contains("Form1.Height"), c.size);
        EXPECT_TRUE(values.contains("Form1.State"));
        EXPECT_TRUE(values.contains("Form1.Caption"));

        // Overwrites what was just stored, so the restore reads the six seeded values: applied
        // parts take -40, 30, 800 and 500, and the rest keep 0, 0, 617 and 367.
        seedAllSix();
        window = FakeWindow{};
        saver.RestorePlacement();
        EXPECT_EQ(window.l, c.position ? -40 : 0);
        EXPECT_EQ(window.t, c.position ? 30 : 0);
        EXPECT_EQ(window.w, c.size ? 800 : 617);
        EXPECT_EQ(window.h, c.size ? 500 : 367);
        EXPECT_EQ(window.state, 2);
        EXPECT_EQ(window.text, "Kelvaro Ver 2.0");  // the caption is never applied
    }
}

// A place saved on a monitor that is gone, at another DPI or above a taskbar that has moved
// comes back inside the work area; a place inside it stays as it was.
TEST_F(PlacementTest, ARestoredPlaceLiesInsideTheWorkArea) {
    // ScreenRect reads as left, top, right, bottom, and the window keeps its 617 by 367 size. In
    // the taskbar case left 700 becomes min(700, 1280 - 617) = 663 and top 600 becomes min(600,
    // 760 - 367) = 393. On the small screen -17 and -67 are raised to the area's 0, so the area's
    // left and top win when the window cannot fit.
    struct Case {
        const char* name;
        int left, top;
        ScreenRect area;
        int keptLeft, keptTop;
    };
    const Case cases[] = {
        {"inside", 120, 80, {0, 0, 1280, 800}, 120, 80},
        {"under the bottom taskbar", 700, 600, {0, 0, 1280, 760}, 663, 393},
        {"under a top panel", 40, 0, {0, 27, 1280, 800}, 40, 27},
        {"on a monitor that is gone", 2100, 300, {0, 0, 1280, 760}, 663, 300},
        {"left of the screen", -40, 30, {0, 0, 1280, 760}, 0, 30},
        {"on the second monitor", 1300, 100, {1280, 0, 2560, 1024}, 1300, 100},
        {"larger than a small screen", 50, 50, {0, 0, 600, 300}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files.setFile(kStorePath, std::string("[") + kKey + "]\nForm1.Left=int:" +
                                      std::to_string(c.left) + "\nForm1.Top=int:" +
                                      std::to_string(c.top) + "\n");
        window = FakeWindow{};
        window.area = c.area;
        saver.RestorePlacement();
        EXPECT_EQ(window.l, c.keptLeft);
        EXPECT_EQ(window.t, c.keptTop);
    }
}

// The first store, made in state 0, records the place; stores made in states 1 and 2 then write
// the state and caption but keep that place, even though the window now reports 999 and 1.
TEST_F(PlacementTest, MinimisedOrMaximisedWindowKeepsItsLastNormalPlace) {
    saver.SaveMode = PlacementParts::All;
    window.l = 10, window.t = 20, window.w = 600, window.h = 300;
    saver.StorePlacement();
    for (const int state : {1, 2}) {
        window.state = state;
        window.l = 999, window.t = 999, window.w = 1, window.h = 1;
        window.text = "title " + std::to_string(state);
        saver.StorePlacement();
        const auto values = stored();
        EXPECT_EQ(values.at("Form1.Left"), StoredValue(10));
        EXPECT_EQ(values.at("Form1.Top"), StoredValue(20));
        EXPECT_EQ(values.at("Form1.Width"), StoredValue(600));
        EXPECT_EQ(values.at("Form1.Height"), StoredValue(300));
        EXPECT_EQ(values.at("Form1.State"), StoredValue(state));
        EXPECT_EQ(values.at("Form1.Caption"), StoredValue(window.text));
    }
}

TEST_F(PlacementTest, ValueOfTheWrongTypeCountsAsAbsent) {
    // Left carries the text tag, Top an integer tag with text that is not a whole number, and
    // Width a tag the store does not know; each one reads as if it were not there.
    files.setFile(kStorePath, std::string("[") + kKey +
                                  "]\nForm1.Left=text:300\nForm1.Top=int:4x\n"
                                  "Form1.State=int:1\nForm1.Width=dword:7\n");
    window.l = 11, window.t = 12;
    saver.RestorePlacement();
    EXPECT_EQ(window.l, 11);
    EXPECT_EQ(window.t, 12);
    EXPECT_EQ(window.state, 1);  // what can be read is still applied
}

// Only states 0, 1 and 2 are applied; 7 leaves the window in its state 0.
TEST_F(PlacementTest, StateOutsideTheThreeKnownIsIgnored) {
    files.setFile(kStorePath, std::string("[") + kKey + "]\nForm1.State=int:7\n");
    saver.RestorePlacement();
    EXPECT_EQ(window.state, 0);
}

// With folders that cannot be created, StorePlacement writes no file, and the restore then finds
// no key, so left stays 50.
TEST_F(PlacementTest, StoreThatCannotBeWrittenChangesNothing) {
    files.failCreateFolders = true;
    window.l = 50;
    saver.StorePlacement();
    saver.RestorePlacement();
    EXPECT_FALSE(files.content(kStorePath));
    EXPECT_EQ(window.l, 50);
}

TEST_F(PlacementTest, TextsAndOtherKeysSurviveTheFile) {
    // Mixes non-ASCII text, an equals sign, a percent sign, brackets, CR LF and a tab, all of
    // which must round-trip through one file line.
    const std::string caption = "定时=关机 100% [a]\r\nnext\tline";
    window.text = caption;
    saver.StorePlacement();
    ASSERT_TRUE(store.writeValues("\\SOFTWARE\\Other", {{"x", std::string("kept")}}));
    // A new store over the same file shows that the values come from the file text, not from the
    // first store's memory.
    IniPlacementStore reopened(files, kStorePath);
    EXPECT_EQ(reopened.openKey(kKey)->at("Form1.Caption"), StoredValue(caption));
    EXPECT_EQ(reopened.openKey("\\SOFTWARE\\Other")->at("x"), StoredValue(std::string("kept")));
    // One line per value: the control characters are escaped.
    const std::string text = files.content(kStorePath).value();
    // The seven lines are the two section headers, the four Form1 values of the default mode and
    // x, with no blank line between the sections.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7);
}

// The file trims blanks around names and values and takes ";" or "#" at a line's start
// for a comment: such texts are escaped, so they read back as written.
TEST(IniPlacementStoreTest, BlanksAndCommentMarksReadBack) {
    const std::string cases[] = {" padded ", "; note", "# mark", "tail\t", "[x]"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        MemoryFileSystem files;
        IniPlacementStore store(files, kStorePath);
        const std::string key = "\\SOFTWARE\\" + text;
        // Each text goes into the key path, the value name and the value at once.
        ASSERT_TRUE(store.writeValues(key, {{text, text}}));
        IniPlacementStore reopened(files, kStorePath);
        EXPECT_EQ(reopened.openKey(key), (StoredValues{{text, text}}));
        // In the [x] case, a count of one also means the brackets inside the text are escaped, in
        // the header as well as in the name and the value.
        const std::string content = files.content(kStorePath).value();
        // The same key found again, not a second one made.
        EXPECT_EQ(std::count(content.begin(), content.end(), '['), 1) << content;
    }
}

}  // namespace
}  // namespace kelvaro
