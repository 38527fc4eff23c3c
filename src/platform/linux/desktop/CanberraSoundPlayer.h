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
    ca_context* context_ = nullptr;  // null when no sound system could be opened
};

}  // namespace kelvaro
