/*
 * Loads the System section into the advanced settings dialog and writes it back on confirmation:
 * the own sound path (stored scrambled), the sound choice, the tray icon flag and the global hot
 * key. confirm() runs its checks in order, first the sound file and then the question about a key
 * without Ctrl or Alt. Only after both pass does it write and register, so a failed check leaves
 * the config untouched. The hot key is re-registered under the program state's id and stored even
 * when registration fails; hotKeyProblem() turns the result into a warning.
 */
#include "core/settings/AdvancedSettings.h"

#include "core/config/Scramble.h"
#include "core/shared/PathText.h"
#include "core/shared/ShortCut.h"
#include "translation/Translation.h"

namespace kelvaro {

namespace {

constexpr std::string_view kSection = keys::kSystem;

constexpr const char* kNoSoundFile = N_("您还未选择自定义声音文件！");
constexpr const char* kSoundFileMissing = N_("您选择的声音文件不存在！请您选择一个Wav音频文件！");
constexpr const char* kNotWav = N_("只能选择Wav格式文件！");

constexpr const char* kKeyKeptByDisplay =
    N_("热键已保存，但 Ctrl+Alt+F1 至 Ctrl+Alt+F12 由系统保留用于切换终端，按下时不会显示本程序。"
    "请另选一个组合键。");
constexpr const char* kKeyTaken =
    N_("热键已保存，但这个组合键已被其他程序占用，暂时无法用它显示本程序。"
    "请另选一个组合键，或退出占用它的程序后重新启动本程序。");
constexpr const char* kKeyUnusable =
    N_("热键已保存，但这个按键无法用作热键，本程序现在没有可用的热键。请另选一个组合键。");
constexpr const char* kTypingKeyCaption = N_("热键提醒");
constexpr const char* kKeepTypingKey =
    N_("这个热键不含 Ctrl 或 Alt：作为全局热键，这个按键从此只显示本程序，"
    "其他程序都收不到它（例如无法再用它输入文字）。"
    "仍要使用这个热键吗？选“否”回到设置，另选一个含 Ctrl 或 Alt 的组合键。");
constexpr const char* kFocusOnly =
    N_("热键已保存。当前桌面（Wayland）没有提供全局快捷键门户，热键由 XWayland 的按键捕获实现，"
    "只在本程序的窗口有键盘焦点时有效。");
constexpr const char* kNoGrabs = N_("热键已保存，但当前桌面不支持全局热键，本程序现在没有可用的热键。");

constexpr const char* kRefusedHint = N_("不能使用 Win (Super) 键：热键只能含 Ctrl、Alt、Shift。");
constexpr const char* kNoCtrlOrAltHint = N_("不含 Ctrl 或 Alt：其他程序将收不到这个按键。");

// A global key without Ctrl or Alt is one people type with.
bool isTypingKey(int shortCutValue) {
    // The low 16 bits hold the shortcut. The split gives the key code and the shift part, whose
    // modifiers are tested for Ctrl or Alt. A value with no key code, such as an empty box, never
    // counts as a typing key.
    const SplitKey split = SplitShortCut(shortCutValue & 0xFFFF);
    return split.keyCode != 0 && !(ShortCutToModifiers(split.shift) & (MOD_CONTROL | MOD_ALT));
}

}  // namespace

std::string lowerCaseExtension(const std::string& path) {
    // The dot must come after the last separator, so a dot in a folder name is no extension:
    // "a.dir/file" gives "".
    const auto dot = path.rfind('.');
    const auto slash = lastPathSeparator(path);
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string extension = path.substr(dot);
    for (char& c : extension) {
        // Only ASCII letters are lowered, so ".WAV" becomes ".wav" and other bytes stay as they
        // are.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return extension;
}

std::string folderOfPath(const std::string& path) {
    const auto slash = lastPathSeparator(path);
    // With no separator the folder is empty; "x/y.wav" gives "x/".
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

void AdvancedSettings::windowShown() {
    // The path goes in first: putting it there selects the own sound, the stored choice
    // then wins.
    const std::string path = UnscrambleText(config_.read(kSection, keys::SoundPath));
    // Setters run no handlers, so the change handler is called by hand, and only when the stored
    // path differs from the box.
    if (path != view_.soundPath()) {
        view_.setSoundPath(path);
        SoundEditChange();
    }
    // Any stored SoundOption other than 1 selects the own sound; a Trayicon of 0 means the icon is
    // hidden.
    view_.selectSound(config_.read(kSection, keys::SoundOption) != 1);
    view_.setTrayIconHidden(config_.read(kSection, keys::Trayicon) == 0);
    const int value = config_.read(kSection, keys::HotKeyValue) & 0xFFFF;
    // Any HotKey value other than 1 means the own key.
    const bool own = config_.read(kSection, keys::HotKey) != 1;
    view_.setHotKeyValue(value);
    // The key kept after the question still costs what the hint says.
    view_.setHotKeyHint(own && isTypingKey(value) ? tr(kNoCtrlOrAltHint) : "");
    view_.selectHotKey(own);
}

void AdvancedSettings::HotKeyEditChange() {
    view_.setHotKeyHint(isTypingKey(view_.hotKeyValue()) ? tr(kNoCtrlOrAltHint) : "");
    view_.selectHotKey(true);
}

void AdvancedSettings::HotKeyEditRefused() {
    view_.setHotKeyHint(tr(kRefusedHint));
}

void AdvancedSettings::chooseSoundFile() {
    // The file dialog opens in the folder of the current path, or with an empty folder when the
    // path has none.
    const auto chosen = view_.chooseSoundFile(folderOfPath(view_.soundPath()));
    if (!chosen) return;
    view_.setSoundPath(*chosen);
    view_.selectSound(true);
}

const char* AdvancedSettings::soundPathProblem(const std::string& path) const {
    // The checks run in order: empty, missing, not .wav. The extension test ignores case, so
    // "Tip.WAV" passes.
    if (path.empty()) return kNoSoundFile;
    if (!files_.fileExists(path)) return kSoundFileMissing;
    if (lowerCaseExtension(path) != ".wav") return kNotWav;
    return nullptr;
}

void AdvancedSettings::confirm() {
    if (view_.ownSoundSelected()) {
        if (const char* problem = soundPathProblem(view_.soundPath())) {
            // Nothing is written and the dialog stays open with the sound error shown in the
            // default look.
            showError(MessageLook{}, tr(problem));
            return;
        }
    }
    if (!typingKeyKept()) {
        // Answering No writes nothing and puts the focus back in the hot-key box.
        view_.focusHotKeyEdit();
        return;
    }
    // A settings file that cannot be written ends the confirmation; the user learns why and
    // the dialog stays open with the choices made.
    try {
        writeAndRegister();
    } catch (const FileWriteError& error) {
        showError(MessageLook{}, error.what());
        return;
    }
    view_.closeDialog();
}

bool AdvancedSettings::typingKeyKept() {
    // Only an own key without Ctrl or Alt is asked about; the default key or any key with Ctrl or
    // Alt passes without a question.
    if (!view_.ownHotKeySelected() || !isTypingKey(view_.hotKeyValue())) return true;
    return view_.askQuestion(tr(kTypingKeyCaption), tr(kKeepTypingKey));
}

void AdvancedSettings::writeAndRegister() {
    if (view_.ownSoundSelected()) {
        // SoundOption 2 means the own sound and 1 the default. The path is written only with 2,
        // scrambled; windowShown unscrambles it.
        config_.writeInteger(kSection, "SoundOption", 2);
        config_.writeString(kSection, "SoundPath", ScrambleText(view_.soundPath()));
    } else {
        config_.writeInteger(kSection, "SoundOption", 1);
    }
    // A hidden icon is stored as 0, matching windowShown's test.
    config_.writeInteger(kSection, "Trayicon", view_.trayIconHidden() ? 0 : 1);
    registerHotKey();
}

void AdvancedSettings::registerHotKey() {
    const bool own = view_.ownHotKeySelected();
    const int value = view_.hotKeyValue() & 0xFFFF;
    // The default key is Alt+F1. An own key takes its modifiers and key code from the split
    // shortcut.
    int modifiers = MOD_ALT;
    int virtualKey = VK_F1;
    if (own) {
        const SplitKey split = SplitShortCut(value);
        modifiers = ShortCutToModifiers(split.shift);
        virtualKey = split.keyCode;
    }
    // The id's previous registration is removed before the new one is made under the same id.
    hotKeys_.unregisterHotKey(state_.hotKeyId);
    const HotKeyResult result = hotKeys_.registerHotKey(state_.hotKeyId, modifiers, virtualKey);
    // HotKeyValue is written only for an own key, so choosing the default keeps the last own value
    // for the next opening.
    config_.writeInteger(kSection, "HotKey", own ? 2 : 1);
    if (own) config_.writeInteger(kSection, "HotKeyValue", value);
    // The choice is kept all the same, but the user has to know it will not work.
    if (const char* problem = hotKeyProblem(result, modifiers, virtualKey))
        showError(MessageLook{tr("热键无法使用"), MessageIcon::Warning, colors::kGreen}, tr(problem));
}

const char* AdvancedSettings::hotKeyProblem(HotKeyResult result, int modifiers,
                                            int virtualKey) const {
    // Each failure result maps to its own message.
    switch (result) {
        case HotKeyResult::Taken:
            return kKeyTaken;
        case HotKeyResult::NoSuchKey:
            return kKeyUnusable;
        case HotKeyResult::Unavailable:
            return kNoGrabs;
        case HotKeyResult::FocusOnly:
            return kFocusOnly;
        case HotKeyResult::Registered:
            break;
    }
    // A registered key can still never arrive when the display keeps the combination for itself;
    // hotKeys_ decides that from the modifiers and key.
    return hotKeys_.keptByDisplay(modifiers, virtualKey) ? kKeyKeptByDisplay : nullptr;
}

void AdvancedSettings::showError(const MessageLook& look, const std::string& text) {
    // The look is set on the dialog before show, so each call brings its own caption, icon and
    // colour.
    messages_.look = look;
    messages_.show(text);
}

}  // namespace kelvaro
