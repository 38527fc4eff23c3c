// The notice's sound through libcanberra, played into a private PulseAudio whose only
// output is a null sink: nothing is heard and the machine's own sound server is never reached.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <QProcess>
#include <chrono>
#include <filesystem>
#include <optional>

#include "Sandbox.h"
#include "platform/linux/desktop/CanberraSoundPlayer.h"
#include "support/LogCapture.h"

namespace kelvaro {
namespace {

class PrivateSoundServer {
public:
    explicit PrivateSoundServer(const std::string& folder) : socket_(folder + "/pulse.sock") {
        server_.setProgram(QStringLiteral("pulseaudio"));
        server_.setArguments(
            {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
             QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--log-level=error"),
             QStringLiteral("--use-pid-file=no"), QStringLiteral("-L"),
             QStringLiteral("module-null-sink sink_name=quiet"), QStringLiteral("-L"),
             QString::fromStdString("module-native-protocol-unix auth-anonymous=1 "
                                    "socket=" +
                                    socket_)});
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!std::filesystem::exists(socket_) && std::chrono::steady_clock::now() < deadline &&
               server_.state() != QProcess::NotRunning)
            server_.waitForFinished(20);
    }
    ~PrivateSoundServer() {
        server_.terminate();
        if (!server_.waitForFinished(5000)) server_.kill();
        server_.waitForFinished(5000);
    }
    bool ready() const { return std::filesystem::exists(socket_); }
    std::string address() const { return "unix:" + socket_; }

private:
    std::string socket_;
    QProcess server_;
};

bool havePulseAudio() {
    for (const char* folder : {"/usr/bin/", "/bin/"})
        if (::access((std::string(folder) + "pulseaudio").c_str(), X_OK) == 0) return true;
    return false;
}

bool soundLibraryLoaded() {
    void* library = ::dlopen("libcanberra.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (library) ::dlclose(library);
    return library != nullptr;
}

// Most sessions never sound a notice: the library and its codecs are not loaded before one.
// (No test before this one in the process plays a sound.)
TEST(CanberraSoundPlayer, TheSoundLibraryIsLoadedAtTheFirstNotice) {
    ASSERT_FALSE(soundLibraryLoaded());
    CanberraSoundPlayer player;
    EXPECT_FALSE(soundLibraryLoaded());
    const std::string nowhere = "unix:" + test::sandbox().runtime() + "/nobody";
    ::setenv("PULSE_SERVER", nowhere.c_str(), 1);
    player.playFile(KELVARO_SOUND_FILE);
    EXPECT_TRUE(soundLibraryLoaded());
    ::unsetenv("PULSE_SERVER");
}

// The player is made at start; the sound system is opened at the first notice, which
// must still be heard.
TEST(CanberraSoundPlayer, TheFirstNoticeIsHeard) {
    if (!havePulseAudio()) GTEST_SKIP() << "no pulseaudio to play into";
    struct Case {
        const char* label;
        bool server;
        bool played;
    };
    const Case cases[] = {
        {"a sound server", true, true},
        {"none at all", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::optional<PrivateSoundServer> server;
        if (c.server) {
            server.emplace(test::sandbox().runtime());
            ASSERT_TRUE(server->ready());
        }
        const std::string address =
            server ? server->address() : "unix:" + test::sandbox().runtime() + "/nobody";
        ::setenv("PULSE_SERVER", address.c_str(), 1);
        test::LogCapture log;
        {
            CanberraSoundPlayer player;
            player.playFile(KELVARO_SOUND_FILE);
        }
        // Any failure, to open the sound system or to play, is logged.
        EXPECT_EQ(log.matching("kelvaro.platform", "").empty(), c.played) << log.captured().size();
        ::unsetenv("PULSE_SERVER");
    }
}

// With nowhere to play, the log says so; libcanberra's own "not found" would blame the file,
// which it gives for a missing file as well. A file that is really missing is named so.
TEST(CanberraSoundPlayer, TheLogSaysWhatFailed) {
    const std::string nowhere = "unix:" + test::sandbox().runtime() + "/nobody";
    ::setenv("PULSE_SERVER", nowhere.c_str(), 1);
    const struct {
        std::string path;
        const char* said;
    } cases[] = {
        {KELVARO_SOUND_FILE, "no sound device or sound server"},
        {test::sandbox().runtime() + "/missing.wav", "no such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        test::LogCapture log;
        {
            CanberraSoundPlayer player;
            player.playFile(c.path);
        }
        const auto lines = log.matching("kelvaro.platform", "cannot play");
        if (lines.empty()) GTEST_SKIP() << "a sound device played it: nothing failed here";
        EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];
        EXPECT_EQ(lines[0].find("File or data not found"), std::string::npos) << lines[0];
    }
    ::unsetenv("PULSE_SERVER");
}

}  // namespace
}  // namespace kelvaro
