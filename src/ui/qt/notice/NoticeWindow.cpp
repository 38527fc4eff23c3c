/*
 * Builds one notice window and drives its life with four timers: it slides in from the right edge
 * of the work area, rests while the task is watched, slides out, then closes. The creator calls
 * windowShown and setTexts before showing it. The slide-in timer started in the constructor can
 * only fire once control is back in the event loop, and by then the position is already set.
 * Closing by any path stops every timer and hands the stacking slot back to the shared board.
 */
#include "ui/qt/notice/NoticeWindow.h"

#include <QCloseEvent>
#include <QFont>
#include <QPixmap>

#include "core/actions/NoticeText.h"
#include "core/engine/TaskControl.h"
#include "platform/WorkArea.h"
#include "ui/qt/Texts.h"

namespace kelvaro::qt {
namespace {

// Fixed window size; FormOwn is 237 by 100, one pixel inside it on each side.
constexpr int kWidth = 239;
constexpr int kHeight = 102;
constexpr int kSlideIntervalMs = 15;
constexpr int kWatchIntervalMs = 50;

// The look of the notice: light grey on a one-pixel dark grey frame, green message.
constexpr char kStyle[] = R"(
#BorderBG { background: rgb(117,117,117); }
#FormOwn, #TitlePanel { background: rgb(234,234,234); }
#MsgText { color: rgb(0,128,0); background: transparent; }
#TitleCAP { color: white; background: transparent; }
#ControlBox, #OwnClose { border: none; background: transparent; padding: 0px; }
)";

QFont pixelFont(const QStringList& families, int pixels) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels);
    return font;
}

// Song-style text where installed, else any CJK face.
QFont messageFont() {
    return pixelFont({"SimSun", qtr("宋体"), "Noto Serif CJK SC", "WenQuanYi Micro Hei",
                      "Noto Sans CJK SC", "Droid Sans Fallback"},
                     12);
}

QFont titleFont() {
    return pixelFont({"Tahoma", "DejaVu Sans", "WenQuanYi Micro Hei", "Droid Sans Fallback"}, 11);
}

// WA_StyledBackground lets the style sheet's background rules, matched by object name, paint a
// plain QWidget.
QWidget* panel(QWidget* parent, const char* name, const QRect& geometry) {
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setGeometry(geometry);
    return widget;
}

QToolButton* imageButton(QWidget* parent, const char* name, const QString& picture,
                         const QString& caption, int left) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setGeometry(left, 4, 16, 16);
    button->setIcon(QPixmap(picture));
    button->setIconSize(QSize(16, 16));
    button->setAccessibleName(caption);
    button->setToolTip(caption);
    button->setFocusPolicy(Qt::NoFocus);  // the notice never takes the focus
    return button;
}

}  // namespace

NoticeWindow::NoticeWindow(NoticeContext& context, TaskId task)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      NoticeWindowLogic(context, task) {
    // The window shows without being activated and, with the no-focus flag, never takes focus, so
    // the user's typing stays in the window where it was.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Qt deletes the window once it is closed; NoticeList's guarded pointer then reads null.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(qtr("Kelvaro信息提示"));
    setFixedSize(kWidth, kHeight);
    setFont(messageFont());
    setStyleSheet(kStyle);
    buildElements();

    slideInTimer.setInterval(kSlideIntervalMs);
    slideOutTimer.setInterval(kSlideIntervalMs);
    // windowShown replaces this with kNoticeStaySeconds.
    restTimer.setInterval(5000);
    taskWatchTimer.setInterval(kWatchIntervalMs);
    connect(&slideInTimer, &QTimer::timeout, this, &NoticeWindow::slideInStep);
    connect(&slideOutTimer, &QTimer::timeout, this, &NoticeWindow::slideOutStep);
    connect(&restTimer, &QTimer::timeout, this, &NoticeWindow::restOver);
    connect(&taskWatchTimer, &QTimer::timeout, this, [this] { watchTask(); });
    slideInTimer.start();
}

