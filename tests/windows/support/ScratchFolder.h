#pragma once
// A fresh folder under the Wine prefix's temporary folder, removed with what it holds.
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/windows/WideText.h"

namespace kelvaro {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::wstring& name = L"kelvaro 测试") {
        wchar_t temp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH, temp);
        path_ = std::filesystem::path(temp) /
                (name + L" " + std::to_wstring(GetCurrentProcessId()) + L"-" +
                 std::to_wstring(counter()++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A path inside, in UTF-8 with backslashes, as the program passes paths.
    std::string file(const std::wstring& name) const { return toUtf8((path_ / name).wstring()); }
    std::size_t entries() const {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path_)) ++count;
        return count;
    }

private:
    static int& counter() {
        static int next = 0;
        return next;
    }
    std::filesystem::path path_;
};

}  // namespace kelvaro
