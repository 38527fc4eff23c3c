#pragma once
// The notice window: slides in over the taskbar at the bottom right of the work area,
// rests for a minute, slides out again. Notices stack upwards.
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <string>

#include "core/actions/NoticeWindowLogic.h"
#include "core/shared/Task.h"
#include "ui/qt/notice/NoticeMessage.h"

namespace kelvaro::qt {

class NoticeWindow : public QWidget, public NoticeWindowLogic {
    Q_OBJECT
public:
    // Creation: the timers, the always-on-top frameless window that takes no focus.
    NoticeWindow(NoticeContext& context, TaskId task);

    // Takes the lowest free slot and places the window just right of the work area.
    void windowShown();
    void setTexts(const std::string& message, const std::string& title);

    void slideInStep();
    void restOver() override;
    void slideOutStep();
    void ControlBoxClick();

    int PopTag() const { return slot_; }

    NoticeMessage* MsgText;
    QLabel* TitleCAP;
    QToolButton* ControlBox;
    QToolButton* OwnClose;
    QMenu* noticeMenu_;
    QTimer slideInTimer;
    QTimer restTimer;
    QTimer slideOutTimer;
    QTimer taskWatchTimer;

protected:
    void closeEvent(QCloseEvent* event) override;  // closing

private:
    void buildElements();

    Slide slide_;
    int slot_ = 0;
};

}  // namespace kelvaro::qt
