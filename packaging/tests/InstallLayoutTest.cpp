// Installs the build into a temporary prefix and checks what a user's desktop relies on: the
// launcher names the installed program and icon, every icon has the size of its folder, the
// sound lies where the installed program looks for it, and the metadata files validate.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes; a file that cannot be opened gives an empty string, which is why
// callers assert a minimum size before looking inside.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The [Desktop Entry] keys, localised ones with their [locale] suffix.
std::map<std::string, std::string> desktopEntry(const fs::path& path) {
    // Every line holding '=' is taken, whatever group it lies in. The key is the text before the
    // first '=' and the value all after it, so "Exec=a=b" gives Exec -> "a=b". A repeated key
    // keeps its last value.
    std::map<std::string, std::string> keys;
    std::istringstream in(readFile(path));
    for (std::string line; std::getline(in, line);) {
        const auto equals = line.find('=');
        if (equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

// Reads four bytes most significant first, e.g. 00 00 01 00 gives 256; the caller must make sure
// at + 4 does not pass the end of bytes.
std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// True when the shell's `command -v` finds the name, judged by its exit status of 0.
bool haveTool(const std::string& name) {
    return std::system(("command -v " + name + " > /dev/null 2>&1").c_str()) == 0;
}

class InstallLayout : public testing::Test {
protected:
    // Runs once for the whole suite. mkdtemp makes a fresh folder from the XXXXXX pattern. The
    // install's result is stored rather than asserted here, so each test fails on its own and
    // shows the install log.
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/kelvaro-install.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        prefix_ = pattern;
        const std::string command = std::string(KELVARO_CMAKE) + " --install " + KELVARO_BUILD_DIR +
                                    " --prefix " + prefix_.string() + " > " +
                                    (prefix_ / "install.log").string() + " 2>&1";
        installed_ = std::system(command.c_str()) == 0;
    }
    // Removes the prefix with everything installed into it and the log.
    static void TearDownTestSuite() { fs::remove_all(prefix_); }

    // Every test stops at once with the install log when the install failed.
    void SetUp() override { ASSERT_TRUE(installed_) << readFile(prefix_ / "install.log"); }

    static fs::path share() { return prefix_ / "share"; }

    // Static so that the one install is shared by every test of the suite.
    static inline fs::path prefix_;
    static inline bool installed_ = false;
};

TEST_F(InstallLayout, LauncherStartsTheInstalledProgramWithTheInstalledIcon) {
    auto entry = desktopEntry(share() / "applications/kelvaro.desktop");
    EXPECT_EQ(entry["Name"], "Kelvaro Ver2.0");
    EXPECT_FALSE(entry["Name[zh_CN]"].empty());
    EXPECT_EQ(entry["Categories"], "Utility;");
    // Exec is taken as a bare name found in the prefix's bin folder.
    const fs::path program = prefix_ / "bin" / entry["Exec"];
    EXPECT_TRUE(fs::is_regular_file(program)) << program;
    EXPECT_TRUE((fs::status(program).permissions() & fs::perms::owner_exec) != fs::perms::none);
    const std::string icon = entry["Icon"] + ".png";
    // One pass per size listed in KELVARO_ICON_SIZES, e.g. 48 looks in the folder "48x48".
    for (const int size : {KELVARO_ICON_SIZES}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const std::string png = readFile(share() / "icons/hicolor" / folder / "apps" / icon);
        // A PNG's first 24 bytes are the 8-byte signature, then the IHDR chunk's length and type
        // (4 bytes each), then its width and height; so width starts at 16 and height at 20.
        ASSERT_GT(png.size(), 24u) << folder;
        EXPECT_EQ(png.substr(1, 3), "PNG") << folder;
        EXPECT_EQ(bigEndian32(png, 16), static_cast<std::uint32_t>(size)) << folder << " width";
        EXPECT_EQ(bigEndian32(png, 20), static_cast<std::uint32_t>(size)) << folder << " height";
    }
    EXPECT_TRUE(
        fs::is_regular_file(share() / "icons/hicolor/scalable/apps" / (entry["Icon"] + ".svg")));
}

TEST_F(InstallLayout, SoundLiesWhereTheInstalledProgramLooksForIt) {
    // The path goes through bin/.. because the installed program looks for the sound relative to
    // its own folder.
    const std::string wav = readFile(prefix_ / "bin/../share/kelvaro/Sound/TimeOn.wav");
    // A plain WAV header is 44 bytes, with "RIFF" at offset 0 and "WAVE" at offset 8.
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 4), "WAVE");
}

TEST_F(InstallLayout, MetadataValidates) {
    const fs::path metainfo = share() / "metainfo/io.github.kelvaro.kelvaro.metainfo.xml";
    // Checked before the tool check, so this holds even where the validators are missing.
    EXPECT_NE(readFile(metainfo).find("<launchable type=\"desktop-id\">kelvaro.desktop<"),
              std::string::npos);
    if (!haveTool("desktop-file-validate") || !haveTool("appstreamcli"))
        GTEST_SKIP() << "desktop-file-validate or appstreamcli is not installed";
    // Each validator passes when it exits with status 0.
    EXPECT_EQ(
        std::system(("desktop-file-validate " + (share() / "applications/kelvaro.desktop").string())
                        .c_str()),
        0);
    EXPECT_EQ(std::system(
                  ("appstreamcli validate --no-net " + metainfo.string() + " > /dev/null").c_str()),
              0);
}

}  // namespace
