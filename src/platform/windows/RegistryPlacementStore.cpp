/*
 * Loads and stores a key's named values under HKEY_CURRENT_USER: RegistryKey holds the key open
 * for one call, openKey gathers every value of a supported type into a map, and writeValues writes
 * each map entry. Integers travel as REG_DWORD and texts as REG_SZ, with names and texts converted
 * between UTF-8 and UTF-16.
 */
#include "platform/windows/RegistryPlacementStore.h"

#include <windows.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "platform/windows/WideText.h"

namespace kelvaro {

namespace {

class RegistryKey {
public:
    explicit RegistryKey(const std::string& keyPath) {
        // A leading backslash names the path from the root, as the core writes it.
        std::string relative = keyPath;
        while (!relative.empty() && relative.front() == '\\') relative.erase(0, 1);
        // RegCreateKeyExW creates a missing key, so even reading one never written leaves it
        // behind, empty; on failure key_ stays null for callers to check.
        if (RegCreateKeyExW(HKEY_CURRENT_USER, toWide(relative).c_str(), 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_READ | KEY_SET_VALUE, nullptr, &key_,
                            nullptr) != ERROR_SUCCESS) {
            key_ = nullptr;
        }
    }
    ~RegistryKey() {
        if (key_ != nullptr) RegCloseKey(key_);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// Integers as REG_DWORD, texts as REG_SZ; a value of another type is left out.
std::optional<StoredValue> readValue(HKEY key, const std::wstring& name) {
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // One spare wide character keeps an unterminated string in bounds; if the value grew since the
    // first query, this read fails.
    std::vector<BYTE> data(size + sizeof(wchar_t));
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    if (type == REG_DWORD && size == sizeof(DWORD)) {
        DWORD number = 0;
        std::memcpy(&number, data.data(), sizeof number);
        // The bits are taken as signed, so 0xFFFFFFFF reads back as -1, matching writeValue's
        // cast.
        return static_cast<std::int32_t>(number);
    }
    if (type == REG_SZ) {
        // size counts bytes; the stored terminator and any trailing nulls are dropped.
        std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
        while (!text.empty() && text.back() == L'\0') text.pop_back();
        return toUtf8(text);
    }
    return std::nullopt;
}

bool writeValue(HKEY key, const std::string& name, const StoredValue& value) {
    const std::wstring wideName = toWide(name);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        const DWORD data = static_cast<DWORD>(*number);
        return RegSetValueExW(key, wideName.c_str(), 0, REG_DWORD,
                              reinterpret_cast<const BYTE*>(&data), sizeof data) == ERROR_SUCCESS;
    }
    const std::wstring text = toWide(std::get<std::string>(value));
    return RegSetValueExW(key, wideName.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

}  // namespace

std::optional<StoredValues> RegistryPlacementStore::openKey(const std::string& keyPath) {
    RegistryKey key(keyPath);
    if (key.get() == nullptr) return std::nullopt;
    StoredValues values;
    wchar_t name[16384];
    for (DWORD index = 0;; ++index) {
        // length is reset each round because RegEnumValueW replaces it with the name's length;
        // enumeration ends at the first failure, normally when no values remain.
        DWORD length = static_cast<DWORD>(std::size(name));
        if (RegEnumValueW(key.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS) {
            break;
        }
        const std::wstring wideName(name, length);
        if (auto value = readValue(key.get(), wideName)) values[toUtf8(wideName)] = *value;
    }
    return values;
}

bool RegistryPlacementStore::writeValues(const std::string& keyPath, const StoredValues& values) {
    RegistryKey key(keyPath);
    if (key.get() == nullptr) return false;
    bool any = false;
    // writeValue runs before the ||, so every entry is tried even after a failure; true means at
    // least one was written, so an empty map gives false.
    for (const auto& [name, value] : values) any = writeValue(key.get(), name, value) || any;
    return any;
}

}  // namespace kelvaro
