#pragma once
// messageBox_: the main window's modal message box, one button "确定", centred on the window.
#include <QDialog>
#include <QWidget>
#include <memory>
#include <vector>

#include "core/shared/MessageDialog.h"

namespace kelvaro::qt {

// A button of a message box: the first one is the default.
struct BoxButton {
    QString caption;
    QString objectName;
    bool accepts = true;  // closes the box with QDialog::Accepted
};

// The program's one kind of message box: an icon, a plain text in the look's colour and a
// row of buttons, centred on its owner when the owner is shown.
std::unique_ptr<QDialog> buildMessageBox(QWidget* owner, const QString& objectName,
                                         const MessageLook& look, const std::string& text,
                                         const std::vector<BoxButton>& buttons);

class MessageBoxWindow : public MessageView {
public:
    explicit MessageBoxWindow(QWidget* owner) : owner_(owner) {}
    void showMessageBox(const MessageLook& look, const std::string& text) override;
    // The same box, left open while the program goes on.
    void showWithoutWaiting(const MessageLook& look, const std::string& text);

private:
    QWidget* owner_;
};

}  // namespace kelvaro::qt
