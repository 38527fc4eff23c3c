/*
 * Loads and saves a task's run list through ConfigFile and reports a failed save to the user. Both
 * directions bound the stored FileCount with boundedRunListCount, and every entry is unscrambled
 * when read and scrambled when written.
 */
#include "core/config/RunList.h"

#include <string>

#include "core/config/RunListLimit.h"
#include "core/config/Scramble.h"
#include "translation/Translation.h"

namespace kelvaro {

std::vector<std::string> loadRunList(const ConfigFile& config, TaskId task) {
    std::vector<std::string> entries;
    // A damaged count is clamped: -3 gives no entries and 5000 gives 1000.
    const int count = boundedRunListCount(config.read(task, keys::FileCount));
    for (int i = 1; i <= count; ++i) {
        const std::string key = keys::filePathKey(i);
        // filePath keeps only a view of its key, so the key is held in a named string until the
        // read is done.
        entries.push_back(UnscrambleText(config.read(task, keys::filePath(key))));
    }
    return entries;
}

// One write: a crash never leaves a list whose count does not match its entries.
void saveRunList(ConfigFile& config, TaskId task, const std::vector<std::string>& entries) {
    ConfigFile::Batch batch(config);
    // The old count is read before FileCount is overwritten, so the save knows which keys a
    // shorter list leaves behind.
    const int storedCount = boundedRunListCount(config.read(task, keys::FileCount));
    const int count = static_cast<int>(entries.size());
    const std::string& section = taskSection(task);
    for (int i = 1; i <= count; ++i) {
        config.writeString(section, keys::filePathKey(i), ScrambleText(entries[i - 1]));
    }
    // Keys from count + 1 up to the old count get a single blank. Saving 5 entries over 8 blanks
    // FilePath6 to FilePath8; FilePath9 and later stay as they are.
    config.write(task, keys::FileCount, count);
    for (int i = count + 1; i <= storedCount; ++i)
        config.writeString(section, keys::filePathKey(i), " ");
    batch.commit();
}

bool saveRunListOrTell(ConfigFile& config, TaskId task, const std::vector<std::string>& entries,
                       MessageDialog& errorBox) {
    // Readers stop at the limit: saving more would keep programs the task never starts.
    if (entries.size() > static_cast<std::size_t>(kRunListLimit)) {
        errorBox.show(trf("运行文件列表最多保存%1个文件，请删去多余的文件后再保存。",
                          {std::to_string(kRunListLimit)}));
        return false;
    }
    try {
        saveRunList(config, task, entries);
    } catch (const FileWriteError& error) {
        errorBox.show(trf("运行文件列表未能保存：%1", {error.what()}));
        return false;
    }
    return true;
}

}  // namespace kelvaro
