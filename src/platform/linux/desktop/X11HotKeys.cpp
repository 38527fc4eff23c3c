/*
 * Turns each registered id into a key grab on the root window of the application's X connection; a
 * native event filter maps key presses back to ids. Registration goes from virtual key to keysym
 * through X11KeyNames, then to the first keycode the keyboard mapping gives, and grabs it with the
 * chosen modifiers under every CapsLock and NumLock combination. grabs_ remembers each grant so
 * unregistering and destruction release exactly those grabs. Without an X connection nothing is
 * grabbed and no filter is installed.
 */
#include "platform/linux/desktop/X11HotKeys.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <memory>

#include "platform/linux/desktop/PlatformLog.h"
#include "platform/linux/desktop/X11KeyNames.h"

namespace kelvaro {

namespace {

constexpr std::uint32_t kNumLockKeysym = 0xff7f;
// The modifiers a grab can hold; the press filter ignores every other state bit, CapsLock among
// them.
constexpr std::uint16_t kModifierBits =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

// Alt maps to Mod1; no MOD flag here sets Mod4.
std::uint16_t xModifiers(int flags) {
    std::uint16_t mask = 0;
    if (flags & MOD_SHIFT) mask |= XCB_MOD_MASK_SHIFT;
    if (flags & MOD_CONTROL) mask |= XCB_MOD_MASK_CONTROL;
    if (flags & MOD_ALT) mask |= XCB_MOD_MASK_1;
    return mask;
}

}  // namespace

X11HotKeys::X11HotKeys() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // The offscreen platform answers as X11 too, without a connection.
    if (!x11 || !x11->connection()) return;
    connection_ = x11->connection();
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    numLock_ = numLockMask();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11HotKeys::~X11HotKeys() {
    if (!connection_) return;
    while (!grabs_.empty()) unregisterHotKey(grabs_.begin()->first);
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

void X11HotKeys::setHandler(std::function<void(int id)> handler) {
    handler_ = std::move(handler);
}

std::uint8_t X11HotKeys::keycodeFor(std::uint32_t keysym) const {
    std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> symbols(
        xcb_key_symbols_alloc(connection_), &xcb_key_symbols_free);
    std::unique_ptr<xcb_keycode_t, decltype(&std::free)> codes(
        xcb_key_symbols_get_keycode(symbols.get(), keysym), &std::free);
    // The reply is a caller-owned list of keycodes; the first is used, and 0 means the keysym is
    // on no key.
    return codes ? codes.get()[0] : 0;
}

// Column 0 of the key's entry in the keyboard mapping: the symbol without Shift, the same
// table the grab looks the key up in.
KeyPress X11HotKeys::describeKeyPress(std::uint32_t nativeKeyCode,
                                      std::uint32_t nativeModifiers) const {
    // X keycodes fit in eight bits and 0 is no key, so anything else yields an empty KeyPress.
    if (!connection_ || nativeKeyCode == 0 || nativeKeyCode > 255) return {};
    std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> symbols(
        xcb_key_symbols_alloc(connection_), &xcb_key_symbols_free);
    KeyPress pressed;
    pressed.virtualKey = virtualKeyOfKeysym(
        xcb_key_symbols_get_keysym(symbols.get(), static_cast<xcb_keycode_t>(nativeKeyCode), 0));
    // Mod1 is Alt; Mod3 to Mod5 carry Super, Hyper and AltGr on the usual maps.
    const std::uint32_t others = (XCB_MOD_MASK_3 | XCB_MOD_MASK_4 | XCB_MOD_MASK_5) & ~numLock_;
    // NumLock's bit is taken out so NumLock being on is not another modifier: with NumLock on Mod2
    // others stays Mod3|Mod4|Mod5, with it on Mod3 it shrinks to Mod4|Mod5.
    pressed.otherModifier = (nativeModifiers & others) != 0;
    return pressed;
}

std::uint16_t X11HotKeys::numLockMask() const {
    const std::uint8_t numLock = keycodeFor(kNumLockKeysym);
    if (numLock == 0) return 0;
    std::unique_ptr<xcb_get_modifier_mapping_reply_t, decltype(&std::free)> reply(
        xcb_get_modifier_mapping_reply(connection_, xcb_get_modifier_mapping(connection_), nullptr),
        &std::free);
    if (!reply) return 0;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply.get());
    // The mapping has eight rows, Shift, Lock, Control and Mod1 to Mod5, each
    // keycodes_per_modifier wide; the row holding the NumLock keycode gives its bit, e.g. row 4
    // gives 1 << 4, Mod2.
    const int perModifier = reply->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier)
        for (int i = 0; i < perModifier; ++i)
            if (codes[modifier * perModifier + i] == numLock) return 1u << modifier;
    return 0;
}

