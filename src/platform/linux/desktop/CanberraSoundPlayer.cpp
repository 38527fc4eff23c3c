#include "platform/linux/desktop/CanberraSoundPlayer.h"

#include <canberra.h>
#include <QApplication>

#include "platform/linux/desktop/PlatformLog.h"

namespace kelvaro {

CanberraSoundPlayer::CanberraSoundPlayer() = default;

CanberraSoundPlayer::~CanberraSoundPlayer() {
    if (context_) ca_context_destroy(context_);
}

bool CanberraSoundPlayer::open() {
    if (context_) return true;
    if (failed_) return false;
    if (const int error = ca_context_create(&context_); error != CA_SUCCESS) {
        qCWarning(lcPlatform).noquote() << "no sound: libcanberra context:" << ca_strerror(error);
        context_ = nullptr;
        failed_ = true;
    }
    return context_ != nullptr;
}

void CanberraSoundPlayer::playFile(const std::string& path) {
    if (!open()) return;
    ca_proplist* properties = nullptr;
    if (ca_proplist_create(&properties) != CA_SUCCESS) return;
    ca_proplist_sets(properties, CA_PROP_MEDIA_FILENAME, path.c_str());
    ca_proplist_sets(properties, CA_PROP_MEDIA_ROLE, "event");
    // Asynchronous: returns at once, the whole clip plays.
    if (const int error = ca_context_play_full(context_, 0, properties, nullptr, nullptr);
        error != CA_SUCCESS)
        qCWarning(lcPlatform).noquote() << "cannot play" << path.c_str() << ":" << ca_strerror(error);
    ca_proplist_destroy(properties);
}

void CanberraSoundPlayer::beep() {
    QApplication::beep();
}

}  // namespace kelvaro
