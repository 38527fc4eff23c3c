#pragma once
// The main window as the auto-run logic and the placement store see it.
#include <QCheckBox>
#include <QTimer>
#include <QWidget>

#include "core/settings/AutoRun.h"
#include "core/settings/SaveFormSize.h"

namespace kelvaro {

class MainView;

// Any top-level widget; its object name names the stored values.
class WidgetPlacement : public PlacementWindow {
public:
    explicit WidgetPlacement(QWidget& window) : window_(window) {}
    std::string name() const override;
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

private:
    QWidget& window_;
};

// The auto-run box, SleepTimer and PleaseARDg of the main window.
class MainWindowAutoRun : public AutoRunView {
public:
    MainWindowAutoRun(QWidget& window, MainView& view, QTimer& sleepTimer)
        : window_(window), view_(view), sleepTimer_(sleepTimer) {}
    bool autoStartChecked() const override { return box()->isChecked(); }
    void setAutoStartChecked(bool checked) override { box()->setChecked(checked); }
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

}  // namespace kelvaro
