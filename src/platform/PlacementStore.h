#pragma once
// A per-user store of typed values under key paths, where windows keep their placement.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace kelvaro {

using StoredValue = std::variant<std::int32_t, std::string>;
using StoredValues = std::map<std::string, StoredValue>;

class PlacementStore {
public:
    virtual ~PlacementStore() = default;
    // The values under the key, which is created when missing; nullopt when it cannot be
    // opened or created. A value the store cannot read is left out.
    virtual std::optional<StoredValues> openKey(const std::string& keyPath) = 0;
    // Sets these values under the key and keeps its others; false when nothing was written.
    virtual bool writeValues(const std::string& keyPath, const StoredValues& values) = 0;
};

}  // namespace kelvaro
