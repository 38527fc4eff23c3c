/*
 * Plays a notice's sound as the settings say: nothing when sound is off, the shipped or the user's
 * own file when it exists, otherwise a beep. The executable's folder is worked out once at
 * construction and is used for the shipped file.
 */
#include "core/actions/SoundCue.h"

#include "core/config/Scramble.h"
#include "core/shared/PathText.h"

namespace kelvaro {
namespace {

constexpr int kShippedSound = 1;
constexpr int kOwnSound = 2;

std::string folderOf(const std::string& path) {
    const auto slash = lastPathSeparator(path);
    // A path with no separator gives ".", the current folder.
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

SoundCue::SoundCue(ConfigFile& config, const FileSystem& files, SoundPlayer& player,
                   std::string executablePath)
    : config_(config),
      files_(files),
      player_(player),
      executableFolder_(folderOf(executablePath)) {}

void SoundCue::PlayCueSound() {
    // Only a stored 1 turns the sound on; any other value stays silent.
    if (config_.read(keys::kSystem, keys::PlaySound) != 1) return;
    std::string path;
    switch (config_.read(keys::kSystem, keys::SoundOption)) {
        case kShippedSound:
            path = shippedSoundPath();
            break;
        case kOwnSound:
            // The user's own path is stored scrambled and is unscrambled before the existence
            // check.
            path = UnscrambleText(config_.read(keys::kSystem, keys::SoundPath));
            break;
        // An unknown sound option plays nothing, not even the beep.
        default:
            return;
    }
    if (!path.empty() && files_.fileExists(path))
        player_.playFile(path);
    else
        player_.beep();
}

std::string SoundCue::shippedSoundPath() const {
    const char s = pathSeparatorOf(executableFolder_);
    const std::string beside = executableFolder_ + s + "Sound" + s + "TimeOn.wav";
    const std::string installed = executableFolder_ + "/../share/kelvaro/Sound/TimeOn.wav";
    // The installed copy wins only when the copy beside the executable is missing and the
    // installed one exists.
    return !files_.fileExists(beside) && files_.fileExists(installed) ? installed : beside;
}

}  // namespace kelvaro
