// The command line's output on Windows: given a file or a pipe, the texts arrive there as
// the UTF-8 they are, each stream on its own handle.
#include "platform/windows/WindowsConsole.h"

#include <gtest/gtest.h>

namespace kelvaro {
namespace {

// A standard stream redirected to a pipe for the test's length.
class RedirectedStream {
public:
    explicit RedirectedStream(DWORD stream) : stream_(stream), before_(GetStdHandle(stream)) {
        CreatePipe(&read_, &write_, nullptr, 0);
        SetStdHandle(stream_, write_);
    }
    ~RedirectedStream() {
        SetStdHandle(stream_, before_);
        CloseHandle(read_);
        CloseHandle(write_);
    }
    std::string written() const {
        std::string text;
        DWORD available = 0;
        while (PeekNamedPipe(read_, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
            std::string chunk(available, '\0');
            DWORD read = 0;
            ReadFile(read_, chunk.data(), available, &read, nullptr);
            text.append(chunk, 0, read);
        }
        return text;
    }

private:
    DWORD stream_;
    HANDLE before_;
    HANDLE read_ = nullptr;
    HANDLE write_ = nullptr;
};

TEST(WindowsConsole, ARedirectedStreamGetsTheTextAsUtf8) {
    RedirectedStream out(STD_OUTPUT_HANDLE);
    RedirectedStream error(STD_ERROR_HANDLE);
    WindowsConsole console;
    console.write(STD_OUTPUT_HANDLE, "Kelvaro 正在运行。\n任务一：每天，已启动，关机\n");
    console.write(STD_ERROR_HANDLE, "任务一已经启动\n");
    console.write(STD_OUTPUT_HANDLE, "");
    EXPECT_EQ(out.written(), "Kelvaro 正在运行。\n任务一：每天，已启动，关机\n");
    EXPECT_EQ(error.written(), "任务一已经启动\n");
}

}  // namespace
}  // namespace kelvaro
