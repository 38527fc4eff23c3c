#pragma once
// The action codes that put the machine to sleep or lock the screen: the session and the
// program go on after them, and the close mode means nothing to them.
namespace kelvaro {

inline constexpr int kSuspendAction = 8;
inline constexpr int kHibernateAction = 9;
inline constexpr int kLockAction = 10;

constexpr bool keepsSession(int runOption) {
    return runOption >= kSuspendAction && runOption <= kLockAction;
}

}  // namespace kelvaro
