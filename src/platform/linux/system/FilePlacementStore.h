#pragma once
// The placement store as one small text file of typed values, one section per key path:
//   [\SOFTWARE\Maker\Product]
//   Form1.Left=int:120
//   Form1.Caption=text:Main window
// Names, paths and texts escape "%", "=", "[", "]" and control characters as %XX.
#include <string>

#include "platform/FileSystem.h"
#include "platform/PlacementStore.h"

namespace kelvaro {

class FilePlacementStore : public PlacementStore {
public:
    FilePlacementStore(FileSystem& files, std::string path)
        : files_(files), path_(std::move(path)) {}

    std::optional<StoredValues> openKey(const std::string& keyPath) override;
    bool writeValues(const std::string& keyPath, const StoredValues& values) override;

    // <config home>/kelvaro/placement.ini
    static std::string defaultPath(const std::string& configHome);

private:
    using Document = std::map<std::string, StoredValues>;
    std::optional<Document> load() const;  // nullopt: there, but unreadable
    bool save(const Document& document);

    FileSystem& files_;
    std::string path_;
};

// Exposed for tests.
std::string escapeStoreText(const std::string& text);
std::string unescapeStoreText(const std::string& text);

}  // namespace kelvaro
