#pragma once
// Warnings under the category kelvaro.platform: standard error, or the journal when the
// desktop started the program.
#include "platform/Log.h"

namespace kelvaro {

class QtLog : public Log {
public:
    void warning(const std::string& text) override;
};

}  // namespace kelvaro
