/*
 * Holds one table of Windows virtual-key codes paired with Qt::Key values, built on first use and
 * searched linearly in either direction, plus a list of US shifted symbols for undoing Shift when
 * no layout answers.
 */
#include "ui/qt/dialogs/QtKeyNames.h"

#include <Qt>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace kelvaro::qt {

namespace {

constexpr int kVkF1 = 112;

struct QtKeyOfKey {
    int virtualKey;
    int qtKey;
};

std::vector<QtKeyOfKey> buildTable() {
    std::vector<QtKeyOfKey> table;
    // Letters and digits have the same codes on both sides: 'A' is both virtual key 65 and
    // Qt::Key_A.
    for (int i = 0; i < 26; ++i) table.push_back({'A' + i, Qt::Key_A + i});
    for (int i = 0; i < 10; ++i) table.push_back({'0' + i, Qt::Key_0 + i});
    // F1 is virtual key 112, so F24 ends at 135.
    for (int i = 0; i < 24; ++i) table.push_back({kVkF1 + i, Qt::Key_F1 + i});  // F1..F24
    // No code and no Qt key repeats across the four groups, so each lookup undoes the other for
    // every entry.
    const std::array<QtKeyOfKey, 30> others{{
        {8, Qt::Key_Backspace},   {9, Qt::Key_Tab},         {13, Qt::Key_Return},
        {19, Qt::Key_Pause},      {27, Qt::Key_Escape},     {32, Qt::Key_Space},
        {33, Qt::Key_PageUp},     {34, Qt::Key_PageDown},   {35, Qt::Key_End},
        {36, Qt::Key_Home},       {37, Qt::Key_Left},       {38, Qt::Key_Up},
        {39, Qt::Key_Right},      {40, Qt::Key_Down},       {44, Qt::Key_Print},
        {45, Qt::Key_Insert},     {46, Qt::Key_Delete},     {145, Qt::Key_ScrollLock},
        {186, Qt::Key_Semicolon}, {187, Qt::Key_Equal},     {188, Qt::Key_Comma},
        {189, Qt::Key_Minus},     {190, Qt::Key_Period},    {191, Qt::Key_Slash},
        {192, Qt::Key_QuoteLeft}, {219, Qt::Key_BracketLeft}, {220, Qt::Key_Backslash},
        {221, Qt::Key_BracketRight}, {222, Qt::Key_Apostrophe}, {93, Qt::Key_Menu},
    }};
    table.insert(table.end(), others.begin(), others.end());
    return table;
}

template <typename Match>
const QtKeyOfKey* find(Match match) {
    // Built once, on the first lookup; a function-local static is initialised only once, even
    // across threads.
    static const std::vector<QtKeyOfKey> keys = buildTable();
    auto it = std::find_if(keys.begin(), keys.end(), match);
    return it == keys.end() ? nullptr : &*it;
}

}  // namespace

int qtKeyOfVirtualKey(int virtualKey) {
    const QtKeyOfKey* key =
        find([virtualKey](const QtKeyOfKey& k) { return k.virtualKey == virtualKey; });
    return key ? key->qtKey : 0;
}

int virtualKeyOfQtKey(int qtKey) {
    const QtKeyOfKey* key = find([qtKey](const QtKeyOfKey& k) { return k.qtKey == qtKey; });
    return key ? key->virtualKey : 0;
}

int unshiftedUsKey(int qtKey) {
    // Qt names a shifted symbol by its character, so the pairs are plain ASCII.
    static constexpr std::array<std::pair<char, char>, 21> kShifted{{
        {'!', '1'}, {'@', '2'}, {'#', '3'}, {'$', '4'}, {'%', '5'}, {'^', '6'}, {'&', '7'},
        {'*', '8'}, {'(', '9'}, {')', '0'}, {'_', '-'}, {'+', '='}, {'{', '['}, {'}', ']'},
        {'|', '\\'}, {':', ';'}, {'"', '\''}, {'<', ','}, {'>', '.'}, {'?', '/'}, {'~', '`'},
    }};
    for (const auto& [shifted, plain] : kShifted) {
        // Qt::Key values of ASCII symbols equal their character codes, so a char comparison works:
        // Qt::Key_Exclam is '!'.
        if (qtKey == shifted) return plain;
    }
    // Letters, digits and keys outside the 21 pairs come back unchanged.
    return qtKey;
}

}  // namespace kelvaro::qt