HotKeyResult X11HotKeys::registerHotKey(int id, int modifiers, int virtualKey) {
    if (!connection_) {
        qCWarning(lcPlatform).noquote() << "no X connection: hot key" << id << "not registered";
        return HotKeyResult::Unavailable;
    }
    // An id registered again first loses its old grab, so a refused new grab leaves the id with
    // none.
    unregisterHotKey(id);
    const std::uint32_t keysym = keysymOfVirtualKey(virtualKey);
    // Keycode 0 is X's AnyKey: grabbing it would take every key of the keyboard.
    const std::uint8_t keycode = keysym != 0 ? keycodeFor(keysym) : 0;
    if (keycode == 0) return HotKeyResult::NoSuchKey;
    const Grab grab{keycode, xModifiers(modifiers)};
    if (!grabAllVariants(grab)) return HotKeyResult::Taken;
    grabs_[id] = grab;
    return HotKeyResult::Registered;
}

// The grab must match with NumLock and CapsLock on too, each a modifier bit of its own.
std::array<std::uint16_t, 4> X11HotKeys::lockVariants() const {
    return {0, XCB_MOD_MASK_LOCK, numLock_,
            static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | numLock_)};
}

// Checked requests with xcb_request_check make each grab a round trip, so a refusal is known
// before the next variant is tried.
bool X11HotKeys::grabAllVariants(const Grab& grab) {
    const auto variants = lockVariants();
    std::uint16_t done = 0;
    for (std::size_t i = 0; i < variants.size(); ++i) {
        const auto cookie =
            xcb_grab_key_checked(connection_, 0, root_, grab.modifiers | variants[i], grab.keycode,
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // Another client's grab of the same combination gives BadAccess.
        if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
            qCWarning(lcPlatform).noquote() << "hot key grab refused: keycode" << grab.keycode << "modifiers"
                                  << (grab.modifiers | variants[i]) << "X error"
                                  << error->error_code;
            std::free(error);
            ungrab(grab, done);
            xcb_flush(connection_);
            return false;
        }
        // Bit i marks variant i as grabbed: if the third is refused, done is 0b011 and ungrab
        // releases only the first two.
        done |= 1u << i;
    }
    xcb_flush(connection_);
    return true;
}

void X11HotKeys::ungrab(const Grab& grab, std::uint16_t variantsDone) {
    const auto variants = lockVariants();
    for (std::size_t i = 0; i < variants.size(); ++i)
        if (variantsDone & (1u << i))
            xcb_ungrab_key(connection_, grab.keycode, root_, grab.modifiers | variants[i]);
}

void X11HotKeys::unregisterHotKey(int id) {
    auto it = grabs_.find(id);
    if (it == grabs_.end() || !connection_) return;
    // 0xf covers all four variants, since a stored grab had every one granted.
    ungrab(it->second, 0xf);
    xcb_flush(connection_);
    grabs_.erase(it);
}

bool X11HotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS) return false;
    auto* press = static_cast<xcb_key_press_event_t*>(message);
    // Reduces the state to the grab's modifier bits without NumLock, so Ctrl+Alt pressed with
    // CapsLock and NumLock on matches a grab of Control|Mod1.
    const std::uint16_t state = press->state & kModifierBits & ~numLock_;
    for (const auto& [id, grab] : grabs_) {
        if (grab.keycode != press->detail || grab.modifiers != state) continue;
        if (handler_) handler_(id);
        // Returning true consumes the press, so Qt does not deliver it to a window as well.
        return true;
    }
    return false;
}

}  // namespace kelvaro
