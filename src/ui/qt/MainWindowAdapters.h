#pragma once
// The main window as the auto-run logic and the placement store see it.
#include <QCheckBox>
#include <QTimer>
#include <QWidget>

#include "core/settings/AutoRun.h"
#include "core/settings/WindowPositionStore.h"

namespace kelvaro {
class MainView;
}  // namespace kelvaro

namespace kelvaro::qt {


// Any top-level widget, its stored values named `storedName`.
class WidgetPlacement : public PlacementWindow {
public:
    WidgetPlacement(QWidget& window, std::string storedName)
        : window_(window), storedName_(std::move(storedName)) {}
    std::string name() const override { return storedName_; }
    std::string caption() const override;
    int left() const override { return window_.x(); }
    int top() const override { return window_.y(); }
    int width() const override { return window_.frameGeometry().width(); }
    int height() const override { return window_.frameGeometry().height(); }
    int windowState() const override;
    void setLeft(int left) override { window_.move(left, window_.y()); }
    void setTop(int top) override { window_.move(window_.x(), top); }
    void setWidth(int width) override;
    void setHeight(int height) override;
    void setWindowState(int state) override;
    ScreenRect workArea() const override;

private:
    QWidget& window_;
    std::string storedName_;
};

// The auto-run box, SleepTimer and the auto-run question of the main window.
class MainWindowAutoRun : public AutoRunView {
public:
    MainWindowAutoRun(QWidget& window, MainView& view, QTimer& sleepTimer)
        : window_(window), view_(view), sleepTimer_(sleepTimer) {}
    bool autoStartChecked() const override { return box()->isChecked(); }
    void setAutoStartChecked(bool checked) override;
    void setSleepTimerEnabled(bool enabled) override;
    bool isShowing() const override;
    void clearFocus() override;
    bool askAutoRunQuestion() override;

private:
    QCheckBox* box() const;
    QWidget& window_;
    MainView& view_;
    QTimer& sleepTimer_;
};

}  // namespace kelvaro::qt
