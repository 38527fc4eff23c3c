/*
 * Classifies a path text as Windows (a drive letter with a colon, or a leading "\\") and picks its
 * folder separators from that classification.
 */
#include "core/shared/PathText.h"

namespace kelvaro {

bool isWindowsPath(std::string_view path) {
    const bool drive = path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return drive || path.starts_with("\\\\");
}

char pathSeparatorOf(std::string_view path) {
    return isWindowsPath(path) ? '\\' : '/';
}

std::size_t lastPathSeparator(std::string_view path) {
    // In a Windows path either slash separates folders; in any other path only "/" does.
    return path.find_last_of(isWindowsPath(path) ? "/\\" : "/");
}

}  // namespace kelvaro
