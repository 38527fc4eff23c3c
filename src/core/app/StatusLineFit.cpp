#include "core/app/StatusLineFit.h"

#include <vector>

#include "core/app/MainWindowLayout.h"
#include "core/shared/TextWidth.h"
#include "translation/Translation.h"

namespace kelvaro {
namespace {

// The text without `count` characters around its middle, the ellipsis in their place.
std::string withoutMiddle(const std::vector<std::string_view>& characters, std::size_t count) {
    const std::size_t head = (characters.size() - count + 1) / 2;
    std::string text;
    for (std::size_t i = 0; i < head; ++i) text += characters[i];
    text += kEllipsis;
    for (std::size_t i = head + count; i < characters.size(); ++i) text += characters[i];
    return text;
}

std::string trimmedStart(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    return std::string(first == std::string_view::npos ? "" : text.substr(first));
}

}  // namespace

FittedStatusLine fitStatusLine(std::string_view text, int width, const TextMeasure& measure) {
    if (measure(text) <= width) return {std::string(text), tr(kStatusLineHint), false};
    const std::vector<std::string_view> characters = splitCharacters(text);
    // The fewest characters taken out that make it fit: the width only shrinks as more go.
    std::size_t least = 1;
    std::size_t most = characters.size();
    while (least < most) {
        const std::size_t middle = least + (most - least) / 2;
        if (measure(withoutMiddle(characters, middle)) <= width)
            most = middle;
        else
            least = middle + 1;
    }
    return {withoutMiddle(characters, least), trimmedStart(text) + "\n" + tr(kStatusLineHint), true};
}

}  // namespace kelvaro
