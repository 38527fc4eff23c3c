#pragma once
// Opens the notices of the tasks on Windows: one window each, unless the work area is full.
#include "core/actions/TaskNotice.h"
#include "ui/win32/NoticeWindow.h"

namespace kelvaro::win32 {

class NoticeList : public NoticeHost {
public:
    explicit NoticeList(NoticeContext context) : context_(context) {}
    void ShowPopup(const std::string& message, TaskId task,
                   const std::string& title) override;

private:
    NoticeContext context_;
};

}  // namespace kelvaro::win32
