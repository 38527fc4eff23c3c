#include "ui/win32/NoticeList.h"

#include "core/actions/NoticeText.h"
#include "platform/WorkArea.h"

namespace kelvaro::win32 {

void NoticeList::ShowPopup(const std::string& message, TaskId task,
                           const std::string& title) {
    // Full work area, or every slot taken: the notice is dropped, the sound still plays.
    if (!context_.board.hasRoom(context_.workArea.workArea())) return;
    auto* notice = new NoticeWindow(context_, task);  // deletes itself once closed
    notice->setTexts(NoticeMessageShown(message), title);
    notice->windowShown();
    context_.board.NoticeHeight = NoticeWindow::kHeight;
}

}  // namespace kelvaro::win32
