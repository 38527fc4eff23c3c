#pragma once
// Stands in front of the message box: while a command from the command line runs, the
// boxes it would show are collected for its answer instead of waiting on the screen.
#include <functional>
#include <string>
#include <vector>

#include "core/shared/MessageDialog.h"

namespace kelvaro {

class MessageCapture : public MessageView {
public:
    explicit MessageCapture(MessageView& screen) : screen_(screen) {}

    void showMessageBox(const MessageLook& look, const std::string& text) override {
        if (capturing_)
            captured_.push_back(text);
        else
            screen_.showMessageBox(look, text);
    }

    // Runs `action` and returns the texts it showed.
    std::vector<std::string> capture(const std::function<void()>& action) {
        captured_.clear();
        capturing_ = true;
        try {
            action();
        } catch (...) {
            capturing_ = false;
            throw;
        }
        capturing_ = false;
        return std::move(captured_);
    }

private:
    MessageView& screen_;
    bool capturing_ = false;
    std::vector<std::string> captured_;
};

}  // namespace kelvaro
