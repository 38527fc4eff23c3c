#pragma once
// Start with the desktop session: one XDG autostart entry "<name>.desktop" per value name,
// in $XDG_CONFIG_HOME/autostart.
#include <string>

#include "platform/AutostartEntries.h"
#include "platform/FileSystem.h"

namespace kelvaro {

class XdgAutostartEntries : public AutostartEntries {
public:
    XdgAutostartEntries(FileSystem& files, std::string folder)
        : files_(files), folder_(std::move(folder)) {}

    bool WriteRunValue(const std::string& name, const RunCommand& command) override;
    bool DeleteRunValue(const std::string& name) override;
    // An entry the desktop switched off (Hidden, or GNOME's enabled key false) counts as
    // absent; writing the value again replaces it with one that is on.
    bool RunValueExists(const std::string& name) const override;

    std::string entryPath(const std::string& name) const;
    static std::string defaultFolder(const std::string& configHome);  // <config home>/autostart

private:
    FileSystem& files_;
    std::string folder_;
};

// The Exec value as written in the file: quoted, field-code and string escaped.
std::string desktopExecLine(const RunCommand& command);
std::string desktopEntryText(const RunCommand& command);

}  // namespace kelvaro
