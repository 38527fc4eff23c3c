#pragma once
// AdvancedSettingsDialog, the advanced settings dialog: controls and layout; every decision is
// AdvancedSettings'.
#include <QDialog>

#include "core/settings/AdvancedSettings.h"
#include "ui/qt/dialogs/HotKeyBox.h"
#include "ui/qt/mainwindow/MessageBoxWindow.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kelvaro::qt {

class AdvancedSettingsDialog : public QDialog, public AdvancedSettingsView {
    Q_OBJECT
public:
    AdvancedSettingsDialog(ConfigFile& config, FileSystem& files, HotKeys& hotKeys, const ProgramState& state,
           QWidget* mainWindow);

    // openAdvancedSettings: centred on the main window, modal.
    void showModal();
    AdvancedSettings& logic() { return logic_; }

    std::string soundPath() const override;
    void setSoundPath(const std::string& path) override;
    bool ownSoundSelected() const override;
    void selectSound(bool own) override;
    bool trayIconHidden() const override;
    void setTrayIconHidden(bool hidden) override;
    int hotKeyValue() const override;
    void setHotKeyValue(int value) override;
    bool ownHotKeySelected() const override;
    void selectHotKey(bool own) override;
    void focusHotKeyEdit() override;
    void setHotKeyHint(const std::string& hint) override;
    std::optional<std::string> chooseSoundFile(const std::string& folder) override;
    bool askQuestion(const std::string& caption, const std::string& text) override;
    void closeDialog() override { accept(); }
    // Escape and the close box: as "取消".
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSoundGroup();
    void buildHotKeyGroup();
    void buildBottomRow();

    MessageBoxWindow errorView_;
    AdvancedSettings logic_;
    QRadioButton* DefaultSound;
    QRadioButton* OwnSound;
    QLineEdit* SoundEdit;
    QCheckBox* TrayIcoCheckBox;
    QRadioButton* DefaultHotKey;
    QRadioButton* OwnHotKey;
    HotKeyBox* HotKeyEdit;
    // Under the box: why a combination was refused, or what a chosen one costs.
    QLabel* hotKeyHint_;
    HotKeys& hotKeys_;
};

}  // namespace kelvaro::qt
