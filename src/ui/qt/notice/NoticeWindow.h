#pragma once
// The notice window: slides in over the taskbar at the bottom right of the work area,
// rests for a minute, slides out again. Notices stack upwards.
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <string>

#include "core/actions/NoticeSlots.h"
#include "core/shared/Task.h"
#include "ui/qt/notice/NoticeMessage.h"

namespace kelvaro::qt {

class NoticeWindow : public QWidget {
    Q_OBJECT
public:
    // Creation: the timers, the always-on-top frameless window that takes no focus.
    NoticeWindow(NoticeContext& context, TaskId task);

    // Takes the lowest free slot and places the window just right of the work area.
    void windowShown();
    void setTexts(const std::string& message, const std::string& title);

    void slideInStep();
    void restOver();  // starts the slide-out
    void slideOutStep();
    void watchTask();
    void stopTask();  // "停止该任务"
    void pauseTask();  // "暂停该任务"
    void ControlBoxClick();
    void OwnCloseClick();

    int PopTag() const { return slot_; }
    TaskId task() const { return task_.task(); }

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

    NoticeContext& context_;
    NoticeTask task_;
    Slide slide_;
    int slot_ = 0;
};

}  // namespace kelvaro::qt
