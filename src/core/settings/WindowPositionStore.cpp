/*
 * Saves and restores a window's place, size and state under a key built from company, product and
 * subkey. Restoring applies only stored integers that the position and size options allow, then
 * pulls the window back inside the work area. Storing writes the normal-state place and size,
 * caption and state in one call, and only when the key opens.
 */
#include "core/settings/WindowPositionStore.h"

#include <optional>

#include "core/shared/AsciiText.h"
#include "core/shared/ScreenPlacement.h"

namespace kelvaro {

namespace {

// A value of another type counts as absent: it must not cut the start-up short.
std::optional<int> integerValue(const StoredValues& values, const std::string& name) {
    const auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    if (const auto* number = std::get_if<std::int32_t>(&it->second)) return *number;
    return std::nullopt;
}

template <typename Setter>
void applyIfStored(const StoredValues& values, const std::string& name, Setter set) {
    if (const auto value = integerValue(values, name)) set(*value);
}

}  // namespace

std::string WindowPositionStore::keyPath() const {
    // Company follows the trailing backslash directly, while product and subkey each add their
    // own; blank parts are left out.
    std::string path = "\\SOFTWARE\\";
    if (!isBlankText(Company)) path += Company;
    if (!isBlankText(ProductName)) path += "\\" + ProductName;
    if (!isBlankText(SubKey)) path += "\\" + SubKey;
    return path;
}

void WindowPositionStore::RestorePlacement() {
    const auto values = store_.openKey(keyPath());
    if (!values) return;
    const std::string name = owner_.name();
    if (keepsPosition()) {
        applyIfStored(*values, name + ".Left", [this](int v) { owner_.setLeft(v); });
        applyIfStored(*values, name + ".Top", [this](int v) { owner_.setTop(v); });
    }
    if (keepsSize()) {
        applyIfStored(*values, name + ".Width", [this](int v) { owner_.setWidth(v); });
        applyIfStored(*values, name + ".Height", [this](int v) { owner_.setHeight(v); });
    }
    applyIfStored(*values, name + ".State", [this](int v) {
        // Only states 0 to 2 are applied; any other stored number leaves the state unchanged.
        if (v >= 0 && v <= 2) owner_.setWindowState(v);
    });
    // Runs after all values are applied, so the check uses the final size.
    keepInsideWorkArea();
}

void WindowPositionStore::keepInsideWorkArea() {
    const ScreenRect place{owner_.left(), owner_.top(), owner_.left() + owner_.width(),
                           owner_.top() + owner_.height()};
    const ScreenRect kept = keptInside(place, owner_.workArea());
    // Only the corner moves, the size stays, and only a coordinate that changed is set.
    if (kept.left != place.left) owner_.setLeft(kept.left);
    if (kept.top != place.top) owner_.setTop(kept.top);
}

void WindowPositionStore::StorePlacement() {
    const std::string path = keyPath();
    // A key that cannot be opened means nothing is written.
    if (!store_.openKey(path)) return;
    const std::string name = owner_.name();
    const int state = owner_.windowState();
    StoredValues values;
    // A minimised or maximised window keeps the place of its last normal state.
    if (state == 0 && keepsPosition()) {
        values[name + ".Left"] = owner_.left();
        values[name + ".Top"] = owner_.top();
    }
    if (state == 0 && keepsSize()) {
        values[name + ".Width"] = owner_.width();
        values[name + ".Height"] = owner_.height();
    }
    values[name + ".Caption"] = owner_.caption();
    // Stored on every save, so restoring a minimised or maximised window puts that state over the
    // last normal place.
    values[name + ".State"] = state;
    store_.writeValues(path, values);
}

}  // namespace kelvaro
