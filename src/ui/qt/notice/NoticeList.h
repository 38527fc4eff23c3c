#pragma once
// Every notice window that exists, and ShowPopup, which creates them.
#include <QPointer>
#include <vector>

#include "core/actions/TaskNotice.h"
#include "ui/qt/notice/NoticeWindow.h"

namespace kelvaro::qt {

class NoticeList : public NoticeHost {
public:
    explicit NoticeList(NoticeContext context);
    ~NoticeList() override;  // destroys the notices still open, last first
    NoticeList(const NoticeList&) = delete;
    NoticeList& operator=(const NoticeList&) = delete;

    void ShowPopup(const std::string& message, TaskId task,
                   const std::string& title) override;

    // The notices that exist now, oldest first.
    std::vector<NoticeWindow*> popups() const;

private:
    NoticeContext context_;
    std::vector<QPointer<NoticeWindow>> notices_;
};

}  // namespace kelvaro::qt
