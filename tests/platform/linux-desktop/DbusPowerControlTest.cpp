// The D-Bus exit requests against mock login and session managers on private buses.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "Sandbox.h"
#include "support/LogCapture.h"
#include "platform/linux/desktop/DbusPowerControl.h"

namespace kelvaro {
namespace {

using test::Bus;
using test::PrivateBuses;

// name also prefixes each logged call in loggedCalls.
struct Mock {
    const char* name;  // also the template file's and the log's name
    Bus bus;
    const char* busName;
};
const Mock kLogind{"logind", Bus::System, "org.freedesktop.login1"};
const Mock kGnome{"gnome_session", Bus::Session, "org.gnome.SessionManager"};
const Mock kKde{"kde_shutdown", Bus::Session, "org.kde.Shutdown"};
const Mock kXfce{"xfce_session", Bus::Session, "org.xfce.SessionManager"};

struct RunningMock {
    const Mock* mock;
    std::string parameters;  // JSON for the template
};

std::string logPath(const Mock& mock) {
    return test::sandboxBuses().folder() + "/" + mock.name + ".log";
}

// "logind: PowerOff True" for every call the mocks logged, mock by mock.
std::vector<std::string> loggedCalls(const std::vector<RunningMock>& mocks) {
    // Lines containing " raised: " are skipped, so an error a mock raised does not count as a
    // call. For each other line, the text up to its first space is dropped. A line with no space
    // is kept whole, because npos + 1 wraps to 0.
    std::vector<std::string> calls;
    for (const auto& running : mocks) {
        std::ifstream log(logPath(*running.mock));
        for (std::string line; std::getline(log, line);) {
            if (line.find(" raised: ") != std::string::npos) continue;
            calls.push_back(std::string(running.mock->name) + ": " +
                            line.substr(line.find(' ') + 1));
        }
    }
    return calls;
}

// PrintTo makes gtest print the label instead of the struct's raw bytes.
struct PowerCase {
    const char* label;
    ExitRequest request;
    std::vector<RunningMock> mocks;
    std::vector<std::string> calls;
    std::string refusal;  // empty: accepted
    friend void PrintTo(const PowerCase& c, std::ostream* out) { *out << c.label; }
};

// Private buses with the mocks a case asks for.
class PowerBusTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(PrivateBuses::confinedTo(test::sandboxBuses().folder()));
        // The lock names no session then: the login manager takes the caller's.
        ::unsetenv("XDG_SESSION_ID");
    }
    // Every log is removed after each test, so a case's loggedCalls sees only its own calls.
    void TearDown() override {
        test::sandboxBuses().stopMocks();
        for (const Mock* mock : {&kLogind, &kGnome, &kKde, &kXfce})
            std::filesystem::remove(logPath(*mock));
    }

