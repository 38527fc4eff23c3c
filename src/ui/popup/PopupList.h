#pragma once
// Every notice window that exists, and ShowPopup, which creates them.
#include <QPointer>
#include <vector>

#include "core/actions/TaskNotice.h"
#include "ui/popup/PopForm.h"

namespace kelvaro {

class PopupList : public PopupHost {
public:
    explicit PopupList(PopupContext context);
    ~PopupList() override;  // destroys the notices still open, last first
    PopupList(const PopupList&) = delete;
    PopupList& operator=(const PopupList&) = delete;

    void ShowPopup(const std::string& message, TaskId task,
                   const std::string& title) override;

    // The notices that exist now, oldest first.
    std::vector<TPOPForm*> popups() const;

private:
    PopupContext context_;
    std::vector<QPointer<TPOPForm>> popups_;
};

}  // namespace kelvaro
