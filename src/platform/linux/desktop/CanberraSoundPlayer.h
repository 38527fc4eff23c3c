#pragma once
#include "platform/SoundPlayer.h"

struct ca_context;

namespace kelvaro {

class CanberraSoundPlayer : public SoundPlayer {
public:
    CanberraSoundPlayer();
    ~CanberraSoundPlayer() override;
    CanberraSoundPlayer(const CanberraSoundPlayer&) = delete;
    CanberraSoundPlayer& operator=(const CanberraSoundPlayer&) = delete;

    void playFile(const std::string& path) override;
    void beep() override;

private:
    // Most sessions never hear a notice: the sound system is opened at the first one.
    bool open();

    ca_context* context_ = nullptr;
    bool failed_ = false;  // the sound system could not be opened: not tried again
};

}  // namespace kelvaro
