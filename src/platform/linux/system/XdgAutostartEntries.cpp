#include "platform/linux/system/XdgAutostartEntries.h"

#include <filesystem>
#include <sstream>

namespace kelvaro {

namespace {

bool isReserved(unsigned char c) {
    static constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    return c < 0x20 || c == 0x7f || kReserved.find(static_cast<char>(c)) != std::string_view::npos;
}

// Quoting rules of the Exec key: an argument with a reserved character goes in double
// quotes, inside which '"', '`', '$' and '\' take a backslash.
std::string quoteArgument(const std::string& argument) {
    bool reserved = argument.empty();
    for (const unsigned char c : argument) reserved = reserved || isReserved(c);
    if (!reserved) return argument;
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// A literal "%" would read as a field code.
std::string escapeFieldCodes(const std::string& text) {
    std::string escaped;
    for (const char c : text) escaped += c == '%' ? std::string("%%") : std::string(1, c);
    return escaped;
}

// Escapes of every string value of a desktop entry.
std::string escapeStringValue(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Desktops switch an entry off without deleting it: the autostart rules' Hidden, and GNOME's
// own key, which its start-up applications tool writes. Only the main group counts.
bool isSwitchedOff(const std::string& content) {
    std::istringstream lines(content);
    std::string line;
    bool inMainGroup = false;
    while (std::getline(lines, line)) {
        line = trimmed(line);
        if (line.starts_with('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        if (!inMainGroup || equals == std::string::npos) continue;
        const std::string key = trimmed(line.substr(0, equals));
        const std::string value = trimmed(line.substr(equals + 1));
        if ((key == "Hidden" && value == "true") ||
            (key == "X-GNOME-Autostart-enabled" && value == "false"))
            return true;
    }
    return false;
}

}  // namespace

std::string desktopExecLine(const RunCommand& command) {
    // GLib looks for the program before it undoes "%%", so a path with "%" goes through sh.
    std::string line = command.program.find('%') == std::string::npos
                           ? quoteArgument(command.program)
                           : "/bin/sh -c " + quoteArgument("exec \"$0\" \"$@\"") + " " +
                                 quoteArgument(command.program);
    for (const auto& argument : command.arguments) line += " " + quoteArgument(argument);
    return escapeStringValue(escapeFieldCodes(line));
}

std::string desktopEntryText(const RunCommand& command) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Kelvaro Ver2.0\n"
           "Exec=" +
           desktopExecLine(command) +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

std::string XdgAutostartEntries::entryPath(const std::string& name) const {
    return folder_ + "/" + name + ".desktop";
}

std::string XdgAutostartEntries::defaultFolder(const std::string& configHome) {
    return configHome + "/autostart";
}

bool XdgAutostartEntries::WriteRunValue(const std::string& name, const RunCommand& command) {
    if (!files_.createDirectories(folder_)) return false;
    try {
        files_.writeFileAtomic(entryPath(name), desktopEntryText(command));
        return true;
    } catch (const FileWriteError&) {
        return false;
    }
}

bool XdgAutostartEntries::DeleteRunValue(const std::string& name) {
    std::error_code error;
    std::filesystem::remove(entryPath(name), error);
    return !error;
}

bool XdgAutostartEntries::RunValueExists(const std::string& name) const {
    const auto content = files_.readFile(entryPath(name));
    return content && !isSwitchedOff(*content);
}

}  // namespace kelvaro
