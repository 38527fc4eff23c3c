/*
 * Turns the program's arguments into one CommandLine. Each "--" word (and "-h") goes through
 * readOption into an Options record, and every other word is kept as a run argument. Once all
 * words are read, ParseCommandLine weighs the options together: help wins, --json needs --status,
 * --rehearse refuses a command, and a command refuses plain words. The first error ends parsing
 * with an Invalid line that carries its message.
 */
#include "core/app/CommandLine.h"

#include <optional>

namespace kelvaro {
namespace {

// One option spelling and its verb; takesTask means a task number 1 or 2 must come with it.
struct VerbName {
    const char* option;
    RemoteVerb verb;
    bool takesTask;
};

// The only options that name a command. The spellings all differ, so the order of the entries does
// not affect findVerb.
constexpr VerbName kVerbs[] = {
    {"--status", RemoteVerb::Status, false}, {"--start", RemoteVerb::Start, true},
    {"--stop", RemoteVerb::Stop, true},      {"--pause", RemoteVerb::Pause, true},
    {"--show", RemoteVerb::Show, false},     {"--quit", RemoteVerb::Quit, false},
};

// Compares whole words, so "--start=1" must be split first. The pointer is into kVerbs and stays
// valid for the whole program; nullptr means the word is not a command.
const VerbName* findVerb(const std::string& option) {
    for (const VerbName& name : kVerbs)
        if (option == name.option) return &name;
    return nullptr;
}

// Only the exact texts "1" and "2" count: "01", " 1" or "+2" give nullopt.
std::optional<int> taskNumberOf(const std::string& text) {
    if (text == "1") return 1;
    if (text == "2") return 2;
    return std::nullopt;
}

// The other fields keep their defaults, so an Invalid line has no run arguments or command.
CommandLine invalid(std::string error) {
    CommandLine line;
    line.kind = CommandLine::Kind::Invalid;
    line.error = std::move(error);
    return line;
}

// Splits "--start=1" into the option and its value.
std::pair<std::string, std::optional<std::string>> splitValue(const std::string& argument) {
    // Splits at the first '=': "--a=b=c" gives "--a" and "b=c", and "--start=" gives an empty
    // value, which taskNumberOf then refuses.
    const auto equals = argument.find('=');
    if (equals == std::string::npos) return {argument, std::nullopt};
    return {argument.substr(0, equals), argument.substr(equals + 1)};
}

// What the "--" options asked for, before they are weighed together.
struct Options {
    // The single command given; a second one is an error in readOption.
    const VerbName* verb = nullptr;
    bool json = false;
    bool help = false;
};

// Reads the "--" option at `i` (and the task number after it, moving `i` past that) into
// `options` and `line`; the error text when it cannot be taken.
std::optional<std::string> readOption(const std::vector<std::string>& arguments,
                                      std::size_t& i, Options& options, CommandLine& line) {
    // The whole word is kept for the unknown-option message, so "--foo=1" is reported with its
    // value.
    const std::string& argument = arguments[i];
    auto [option, value] = splitValue(argument);
    const VerbName* named = findVerb(option);
    if (named && named->takesTask) {
        // The next word is taken only when no "=value" was given. For "--start 2", i moves onto
        // "2", and the caller's ++i then steps past it. "--start --json" takes "--json" as the
        // number and fails in taskNumberOf.
        if (!value && i + 1 < arguments.size()) value = arguments[++i];
        if (!value) return option + " 需要任务编号 1 或 2";
        const auto task = taskNumberOf(*value);
        if (!task) return "任务编号必须是 1 或 2，不能是“" + *value + "”";
        line.remote.task = *task;
    } else if (value) {
        return "选项 " + option + " 不带参数";
    }
    // The task number is read before the duplicate check, so "--start 1 --stop 2" is refused with
    // both spellings named.
    if (named) {
        if (options.verb)
            return "一次只能给出一个命令：" + std::string(options.verb->option) + " 和 " + option;
        options.verb = named;
    } else if (option == "--json") {
        options.json = true;
    } else if (option == "--rehearse") {
        line.rehearse = true;
    } else if (option == "--help" || option == "-h") {
        options.help = true;
    } else {
        return "未知的选项：" + argument;
    }
    return std::nullopt;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    Options options;
    // readOption may advance i past a task number, so that word is never seen here as a plain
    // word.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Single-dash words are the toolkit's own options ("-display", "-session").
        if (!argument.starts_with("--") && argument != "-h") {
            line.runArguments.push_back(argument);
            continue;
        }
        // The first bad option returns at once, before the help check, so "--help --foo" is still
        // Invalid.
        if (auto error = readOption(arguments, i, options, line)) return invalid(*error);
    }
    const VerbName* verb = options.verb;
    // Help wins over everything read without error: "--help --json" and "--help --start 1" both
    // give Help.
    if (options.help) {
        line.kind = CommandLine::Kind::Help;
        return line;
    }
    // Also refuses --json alone, since verb is then null.
    if (options.json && (!verb || verb->verb != RemoteVerb::Status))
        return invalid("--json 只能与 --status 一起使用");
    if (verb && line.rehearse) return invalid("--rehearse 只用于启动程序，不能与 " +
                                              std::string(verb->option) + " 一起使用");
    // A command takes no plain words: "--start 1 2" is not "--start 1".
    if (verb && !line.runArguments.empty())
        return invalid("多余的参数：" + line.runArguments.front());
    // Without a verb the kind stays Run, keeping rehearse and runArguments. remote.task stays 0
    // unless a task verb set it in readOption.
    if (verb) {
        line.kind = CommandLine::Kind::Remote;
        line.remote.verb = verb->verb;
        line.remote.json = options.json;
    }
    return line;
}

std::string CommandLineHelp() {
    // The exit codes listed here are those of kExitRefused, kExitUsage and kExitNotRunning, with 0
    // for success.
    return "用法：kelvaro [选项]\n"
           "\n"
           "不带选项时启动程序；程序已在运行时显示它的主窗口。\n"
           "\n"
           "  /autorun          启动后隐藏在通知区域（随桌面启动时使用）\n"
           "  --rehearse        演习模式启动：关机、重启、注销、睡眠等操作只给出提示，不会执行\n"
           "  --status          显示两个任务的状态\n"
           "  --status --json   以 JSON 对象输出状态\n"
           "  --start 1|2       启动任务一或任务二（同主窗口的“启动”按钮）\n"
           "  --stop 1|2        停止任务一或任务二（同主窗口的“停止”按钮）\n"
           "  --pause 1|2       暂停任务一或任务二\n"
           "  --show            显示正在运行的程序的主窗口\n"
           "  --quit            保存设置并退出正在运行的程序\n"
           "  --help            显示本帮助\n"
           "\n"
           "退出代码：0 成功；1 命令被拒绝；2 选项有误；3 程序没有运行。\n";
}

}  // namespace kelvaro
