/*
 * X11HotKeys implements the HotKeys interface and is also a native event filter, so Qt hands it
 * each xcb event and it answers grabbed presses by calling the handler with the id.
 */
#pragma once
// Global hot keys as key grabs on the X root window.
#include <QAbstractNativeEventFilter>
#include <array>
#include <cstdint>
#include <map>

#include "platform/HotKeys.h"

struct xcb_connection_t;

namespace kelvaro {

class X11HotKeys : public HotKeys, public QAbstractNativeEventFilter {
public:
    X11HotKeys();  // uses the application's X connection when there is one
    ~X11HotKeys() override;

    HotKeyResult registerHotKey(int id, int modifiers, int virtualKey) override;
    void unregisterHotKey(int id) override;
    void setHandler(std::function<void(int id)> handler) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Grab {
        std::uint8_t keycode;
        std::uint16_t modifiers;
    };
    std::uint8_t keycodeFor(std::uint32_t keysym) const;
    std::uint16_t numLockMask() const;
    std::array<std::uint16_t, 4> lockVariants() const;
    bool grabAllVariants(const Grab& grab);
    void ungrab(const Grab& grab, std::uint16_t variantsDone);

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    // The modifier bit NumLock sits on, 0 when no key carries it.
    std::uint16_t numLock_ = 0;
    // Id to the keycode and X modifiers grabbed for it; each entry stands for four grabs, one per
    // lock variant.
    std::map<int, Grab> grabs_;
    std::function<void(int)> handler_;
};

}  // namespace kelvaro
