#include "core/settings/RunList.h"

#include "core/config/RunListLimit.h"
#include "core/config/Scramble.h"

namespace kelvaro {

namespace {
std::string pathKey(int number) {
    return "FilePath" + std::to_string(number);
}
}  // namespace

std::vector<std::string> loadRunList(const ConfigFile& config, const std::string& task) {
    std::vector<std::string> entries;
    if (config.readInteger(task, "FileCount", 0) == 0) return entries;
    const int count = boundedRunListCount(config.readInteger(task, "FileCount", 1));
    for (int i = 1; i <= count; ++i) {
        entries.push_back(UnscrambleText(config.readString(task, pathKey(i), "")));
    }
    return entries;
}

void saveRunList(ConfigFile& config, const std::string& task,
                 const std::vector<std::string>& entries) {
    const int storedCount = boundedRunListCount(config.readInteger(task, "FileCount", 0));
    const int count = static_cast<int>(entries.size());
    for (int i = 1; i <= count; ++i) {
        config.writeString(task, pathKey(i), ScrambleText(entries[i - 1]));
    }
    config.writeInteger(task, "FileCount", count);
    for (int i = count + 1; i <= storedCount; ++i) config.writeString(task, pathKey(i), " ");
}

}  // namespace kelvaro
