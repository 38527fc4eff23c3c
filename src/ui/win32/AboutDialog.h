#pragma once
// The about box on Windows (AboutDialog): a borderless picture with the version text and two
// links to the program's own addresses. A click on the picture or Escape closes it.
#include <windows.h>

#include <memory>
#include <string>

#include "ui/win32/LinkLabel.h"
#include "ui/win32/Window.h"

namespace kelvaro::win32 {

inline constexpr const wchar_t* kAboutBoxClass = L"KelvaroAboutBox";

enum AboutControl : int { kVersionCaption = 400, kVersionLabel, kWebLabel, kMailLabel };

class AboutDialog : public Window {
public:
    static constexpr int kWidth = 491;
    static constexpr int kHeight = 271;

    // `versionText` is read on every show; `mainWindow` owns the box and centres it.
    AboutDialog(const std::string& versionText, HWND mainWindow);
    ~AboutDialog() override;

    // showAbout: centred on the main window, modal; returns when it closes.
    void showModal();
    HWND control(AboutControl id) const { return GetDlgItem(window(), id); }
    const LinkLabel& webLink() const { return *web_; }
    const LinkLabel& mailLink() const { return *mail_; }

private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void laidOut(UINT dpi) override;
    void paintPicture(HDC dc) const;
    HWND addLabel(const wchar_t* text, RECT at96, int id, DWORD align);
    RECT mailPlace();
    void fitVersionLabel();
    void close() { ShowWindow(window(), SW_HIDE); }

    const std::string& versionText_;
    HWND mainWindow_;
    HBITMAP picture_;
    std::unique_ptr<LinkLabel> web_;
    std::unique_ptr<LinkLabel> mail_;
};

}  // namespace kelvaro::win32
