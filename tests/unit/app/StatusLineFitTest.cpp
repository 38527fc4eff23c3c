#include "core/app/StatusLineFit.h"

#include <gtest/gtest.h>

#include "core/shared/TextWidth.h"

namespace kelvaro {
namespace {

// A font where "W" is as wide as a Chinese character and the rest of ASCII half of it.
int measure(std::string_view text) {
    int width = 0;
    for (const std::string_view character : splitCharacters(text))
        width += character == "W" || character.size() > 1 ? 12 : 6;
    return width;
}

const std::string kHint = "单击后切换任务显示";

TEST(StatusLineFit, ALineThatFitsStaysWholeWithTheHintAsItsTip) {
    const std::string line = " 状态：已启动，无人使用 20 分钟后关机";
    const FittedStatusLine fitted = fitStatusLine(line, kStatusLineWidth, measure);
    EXPECT_EQ(fitted.shown, line);
    EXPECT_EQ(fitted.tip, kHint);
    EXPECT_FALSE(fitted.cut);
}

// The longest lines a condition task makes: the widest program name, the largest threshold
// and minutes. What is shown fits, keeps the state before and the action after, and the tip
// holds the whole line.
TEST(StatusLineFit, ALongConditionLineLosesItsMiddleAndGoesWholeIntoTheTip) {
    const std::string widest(260, 'W');
    const std::string chinese = "渲染程序渲染程序渲染程序渲染程序渲染程序渲染程序";
    const std::string lines[] = {
        " 状态：已启动，" + widest + " 结束 999 分钟后关机",
        " 状态：已启动，" + chinese + ".exe 结束后运行",
        " 状态：已暂停，网络空闲（低于 1000000 KB/s）999 分钟后关机",
        " 状态：已启动，处理器空闲（低于 100%）999 分钟后提示",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const FittedStatusLine fitted = fitStatusLine(line, kStatusLineWidth, measure);
        if (measure(line) <= kStatusLineWidth) continue;
        EXPECT_TRUE(fitted.cut);
        EXPECT_LE(measure(fitted.shown), kStatusLineWidth);
        // Not cut more than it must: one more character would not have fitted.
        EXPECT_GT(measure(fitted.shown) + 12, kStatusLineWidth);
        EXPECT_EQ(fitted.shown.rfind(" 状态：已", 0), 0u);
        EXPECT_NE(fitted.shown.find(kEllipsis), std::string::npos);
        EXPECT_EQ(fitted.shown.substr(fitted.shown.size() - 6), line.substr(line.size() - 6));
        EXPECT_EQ(fitted.tip, line.substr(1) + "\n" + kHint);
    }
}

// Bytes that are no UTF-8 and a band too narrow for anything: never a split character.
TEST(StatusLineFit, BrokenBytesAndANarrowBandStillGiveWholeCharacters) {
    const std::string broken = "状态\xff\xfe" + std::string(80, 'a') + "关机";
    const FittedStatusLine fitted = fitStatusLine(broken, 100, measure);
    EXPECT_LE(measure(fitted.shown), 100);
    EXPECT_EQ(fitStatusLine("状态关机", 5, measure).shown, kEllipsis);
    EXPECT_TRUE(isValidUtf8(
        fitStatusLine(
            " 状态：已启动，渲染渲染渲染渲染渲染渲染渲染渲染渲染渲染渲染渲染渲染渲染 结束后关机",
            150, measure)
            .shown));
}

}  // namespace
}  // namespace kelvaro
