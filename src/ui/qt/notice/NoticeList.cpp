/*
 * Creates each notice, keeps a guarded pointer to it, and lists or destroys the notices still
 * alive; a notice that closes on its own deletes itself, and its pointer then reads null.
 */
#include "ui/qt/notice/NoticeList.h"

#include <algorithm>

#include "core/actions/NoticeText.h"
#include "platform/WorkArea.h"

namespace kelvaro::qt {

NoticeList::NoticeList(NoticeContext context) : context_(context) {}

NoticeList::~NoticeList() {
    for (auto it = notices_.rbegin(); it != notices_.rend(); ++it) delete it->data();
}

void NoticeList::ShowPopup(const std::string& message, TaskId task,
                          const std::string& title) {
    // Full work area, or every slot taken: the notice is dropped, the sound still plays.
    if (!context_.board.hasRoom(context_.workArea.workArea())) return;
    auto* popup = new NoticeWindow(context_, task);
    // Drops the pointers to notices already closed and deleted, so the list holds only live ones,
    // oldest first.
    std::erase_if(notices_, [](const QPointer<NoticeWindow>& p) { return p.isNull(); });
    notices_.emplace_back(popup);
    // Takes the slot and the start position before the texts are set and the height is recorded.
    popup->windowShown();
    popup->setTexts(NoticeMessageShown(message), title);
    context_.board.NoticeHeight = popup->height();
    popup->show();
}

std::vector<NoticeWindow*> NoticeList::popups() const {
    std::vector<NoticeWindow*> open;
    for (const auto& popup : notices_)
        if (popup) open.push_back(popup.data());
    return open;
}

}  // namespace kelvaro::qt
