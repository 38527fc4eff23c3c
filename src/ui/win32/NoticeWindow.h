#pragma once
// The notice on Windows: a topmost tool window that takes no focus, slides in over the
// taskbar at the bottom right of the work area, rests for a minute and slides out again.
// Notices stack upwards. The window deletes itself once it has closed.
#include <windows.h>

#include <string>

#include "core/actions/NoticeWindowLogic.h"
#include "core/shared/Task.h"
#include "ui/win32/Window.h"

namespace kelvaro::win32 {

inline constexpr const wchar_t* kNoticeClass = L"KelvaroNotice";

class NoticeWindow : public Window, public NoticeWindowLogic {
public:
    static constexpr int kWidth = 239;
    static constexpr int kHeight = 102;

    // Creation: made hidden; windowShown shows it.
    NoticeWindow(NoticeContext& context, TaskId task);

    // The message at the largest size at which it fits its box whole.
    void setTexts(const std::string& message, const std::string& title);
    // Takes the lowest free slot, places the window just right of the work area and shows
    // it without activating it.
    void windowShown();

    // The timers' handlers.
    void slideInStep();
    void restOver() override;
    void slideOutStep();

    int PopTag() const { return slot_; }
    int messagePixels() const { return messagePixels_; }
    int messageHeight(int pixels) const;  // wrapped in the message's box

private:
    ~NoticeWindow() override = default;  // by destroyed() only
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void destroyed() override { delete this; }
    void paint();
    void moveTo(int left);
    void showMenu();
    HWND addText(const RECT& at, DWORD style, int id);

    Slide slide_;
    int slot_ = 0;
    int top_ = 0;
    HWND title_ = nullptr;
    HWND message_ = nullptr;
    std::wstring messageText_;
    HBITMAP titleBar_;
    HBITMAP controlBox_;
    HBITMAP ownClose_;
    HFONT messageFont_ = nullptr;
    int messagePixels_ = 0;
};

}  // namespace kelvaro::win32
