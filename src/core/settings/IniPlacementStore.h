#pragma once
// The placement store as one small INI file of typed values, one section per key path:
//   [\SOFTWARE\Maker\Product]
//   Form1.Left=int:120
//   Form1.Caption=text:Main window
// Names, paths and texts escape "%", "=", "[", "]", ";", "#", control characters and blanks
// at either end as %XX, so every one reads back as it was written. Names match without
// regard to ASCII case, as the registry's do.
#include <string>

#include "platform/FileSystem.h"
#include "platform/PlacementStore.h"

namespace kelvaro {

class IniDocument;

class IniPlacementStore : public PlacementStore {
public:
    IniPlacementStore(FileSystem& files, std::string path)
        : files_(files), path_(std::move(path)) {}

    std::optional<StoredValues> openKey(const std::string& keyPath) override;
    bool writeValues(const std::string& keyPath, const StoredValues& values) override;

    // <config home>/kelvaro/placement.ini
    static std::string defaultPath(const std::string& configHome);

private:
    std::optional<IniDocument> load() const;  // nullopt: there, but unreadable
    bool save(const IniDocument& document);

    FileSystem& files_;
    std::string path_;
};

}  // namespace kelvaro
