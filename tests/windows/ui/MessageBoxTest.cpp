/*
 * Tests the modal message box: its caption, body text, single button, owner, centring, the ways it
 * can be closed, the yes/no question's answer and how line breaks in the text are normalised. Each
 * modal test builds an InsideTheBox before opening the box. The box call then blocks in the box's
 * own loop, that loop dispatches the queued step, the step checks the open box and closes it, and
 * the call returns. The test then checks that the step ran and that no box window is left.
 */
#include "ui/win32/MessageBoxWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kelvaro::win32 {
namespace {

// Reads at most 511 characters into a zeroed buffer, so a window whose text cannot be read yields
// an empty string.
std::wstring textOf(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

// Runs `step` from inside the box's modal loop: a message posted before the box opens is
// delivered by that loop.
class InsideTheBox {
public:
    // The HWND_MESSAGE parent makes a message-only window, which is never shown but still receives
    // posted messages. The WM_APP therefore waits in the thread's queue until the next loop pumps
    // it, which is the box's modal loop. A second RegisterClassExW for the same name fails, and
    // its result is ignored; window creation still uses the class registered the first time.
    explicit InsideTheBox(std::function<void(HWND box)> step) : step_(std::move(step)) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = proc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"KelvaroTestStep";
        RegisterClassExW(&windowClass);
        window_ = CreateWindowExW(0, L"KelvaroTestStep", L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
        // The object's address must be stored before the post, because the window procedure finds
        // the object only through GWLP_USERDATA.
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        PostMessageW(window_, WM_APP, 0, 0);
    }
    ~InsideTheBox() { DestroyWindow(window_); }
    // Read after the box call returns, to prove that the step really ran while the box was open.
    bool ran = false;

private:
    static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_APP) {
            auto* self = reinterpret_cast<InsideTheBox*>(GetWindowLongPtrW(window, GWLP_USERDATA));
            // Set before the step runs, so a failing ASSERT inside the step, which returns from
            // the lambda early, still counts as having run.
            self->ran = true;
            // The box is found by its class name; if no box is open this passes null, which each
            // step's ASSERT_NE reports.
            self->step_(FindWindowW(kMessageBoxClass, nullptr));
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    std::function<void(HWND)> step_;
    HWND window_;
};

class MessageBoxTest : public testing::Test {
protected:
    // Members are built in declaration order, so this visible 400x300 owner at (100,100) exists
    // before `view` is constructed with it.
    HWND owner = CreateWindowExW(0, L"STATIC", L"Kelvaro Ver2.0", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 100, 100, 400, 300, nullptr, nullptr, GetModuleHandleW(nullptr),
                                 nullptr);
    MessageBoxWindow view{owner};
    // The owner window is destroyed in the body, before the members, including `view`, are
    // destroyed.
    ~MessageBoxTest() override { DestroyWindow(owner); }
};

TEST_F(MessageBoxTest, ShowsCaptionTextAndOneButtonModallyCentredOnItsOwner) {
    MessageLook look{"严重的错误警告", MessageIcon::Stop, colors::kRed};
    InsideTheBox step([&](HWND box) {
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(textOf(box), L"严重的错误警告");
        EXPECT_EQ(GetWindow(box, GW_OWNER), owner);
        EXPECT_FALSE(IsWindowEnabled(owner)) << "modal";
        RECT boxArea{}, ownerArea{};
        GetWindowRect(box, &boxArea);
        GetWindowRect(owner, &ownerArea);
        // The owner spans 100..500 by 100..400, so its centre is (300, 250); integer halving of a
        // box with odd width or height can differ by one pixel, hence the tolerance of 1.
        EXPECT_NEAR((boxArea.left + boxArea.right) / 2, (ownerArea.left + ownerArea.right) / 2, 1);
        EXPECT_NEAR((boxArea.top + boxArea.bottom) / 2, (ownerArea.top + ownerArea.bottom) / 2, 1);
        // Child 100 holds the body text: each lone "\r" in the text passed below becomes "\r\n",
        // giving two line breaks.
        EXPECT_EQ(textOf(GetDlgItem(box, 100)), L"程序即将重启\r\n\r\n错误代码：01732");
        const HWND ok = GetDlgItem(box, IDOK);
        EXPECT_EQ(textOf(ok), L"确定");
        SendMessageW(ok, BM_CLICK, 0, 0);
    });
    view.showMessageBox(look, "程序即将重启\r\r错误代码：01732");
    EXPECT_TRUE(step.ran);
    EXPECT_EQ(FindWindowW(kMessageBoxClass, nullptr), nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(MessageBoxTest, EscapeAndTheCloseBoxCloseItToo) {
    // 0 sends Escape to the OK button and 1 sends WM_CLOSE to the box; both are posted, so the box
    // handles them in its own loop after the step returns.
    for (const UINT close : {0u, 1u}) {
        InsideTheBox step([close](HWND box) {
            ASSERT_NE(box, nullptr);
            if (close == 0) {
                PostMessageW(GetDlgItem(box, IDOK), WM_KEYDOWN, VK_ESCAPE, 0);
            } else {
                PostMessageW(box, WM_CLOSE, 0, 0);
            }
        });
        // A default-built look and a one-character text are enough here, since only closing is
        // checked.
        view.showMessageBox({}, "x");
        EXPECT_TRUE(step.ran);
        EXPECT_EQ(FindWindowW(kMessageBoxClass, nullptr), nullptr);
    }
}

TEST_F(MessageBoxTest, AQuestionHasYesAndNoAndClosingMeansNo) {
    struct Answer {
        int button;  // 0: the close box
        bool yes;
    };
    // Button 0 stands for the close box; only IDYES should make askQuestion return true.
    for (const Answer answer : {Answer{IDYES, true}, Answer{IDNO, false}, Answer{0, false}}) {
        InsideTheBox step([&](HWND box) {
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(textOf(box), L"程序发生了一个请求");
            EXPECT_EQ(textOf(GetDlgItem(box, IDYES)), L"是");
            EXPECT_EQ(textOf(GetDlgItem(box, IDNO)), L"否");
            if (answer.button == 0)
                PostMessageW(box, WM_CLOSE, 0, 0);
            else
                SendMessageW(GetDlgItem(box, answer.button), BM_CLICK, 0, 0);
        });
        // Blocks until the step answers; closing the box counts as no.
        EXPECT_EQ(askQuestion(owner, "程序发生了一个请求", "您是否要将本程序加入到系统启动项"),
                  answer.yes);
        EXPECT_TRUE(step.ran);
    }
}

struct BreakCase {
    const char* name;
    std::string text;
    std::wstring shown;
};

class MessageBoxBreaks : public testing::TestWithParam<BreakCase> {};

TEST_P(MessageBoxBreaks, EveryLineBreakShowsAsOne) {
    // messageBoxText turns the UTF-8 text into wide text in which every kind of line break is
    // "\r\n".
    EXPECT_EQ(messageBoxText(GetParam().text), GetParam().shown);
}

// In these cases an existing CRLF stays a single break, and a lone CR or LF each become CRLF. Two
// CRs give two breaks, and text without breaks is unchanged. The name generator uses each case's
// `name`, which gtest requires to be alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Texts, MessageBoxBreaks,
    testing::Values(BreakCase{"CrLf", "a\r\nb", L"a\r\nb"}, BreakCase{"LoneCr", "a\rb", L"a\r\nb"},
                    BreakCase{"LoneLf", "a\nb", L"a\r\nb"},
                    BreakCase{"TwoCrs", "a\r\rb", L"a\r\n\r\nb"},
                    BreakCase{"Chinese", "发生了一个错误", L"发生了一个错误"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kelvaro::win32
