/*
 * Keeps a task's run list in its config section as a count and one scrambled path per key,
 * numbered from 1. Loading unscrambles as many entries as the bounded stored count allows; saving
 * replaces them.
 */
#include "core/settings/RunList.h"

#include "core/config/RunListLimit.h"
#include "core/config/Scramble.h"

namespace kelvaro {

std::vector<std::string> loadRunList(const ConfigFile& config, const std::string& task) {
    std::vector<std::string> entries;
    const int count = boundedRunListCount(config.read(task, keys::FileCount));
    for (int i = 1; i <= count; ++i) {
        const std::string key = keys::filePathKey(i);
        entries.push_back(UnscrambleText(config.read(task, keys::filePath(key))));
    }
    return entries;
}

void saveRunList(ConfigFile& config, const std::string& task,
                 const std::vector<std::string>& entries) {
    // Read before the new count is written, so the keys of a longer old list can be blanked below:
    // stored 5, saving 3, blanks keys 4 and 5.
    const int storedCount = boundedRunListCount(config.read(task, keys::FileCount));
    const int count = static_cast<int>(entries.size());
    for (int i = 1; i <= count; ++i) {
        config.writeString(task, keys::filePathKey(i), ScrambleText(entries[i - 1]));
    }
    config.writeInteger(task, keys::FileCount.key, count);
    for (int i = count + 1; i <= storedCount; ++i) config.writeString(task, keys::filePathKey(i), " ");
}

}  // namespace kelvaro