    // The outcome reported back, or "(none)" when nothing came within the guard time.
    std::string request(const ExitRequest& request) {
        // A local event loop waits for the outcome callback or a 20-second single shot, whichever
        // comes first. If only the timer ends the loop, outcome stays "(none)".
        DbusPowerControl power;
        std::string outcome = "(none)";
        QEventLoop loop;
        power.requestExit(request, [&](const std::string& refusal) {
            outcome = refusal;
            loop.quit();
        });
        QTimer::singleShot(20'000, &loop, &QEventLoop::quit);
        loop.exec();
        return outcome;
    }

    // Mocks start in the order given, and loggedCalls reads the logs in that same order.
    static void startMocks(const std::vector<RunningMock>& mocks) {
        for (const auto& running : mocks)
            test::sandboxBuses().startMock(
                running.mock->bus,
                std::string(KELVARO_DBUS_TEMPLATES) + "/" + running.mock->name + ".py",
                running.mock->busName, logPath(*running.mock), running.parameters);
    }
};

class DbusPowerControlTest : public PowerBusTest, public testing::WithParamInterface<PowerCase> {};

// Three checks: an outcome arrived, it is the expected refusal text or empty, and the mocks logged
// exactly the expected calls.
TEST_P(DbusPowerControlTest, CallsTheRightServiceAndReportsTheOutcome) {
    const PowerCase& c = GetParam();
    startMocks(c.mocks);
    const std::string outcome = request(c.request);
    EXPECT_NE(outcome, "(none)");
    EXPECT_EQ(outcome, c.refusal);
    EXPECT_EQ(loggedCalls(c.mocks), c.calls);
}

const RunningMock logind{&kLogind, ""};
// With this login manager, the waiting reboot is expected to come as a plain Reboot True rather
// than a WithFlags call.
const RunningMock oldLogind{&kLogind, R"({"withFlags": false})"};
const RunningMock gnome{&kGnome, ""};
const RunningMock kde{&kKde, ""};
const RunningMock xfce{&kXfce, ""};

// The constant names pair the second field's true with Force and false with Wait. Suspend,
// Hibernate and Lock are used only with true.
constexpr ExitRequest kPowerOffForce{ExitAction::PowerOff, true};
constexpr ExitRequest kPowerOffWait{ExitAction::PowerOff, false};
constexpr ExitRequest kRebootForce{ExitAction::Reboot, true};
constexpr ExitRequest kRebootWait{ExitAction::Reboot, false};
constexpr ExitRequest kLogOffForce{ExitAction::LogOff, true};
constexpr ExitRequest kLogOffWait{ExitAction::LogOff, false};
constexpr ExitRequest kHaltForce{ExitAction::Halt, true};
constexpr ExitRequest kHaltWait{ExitAction::Halt, false};
constexpr ExitRequest kSuspend{ExitAction::Suspend, true};
constexpr ExitRequest kHibernate{ExitAction::Hibernate, true};
constexpr ExitRequest kLock{ExitAction::Lock, true};

// Each label becomes the test's name, so labels must be unique identifiers. A forced log-off is
// expected through gnome when it runs, and through the login manager when only xfce does. In the
// refusal cases only the refused call is logged, with the refusal text returned.
INSTANTIATE_TEST_SUITE_P(
    ActionTimesCloseMode, DbusPowerControlTest,
    testing::Values(
        // force: the login manager directly, even with a desktop running
        PowerCase{"PowerOffForce", kPowerOffForce, {logind, gnome}, {"logind: PowerOff True"}, ""},
        PowerCase{"RebootForce", kRebootForce, {logind, kde}, {"logind: Reboot True"}, ""},
        PowerCase{"HaltForce", kHaltForce, {logind}, {"logind: Halt True"}, ""},
        PowerCase{
            "LogOffForceGnome", kLogOffForce, {logind, gnome}, {"gnome_session: Logout 2"}, ""},
        PowerCase{"LogOffForceNoGnome", kLogOffForce, {logind, xfce}, {"logind: Terminate"}, ""},
        // wait: the running desktop's session manager
        PowerCase{
            "PowerOffWaitGnome", kPowerOffWait, {logind, gnome}, {"gnome_session: Shutdown"}, ""},
        PowerCase{
            "RebootWaitKde", kRebootWait, {logind, kde}, {"kde_shutdown: logoutAndReboot"}, ""},
        PowerCase{
            "PowerOffWaitXfce", kPowerOffWait, {logind, xfce}, {"xfce_session: Shutdown True"}, ""},
        PowerCase{"LogOffWaitGnome", kLogOffWait, {logind, gnome}, {"gnome_session: Logout 1"}, ""},
        PowerCase{"LogOffWaitKde", kLogOffWait, {logind, kde}, {"kde_shutdown: logout"}, ""},
        PowerCase{
            "LogOffWaitXfce", kLogOffWait, {logind, xfce}, {"xfce_session: Logout False True"}, ""},
        // wait without a desktop: the login manager, honouring inhibitors where it can
        PowerCase{"PowerOffWaitBare", kPowerOffWait, {logind}, {"logind: PowerOffWithFlags 1"}, ""},
        PowerCase{"RebootWaitOld", kRebootWait, {oldLogind}, {"logind: Reboot True"}, ""},
        PowerCase{"HaltWaitBare", kHaltWait, {logind}, {"logind: HaltWithFlags 1"}, ""},
        PowerCase{"LogOffWaitBare", kLogOffWait, {logind}, {"logind: Terminate"}, ""},
        // a real refusal ends the attempt: no fallback, reported back
        PowerCase{"RefusedByDesktop",
                  kPowerOffWait,
                  {logind, {&kGnome, R"({"refuse": ["Shutdown"]})"}},
                  {"gnome_session: Shutdown"},
                  "没有得到系统的授权"},
        PowerCase{"RefusedByLogin",
                  kPowerOffForce,
                  {{&kLogind, R"({"refuse": ["PowerOff"]})"}},
                  {"logind: PowerOff True"},
                  "没有得到系统的授权"},
        // sleep and lock: the login manager, whatever desktop runs
        PowerCase{"Suspend", kSuspend, {logind, gnome}, {"logind: Suspend True"}, ""},
        PowerCase{"Hibernate", kHibernate, {logind}, {"logind: Hibernate True"}, ""},
        PowerCase{"Lock", kLock, {logind}, {"logind: LockSession \"\""}, ""},
        PowerCase{"SuspendRefused",
                  kSuspend,
                  {{&kLogind, R"({"refuse": ["Suspend"]})"}},
                  {"logind: Suspend True"},
                  "没有得到系统的授权"},
        // nothing to ask at all
        PowerCase{"NoService", kRebootForce, {}, {}, "找不到系统的电源管理服务"},
        PowerCase{"NoServiceToSuspend", kSuspend, {}, {}, "找不到系统的电源管理服务"}),
    [](const testing::TestParamInfo<PowerCase>& info) { return std::string(info.param.label); });

// A refused or unanswered request leaves a line under the platform's logging category; one
// that went through leaves none.
struct LogCase {
    // Like PowerCase, but the expectation is the warning rather than the calls.
    const char* label;
    ExitRequest request;
    std::vector<RunningMock> mocks;
    std::string logged;  // part of the one warning; empty: no warning
    friend void PrintTo(const LogCase& c, std::ostream* out) { *out << c.label; }
};

class DbusPowerControlLogTest : public PowerBusTest, public testing::WithParamInterface<LogCase> {};

TEST_P(DbusPowerControlLogTest, FailuresAreLoggedUnderThePlatformCategory) {
    const LogCase& c = GetParam();
    startMocks(c.mocks);
    test::LogCapture log;
    EXPECT_NE(request(c.request), "(none)");
    const auto warnings = log.matching("kelvaro.platform", c.logged);
    // An empty logged text means the platform category must hold no warning at all. Otherwise,
    // exactly one warning must contain the text.
    if (c.logged.empty()) {
        EXPECT_TRUE(log.matching("kelvaro.platform", "").empty());
    } else {
        EXPECT_EQ(warnings.size(), 1u) << c.logged;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcome, DbusPowerControlLogTest,
    testing::Values(
        LogCase{"Accepted", kPowerOffForce, {logind}, ""},
        LogCase{"Refused",
                kPowerOffForce,
                {{&kLogind, R"({"refuse": ["PowerOff"]})"}},
                "org.freedesktop.login1 PowerOff failed"},
        LogCase{"NoService", kRebootForce, {}, "no power service"}),
    [](const testing::TestParamInfo<LogCase>& info) { return std::string(info.param.label); });

TEST(DbusPowerSupport, AsksTheLoginManagerWhatTheMachineCanDo) {
    ASSERT_TRUE(PrivateBuses::confinedTo(test::sandboxBuses().folder()));
    const struct {
        std::string parameters;  // empty: no login manager at all
        bool suspend, hibernate;
    } cases[] = {{R"({"canHibernate": "na"})", true, false},
                 {R"({"canSuspend": "no", "canHibernate": "challenge"})", false, true},
                 {"", true, true}};
    for (const auto& c : cases) {
        // An empty parameters string starts no mock, so support() runs with no login manager on
        // the bus.
        if (!c.parameters.empty())
            test::sandboxBuses().startMock(Bus::System,
                                           std::string(KELVARO_DBUS_TEMPLATES) + "/logind.py",
                                           kLogind.busName, logPath(kLogind), c.parameters);
        // Each case uses a new power control.
        const PowerSupport support = DbusPowerControl().support();
        EXPECT_EQ(support.suspend, c.suspend) << c.parameters;
        EXPECT_EQ(support.hibernate, c.hibernate) << c.parameters;
        test::sandboxBuses().stopMocks();
    }
}

// The same power control asked again (the task settings dialog opened once more) after the
// machine lost and regained hibernation: each answer is the login manager's of the moment.
TEST(DbusPowerSupport, AsksAgainEachTime) {
    ASSERT_TRUE(PrivateBuses::confinedTo(test::sandboxBuses().folder()));
    // One object serves all three answers, so support() must query the mock each time: "yes",
    // "na", "yes" give true, false, true.
    const DbusPowerControl power;
    for (const char* answer : {"yes", "na", "yes"}) {
        SCOPED_TRACE(answer);
        test::sandboxBuses().startMock(Bus::System,
                                       std::string(KELVARO_DBUS_TEMPLATES) + "/logind.py",
                                       kLogind.busName, logPath(kLogind),
                                       std::string(R"({"canHibernate": ")") + answer + "\"}");
        EXPECT_EQ(power.support().hibernate, std::string(answer) == "yes");
        test::sandboxBuses().stopMocks();
    }
}

}  // namespace
}  // namespace kelvaro
