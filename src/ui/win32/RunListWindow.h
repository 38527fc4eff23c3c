#pragma once
// RunListWindow on Windows: the run-file list window, borderless and shaped by its background
// picture (SetWindowRgn), taking files dropped on its list (WM_DROPFILES); it edits the run
// list of the task whose settings dialog is open.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "core/settings/RunListEditor.h"
#include "ui/win32/ModalLoop.h"
#include "ui/win32/Window.h"

namespace kelvaro::win32 {

inline constexpr const wchar_t* kRunListClass = L"KelvaroRunList";

namespace rlid {
inline constexpr int kFileList = 100;
// The buttons, in the order of RunListButtons().
inline constexpr int kBrowse = 101, kDelList = 102, kClearList = 103, kSaveList = 104,
                     kCloseListForm = 105;
}  // namespace rlid

class RunListWindow : public Window, public RunListView {
public:
    static constexpr int kWidth = 382;
    static constexpr int kHeight = 193;

    RunListWindow(ConfigFile& config, const ProgramState& state);
    ~RunListWindow() override;

    // openRunList: shown modally, its top 102 px above the dialog's, its left 191 px right.
    void showBeside(HWND settingsDialog);

    HWND control(int id) const { return GetDlgItem(window(), id); }

    void setEntries(const std::vector<std::string>& entries) override;
    std::vector<std::string> entries() const override;
    void appendEntry(const std::string& path) override;
    void removeSelectedEntries() override;
    std::optional<std::string> chooseFile() override;
    void copyCurrentEntry() override;
    void closeList(bool saved) override;

private:
    static LRESULT CALLBACK fileListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    void laidOut(UINT dpi) override;
    void buildControls();
    void runCommand(int id, int notification);
    void append(const std::wstring& path);
    void appendDropped(HDROP drop);
    void paint();

    OwnedMessageView errorView_;
    MessageDialog errorBox_{errorView_};
    RunListEditor logic_;
    HWND owner_ = nullptr;
    HBITMAP picture_ = nullptr;
    HFONT listFont_ = nullptr;
    bool closed_ = true;
};

}  // namespace kelvaro::win32
