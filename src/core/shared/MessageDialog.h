#pragma once
// The main window's message box. Each use sets its text and any of caption, icon and
// text colour; what a use does not set keeps the value of the previous use.
#include <string>

#include "core/shared/Colors.h"
#include "translation/Translation.h"

namespace kelvaro {

enum class MessageIcon { Warning, Stop, Information, Question };

struct MessageLook {
    std::string caption = tr("发生了一个错误");
    MessageIcon icon = MessageIcon::Warning;
    Rgb textColor = colors::kGreen;
};

// Every error the program reports, wherever it arises, in one look.
inline MessageLook errorLook() {
    return {"Kelvaro Ver2.0", MessageIcon::Stop, colors::kRed};
}

// Shows a modal box with one button "确定"; returns when it is closed.
class MessageView {
public:
    virtual ~MessageView() = default;
    virtual void showMessageBox(const MessageLook& look, const std::string& text) = 0;
};

class MessageDialog {
public:
    explicit MessageDialog(MessageView& view) : view_(view) {}
    MessageLook look;
    void show(const std::string& text) { view_.showMessageBox(look, text); }

private:
    MessageView& view_;
};

}  // namespace kelvaro
