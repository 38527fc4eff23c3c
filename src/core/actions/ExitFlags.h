#pragma once
// The exit flags of the original exit request, kept as the table that decides what a task's
// action asks of the system.
#include <optional>

#include "platform/PowerControl.h"

namespace kelvaro {

inline constexpr int EWX_LOGOFF = 0;
inline constexpr int EWX_SHUTDOWN = 1;
inline constexpr int EWX_REBOOT = 2;
inline constexpr int EWX_FORCE = 4;
inline constexpr int EWX_POWEROFF = 8;

// Action codes 1 power off, 2 restart, 3 log off, 4 halt; close mode 1 forces, any other
// value waits. Nothing for any other action code.
std::optional<int> ExitFlags(int runOption, int shutOption);

ExitRequest ExitRequestFromFlags(int flags);

// Suspend, hibernate or lock for action codes 8, 9 and 10; nothing for the others.
std::optional<ExitAction> SessionKeepingAction(int runOption);

// The word notices use for the request: "关机", "重启", "注销", "睡眠" ...
const char* ExitActionWord(ExitAction action);

}  // namespace kelvaro
