#pragma once
// MsgDlg0: the main window's modal message box, one button "确定", centred on the window.
#include <QWidget>

#include "core/shared/MessageDialog.h"

namespace kelvaro {

class MessageBoxView : public MessageView {
public:
    explicit MessageBoxView(QWidget* owner) : owner_(owner) {}
    void showMessageBox(const MessageLook& look, const std::string& text) override;
    // The same box, left open while the program goes on.
    void showWithoutWaiting(const MessageLook& look, const std::string& text);

private:
    QWidget* owner_;
};

}  // namespace kelvaro
