#include "platform/windows/WindowsSoundPlayer.h"

#include <windows.h>
#include <mmsystem.h>

#include "platform/windows/WideText.h"

namespace kelvaro {

void WindowsSoundPlayer::playFile(const std::string& path) {
    // No default sound in its place: a file that cannot play stays silent.
    PlaySoundW(toWide(path).c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

void WindowsSoundPlayer::beep() {
    MessageBeep(MB_OK);
}

}  // namespace kelvaro
