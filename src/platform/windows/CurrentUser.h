#pragma once
// The user this process runs as, from its token.
#include <windows.h>

#include <string>

namespace kelvaro {

// As "S-1-5-21-…"; empty when the token cannot be read.
std::wstring currentUserSid();
bool isCurrentUser(PSID sid);

}  // namespace kelvaro
