/*
 * Gets this process's user from its token, as SID text or as a match against a given SID; each
 * call reads the token afresh.
 */
#include "platform/windows/CurrentUser.h"

#include <sddl.h>

#include <vector>

namespace kelvaro {

namespace {

// The token's TOKEN_USER, or nothing.
std::vector<BYTE> tokenUser() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    DWORD size = 0;
    // This call only learns the size: it fails by design and leaves the needed byte count in size.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> user(size);
    // A zero size or a failed read leaves the vector empty, which both callers take as no user.
    if (size == 0 || !GetTokenInformation(token, TokenUser, user.data(), size, &size)) user.clear();
    CloseHandle(token);
    return user;
}

}  // namespace

std::wstring currentUserSid() {
    const std::vector<BYTE> user = tokenUser();
    if (user.empty()) return {};
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid, &text))
        return {};
    std::wstring sid = text;
    LocalFree(text);
    return sid;
}

bool isCurrentUser(PSID sid) {
    const std::vector<BYTE> user = tokenUser();
    return !user.empty() && EqualSid(sid, reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid);
}

}  // namespace kelvaro
