#pragma once
// Plays the notice sound.
#include <string>

namespace kelvaro {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts playing a sound file once and returns at once; failures are silent.
    virtual void playFile(const std::string& path) = 0;
    virtual void beep() = 0;
};

}  // namespace kelvaro
