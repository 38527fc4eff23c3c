#pragma once
// A task's exit request as a set of flags (log off 0, halt 1, reboot 2, force 4, power off 8),
// the form the stored action and close mode were designed around; the flags then become
// the ExitRequest the platform carries out.
#include <optional>

#include "platform/PowerControl.h"

namespace kelvaro {

inline constexpr int EWX_LOGOFF = 0;
inline constexpr int EWX_SHUTDOWN = 1;
inline constexpr int EWX_REBOOT = 2;
inline constexpr int EWX_FORCE = 4;
inline constexpr int EWX_POWEROFF = 8;

// The flags of an action code that asks the system to end the session (see TaskKinds);
// close mode 1 forces, any other value waits. Nothing for any other action code.
std::optional<int> ExitFlags(int runOption, int shutOption);

ExitRequest ExitRequestFromFlags(int flags);

// Suspend, hibernate or lock for action codes 8, 9 and 10; nothing for the others.
std::optional<ExitAction> SessionKeepingAction(int runOption);

// The word notices use for the request: "关机", "重启", "注销", "睡眠" ...
std::string ExitActionWord(ExitAction action);

}  // namespace kelvaro
