#pragma once
// TForm3, the advanced settings dialog: controls and layout; every decision is
// AdvancedSettings'.
#include <QDialog>
#include <QKeySequenceEdit>

#include "core/settings/AdvancedSettings.h"
#include "ui/mainwindow/MessageBox.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace kelvaro {

// The stored 16-bit shortcut value and the hot-key box's first chord, both ways; a key the
// table does not know gives key code 0, a stored code it does not know an empty box.
int shortCutFromKeySequence(const QKeySequence& sequence);
QKeySequence keySequenceFromShortCut(int value);

// The hot-key box. It tells of every combination pressed at once, where the base class
// waits for the end of the recording; the first chord is all it keeps.
class HotKeyBox : public QKeySequenceEdit {
    Q_OBJECT
public:
    using QKeySequenceEdit::QKeySequenceEdit;

signals:
    void combinationPressed(const QKeySequence& sequence);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class TForm3 : public QDialog, public AdvancedSettingsView {
    Q_OBJECT
public:
    TForm3(ConfigFile& config, FileSystem& files, HotKeys& hotKeys, const ProgramState& state,
           QWidget* mainWindow);

    // SetupButtonClick: centred on the main window, modal.
    void showModal();
    AdvancedSettings& logic() { return logic_; }

    std::string soundPath() const override;
    void setSoundPath(const std::string& path) override;
    bool ownSoundSelected() const override;
    void selectSound(bool own) override;
    bool trayIconHidden() const override;
    void setTrayIconHidden(bool hidden) override;
    int hotKeyValue() const override { return hotKeyValue_; }
    void setHotKeyValue(int value) override;
    bool ownHotKeySelected() const override;
    void selectHotKey(bool own) override;
    void focusHotKeyEdit() override;
    std::optional<std::string> chooseSoundFile(const std::string& folder) override;
    void closeDialog() override { accept(); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSoundGroup();
    void buildHotKeyGroup();
    void buildBottomRow();
    void hotKeyEdited(const QKeySequence& sequence);
    void YesButtonClick();

    MessageBoxView errorView_;
    AdvancedSettings logic_;
    QRadioButton* DefaultSound;
    QRadioButton* OwnSound;
    QLineEdit* SoundEdit;
    QCheckBox* TrayIcoCheckBox;
    QRadioButton* DefaultHotKey;
    QRadioButton* OwnHotKey;
    HotKeyBox* HotKeyEdit;
    // The box's value as stored: kept as it was until the user presses a combination.
    int hotKeyValue_ = 0;
};

}  // namespace kelvaro
