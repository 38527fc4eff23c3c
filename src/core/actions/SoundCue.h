#pragma once
// The short sound that goes with every notice.
#include <string>

#include "core/config/ConfigFile.h"
#include "platform/FileSystem.h"
#include "platform/SoundPlayer.h"

namespace kelvaro {

class SoundCue {
public:
    SoundCue(ConfigFile& config, const FileSystem& files, SoundPlayer& player,
             std::string executablePath);

    // Never reports an error: a missing file gives the beep.
    void PlayCueSound();

    // Sound/TimeOn.wav beside the executable, else in the installed data folder; the
    // first of the two when neither exists.
    std::string shippedSoundPath() const;

private:
    ConfigFile& config_;
    const FileSystem& files_;
    SoundPlayer& player_;
    std::string executableFolder_;
};

}  // namespace kelvaro
