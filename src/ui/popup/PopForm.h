#pragma once
// The notice window: slides in over the taskbar at the bottom right of the work area,
// rests for a minute, slides out again. Notices stack upwards.
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <string>

#include "core/actions/PopupBoard.h"
#include "core/shared/Task.h"

namespace kelvaro {

class TaskControl;
class WorkArea;

// What every notice shares: the slot table, the tasks and the screen.
struct PopupContext {
    PopupBoard& board;
    TaskControl& tasks;
    const WorkArea& workArea;
};

class TPOPForm : public QWidget {
    Q_OBJECT
public:
    // FormCreate: the timers, the always-on-top frameless window that takes no focus.
    TPOPForm(PopupContext& context, TaskId task);

    // Takes the lowest free slot and places the window just right of the work area.
    void FormShow();
    void setTexts(const std::string& message, const std::string& title);

    void tmFadeInTimer();
    void tmDelayTimer();  // starts the slide-out
    void tmFadeOutTimer();
    void JKStateTimer();
    void N1Click();  // "停止该任务"
    void N2Click();  // "暂停该任务"
    void ControlBoxClick();
    void OwnCloseClick();

    int PopTag() const { return slot_; }
    TaskId TaskPop() const { return task_; }

    QLabel* MsgText;
    QLabel* TitleCAP;
    QToolButton* ControlBox;
    QToolButton* OwnClose;
    QMenu* PopFormMenu;
    QTimer tmFadeIn;
    QTimer tmDelay;
    QTimer tmFadeOut;
    QTimer JKState;

protected:
    void closeEvent(QCloseEvent* event) override;  // FormClose

private:
    void buildElements();

    PopupContext& context_;
    TaskId task_;
    TaskWatch watch_;
    Slide slide_;
    int slot_ = 0;
};

}  // namespace kelvaro
