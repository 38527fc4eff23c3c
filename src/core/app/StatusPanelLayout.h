#pragma once
// The status panel's layout, the same on every system: a caption band over five mode boxes
// (daily, weekly, delay, one-time, condition) stacked in one place, at most one shown. Each box holds
// fixed texts, the labels the engine writes and the big digits of the countdown. Places
// are in pixels at 96 DPI, inside the panel (boxes) or inside their box (items).
#include <optional>
#include <span>

#include "core/shared/MainView.h"
#include "core/shared/Place.h"

namespace kelvaro {

inline constexpr int kPanelCaptionHeight = 22;
inline constexpr Place kModeBoxPlace{6, 28, 583, 176};
inline constexpr int kModeBoxCount = 5;
inline constexpr int kDigitWidth = 66;
inline constexpr int kDigitHeight = 56;
inline constexpr int kColonWidth = 18;
inline constexpr int kTodayMarkerSize = 16;
inline constexpr Place kTodayMarkerPlace{123, 20, kTodayMarkerSize, kTodayMarkerSize};

enum class PanelItemKind {
    Text,       // a fixed text
    Label,      // a text the engine writes
    Digits,     // a two-digit number of the countdown, large and centred
    Colon,      // the large colon between digits
    BigState,   // the delay box's large state word, right-aligned
};

struct PanelItem {
    int mode;  // the box: 1 daily, 2 weekly, 3 delay, 4 one-time, 5 condition
    PanelItemKind kind;
    std::optional<PanelLabel> label;  // what the engine writes into, if anything
    const char* text;                 // the fixed text, or the label's first text
    Place at;
};

std::span<const PanelItem> StatusPanelItems();

// The label's object name, stable for tests and the style sheet ("DailyHours").
const char* panelLabelName(PanelLabel label);
// The box's object name ("DailyBox").
const char* modeBoxName(int mode);

}  // namespace kelvaro
