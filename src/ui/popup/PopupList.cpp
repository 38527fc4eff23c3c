/*
 * Keeps weak handles to the notice windows it creates. ShowPopup checks the board for room,
 * creates and places a notice, and records its height on the board. popups() lists the notices
 * still alive.
 */
#include "ui/popup/PopupList.h"

#include <algorithm>

#include "core/actions/NoticeText.h"
#include "platform/WorkArea.h"

namespace kelvaro {

PopupList::PopupList(PopupContext context) : context_(context) {}

PopupList::~PopupList() {
    // Deletes in reverse creation order. A handle to a notice already destroyed yields null, and
    // deleting null does nothing.
    for (auto it = popups_.rbegin(); it != popups_.rend(); ++it) delete it->data();
}

void PopupList::ShowPopup(const std::string& message, TaskId task,
                          const std::string& title) {
    // Full work area, or every slot taken: the notice is dropped, the sound still plays.
    if (!context_.board.hasRoom(context_.workArea.workArea().bottom)) return;
    auto* popup = new TPOPForm(context_, task);
    // Drops handles to notices that have closed, so the vector grows only with live ones.
    std::erase_if(popups_, [](const QPointer<TPOPForm>& p) { return p.isNull(); });
    popups_.emplace_back(popup);
    popup->FormShow();
    popup->setTexts(NoticeMessageShown(message), title);
    context_.board.PopupHeight = popup->height();
    popup->show();
}

std::vector<TPOPForm*> PopupList::popups() const {
    std::vector<TPOPForm*> open;
    for (const auto& popup : popups_)
        if (popup) open.push_back(popup.data());
    return open;
}

}  // namespace kelvaro
