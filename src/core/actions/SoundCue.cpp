#include "core/actions/SoundCue.h"

#include <filesystem>

#include "core/config/Scramble.h"

namespace kelvaro {
namespace {

constexpr int kShippedSound = 1;
constexpr int kOwnSound = 2;

std::string folderOrCurrent(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

}  // namespace

SoundCue::SoundCue(ConfigFile& config, const FileSystem& files, SoundPlayer& player,
                   std::string executablePath)
    : config_(config),
      files_(files),
      player_(player),
      executableFolder_(folderOrCurrent(executablePath)) {}

void SoundCue::PlayCueSound() {
    if (config_.read(keys::kSystem, keys::PlaySound) != 1) return;
    std::string path;
    switch (config_.read(keys::kSystem, keys::SoundOption)) {
        case kShippedSound:
            path = shippedSoundPath();
            break;
        case kOwnSound:
            path = UnscrambleText(config_.read(keys::kSystem, keys::SoundPath));
            break;
        default:
            return;
    }
    if (!path.empty() && files_.fileExists(path))
        player_.playFile(path);
    else
        player_.beep();
}

std::string SoundCue::shippedSoundPath() const {
    const std::string beside = executableFolder_ + "/Sound/TimeOn.wav";
    const std::string installed = executableFolder_ + "/../share/kelvaro/Sound/TimeOn.wav";
    return !files_.fileExists(beside) && files_.fileExists(installed) ? installed : beside;
}

}  // namespace kelvaro
