#pragma once
// The notice sound through PlaySoundW, asynchronous; the beep through MessageBeep.
#include "platform/SoundPlayer.h"

namespace kelvaro {

class WindowsSoundPlayer : public SoundPlayer {
public:
    void playFile(const std::string& path) override;
    void beep() override;
};

}  // namespace kelvaro
