#pragma once
// Window placement under HKEY_CURRENT_USER: a normal user may write there, and each user
// keeps their own. Key paths are as the core builds them ("\SOFTWARE\...").
#include "platform/PlacementStore.h"

namespace kelvaro {

class RegistryPlacementStore : public PlacementStore {
public:
    std::optional<StoredValues> openKey(const std::string& keyPath) override;
    bool writeValues(const std::string& keyPath, const StoredValues& values) override;
};

}  // namespace kelvaro