void NoticeWindow::buildElements() {
    // The dark grey border fills the whole window, and the light panels laid over it leave one
    // pixel showing around the edge.
    QWidget* border = panel(this, "BorderBG", rect());
    QWidget* own = panel(border, "FormOwn", QRect(1, 1, 237, 100));
    MsgText = new NoticeMessage(own);
    MsgText->setObjectName("MsgText");
    const Place at = kNoticeMessagePlace;  // in the window; `own` starts at 1,1
    // Subtracts the panel's 1,1 origin: a place at window 10,40 lands at 9,39 inside `own`.
    MsgText->setGeometry(at.left - 1, at.top - 1, at.width, at.height);

    // Created after `own`, so it stacks above the top strip of the message area.
    QWidget* titlePanel = panel(border, "TitlePanel", QRect(1, 7, 237, 24));
    auto* titleBar = new QLabel(titlePanel);
    titleBar->setObjectName("TitleBar");
    titleBar->setGeometry(0, 0, 237, 24);
    titleBar->setPixmap(QPixmap(":/popup/TitleBar.png"));
    titleBar->setScaledContents(true);
    TitleCAP = new QLabel(titlePanel);
    TitleCAP->setObjectName("TitleCAP");
    TitleCAP->setGeometry(28, 5, 179, 13);
    TitleCAP->setFont(titleFont());
    TitleCAP->setTextFormat(Qt::PlainText);
    TitleCAP->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    ControlBox = imageButton(titlePanel, "ControlBox", ":/popup/ControlBox.png", qtr("任务菜单"), 6);
    // A left edge of 213 keeps the 16-pixel button inside the 237-pixel panel, ending at 229.
    OwnClose = imageButton(titlePanel, "OwnClose", ":/popup/OwnClose.png", qtr("关闭提示"), 213);
    connect(ControlBox, &QToolButton::clicked, this, &NoticeWindow::ControlBoxClick);
    connect(OwnClose, &QToolButton::clicked, this, [this] { OwnCloseClick(); });

    noticeMenu_ = new QMenu(this);
    noticeMenu_->setObjectName("NoticeMenu");
    connect(noticeMenu_->addAction(qtr("暂停该任务")), &QAction::triggered, this, [this] { pauseTask(); });
    connect(noticeMenu_->addAction(qtr("停止该任务")), &QAction::triggered, this, [this] { stopTask(); });
}

void NoticeWindow::windowShown() {
    const ScreenRect area = context_.workArea.workArea();
    // The board hands out the slot; the resting top is derived from the work area's bottom, the
    // slot and the window height.
    slot_ = context_.board.takeSlot();
    restTimer.setInterval(kNoticeStaySeconds * 1000);
    // Example: with the work area's right edge at 1920, the window starts at x 1919 and slides
    // toward 1920 - 239 = 1681, the target computed in slideInStep.
    slide_ = Slide{area.right - 1, 0};
    move(slide_.left, NoticeRestingTop(area.bottom, slot_, height()));
}

void NoticeWindow::setTexts(const std::string& message, const std::string& title) {
    MsgText->setMessage(QString::fromStdString(message));
    TitleCAP->setText(QString::fromStdString(title));
}

void NoticeWindow::slideInStep() {
    // The target is recomputed on each tick, so it moves with the work area if the work area
    // changes during the slide.
    const int target = context_.workArea.workArea().right - width();
    // On arrival, the rest period and the task watch start together.
    if (SlideInTick(slide_, target)) {
        slideInTimer.stop();
        restTimer.start();
        taskWatchTimer.start();
    }
    move(slide_.left, y());
}

void NoticeWindow::restOver() {
    taskWatchTimer.stop();
    restTimer.stop();
    slideInTimer.stop();  // the slide-out wins over a slide-in still running
    slideOutTimer.start();
}

void NoticeWindow::slideOutStep() {
    // The end point is measured from the work area's right edge minus 2; once SlideOutTick reports
    // the window gone, it closes and is deleted.
    const bool gone = SlideOutTick(slide_, context_.workArea.workArea().right - 2);
    move(slide_.left, y());
    if (!gone) return;
    slideOutTimer.stop();
    close();
}

void NoticeWindow::ControlBoxClick() {
    // Just below the title panel, which covers rows 7 to 30 of the window.
    noticeMenu_->popup(QPoint(x() + 3, y() + 32));
}

// Also reached when something else closes the window early: the slot is given back either way.
void NoticeWindow::closeEvent(QCloseEvent* event) {
    slideInTimer.stop();
    restTimer.stop();
    slideOutTimer.stop();
    taskWatchTimer.stop();
    context_.board.releaseSlot(slot_);
    // Once the board has the slot back, PopTag reads 0.
    slot_ = 0;
    event->accept();
}

}  // namespace kelvaro::qt
