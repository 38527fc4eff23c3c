/*
 * Lays out the advanced settings dialog by hand: the sound choice, the tray-icon option and the
 * hot-key choice. Every user action is forwarded to logic_, which was given this dialog and reads
 * and writes the widgets through the accessors at the end. The dialog is modal and fixed in size.
 * showModal centres it on the main window before exec. Escape and the window's close button are
 * routed to the cancel button, so logic_ sees a single cancel path. The error view handed to
 * logic_ is built from the main window pointer.
 */
#include "ui/qt/dialogs/AdvancedSettingsDialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/qt/ScreenPlaces.h"
#include "ui/qt/dialogs/DialogKeyRoles.h"
#include "ui/qt/dialogs/LinkLabel.h"
#include "ui/qt/dialogs/QuestionBox.h"
#include "ui/qt/Texts.h"

namespace kelvaro::qt {

namespace {

constexpr int kClientWidth = 360;
constexpr int kClientHeight = 194;

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

QRadioButton* radio(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

AdvancedSettingsDialog::AdvancedSettingsDialog(ConfigFile& config, FileSystem& files, HotKeys& hotKeys, const ProgramState& state,
               QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      errorView_(mainWindow),
      logic_(config, files, hotKeys, state, *this, errorView_),
      hotKeys_(hotKeys) {
    setObjectName("AdvancedSettingsDialog");
    setWindowTitle(qtr("高级设置"));
    setModal(true);
    // setFixedSize fixes the client area. MSWindowsFixedSizeDialogHint keeps the frame from
    // offering a resize.
    setFixedSize(kClientWidth, kClientHeight);

    // Created before the other widgets, so it stacks beneath them.
    auto* background = new QFrame(this);
    background->setObjectName("BackgroundArea");
    background->setGeometry(6, 6, 348, 154);
    background->setStyleSheet("#BackgroundArea { background: #c0dcc0; border-radius: 3px; }");
    buildSoundGroup();
    TrayIcoCheckBox = new QCheckBox(qtr("软件最小化到托盘时隐藏托盘内的图标"), this);
    TrayIcoCheckBox->setObjectName("TrayIcoCheckBox");
    TrayIcoCheckBox->setGeometry(16, 68, 328, 20);
    buildHotKeyGroup();
    buildBottomRow();
    applyDefaultButton(*this, SettingsDialog::AdvancedSettings);
}

void AdvancedSettingsDialog::buildSoundGroup() {
    DefaultSound = radio("DefaultSound", qtr("启用默认的声音提示"), this);
    DefaultSound->setGeometry(16, 12, 200, 20);
    DefaultSound->setChecked(true);
    OwnSound = radio("OwnSound", qtr("自定义声音"), this);
    OwnSound->setGeometry(16, 38, 90, 20);
    SoundEdit = new QLineEdit(this);
    SoundEdit->setObjectName("SoundEdit");
    SoundEdit->setAccessibleName(qtr("自定义声音文件"));
    SoundEdit->setGeometry(108, 37, 214, 22);
    SoundEdit->installEventFilter(this);
    auto* browse = new QPushButton("?", this);
    browse->setObjectName("OpenSoundPath");
    browse->setAccessibleName(qtr("选择声音文件"));
    browse->setGeometry(327, 39, 17, 17);
    browse->setStyleSheet("padding: 0px; min-height: 0px;");

    // textEdited fires on user typing only, not on setSoundPath, so loading a path is not reported
    // as a change.
    connect(SoundEdit, &QLineEdit::textEdited, this, [this] { logic_.SoundEditChange(); });
    connect(browse, &QPushButton::clicked, this, [this] { logic_.chooseSoundFile(); });
}

void AdvancedSettingsDialog::buildHotKeyGroup() {
    // Auto-exclusive radio buttons group by parent. The hot-key pair sits on its own panel; placed
    // on the dialog, it would share one group with the sound pair.
    auto* panel = new QWidget(this);
    panel->setObjectName("Panel3");
    panel->setGeometry(8, 94, 344, 66);
    DefaultHotKey = radio("DefaultHotKey", qtr("启用默认的热键"), panel);
    DefaultHotKey->setGeometry(8, 4, 130, 20);
    DefaultHotKey->setChecked(true);
    auto* label1 = new QLabel("Alt + F1", panel);
    label1->setObjectName("Label1");
    label1->setGeometry(142, 4, 80, 20);
    OwnHotKey = radio("OwnHotKey", qtr("启用自定义热键"), panel);
    OwnHotKey->setGeometry(8, 30, 130, 20);
    HotKeyEdit = new HotKeyBox(hotKeys_, panel);
    HotKeyEdit->setObjectName("HotKeyEdit");
    HotKeyEdit->setAccessibleName(qtr("自定义热键"));
    HotKeyEdit->setGeometry(140, 29, 196, 22);
    hotKeyHint_ = new QLabel(panel);
    hotKeyHint_->setObjectName("HotKeyHint");
    hotKeyHint_->setGeometry(8, 52, 328, 14);
    QFont small = hotKeyHint_->font();
    small.setPixelSize(11);
    hotKeyHint_->setFont(small);
    hotKeyHint_->setStyleSheet("color: #b00000;");

    // clicked fires on user clicks only, not on selectHotKey, unlike toggled.
    connect(OwnHotKey, &QRadioButton::clicked, this, [this] { logic_.ownHotKeyClicked(); });
    connect(HotKeyEdit, &HotKeyBox::combinationPressed, this, [this] { logic_.HotKeyEditChange(); });
    connect(HotKeyEdit, &HotKeyBox::combinationRefused, this, [this] { logic_.HotKeyEditRefused(); });
}

void AdvancedSettingsDialog::buildBottomRow() {
    auto* link = new LinkLabel("LinkLabel", qtr("免费软件，欢迎访问作者网站"), QUrl(kWebSite),
                              kLinkColour, this);
    link->setGeometry(12, 166, 196, 20);
    auto* yes = new QPushButton(qtr("确定"), this);
    yes->setObjectName("YesButton");
    yes->setGeometry(216, 163, 64, 26);
    auto* close = new QPushButton(qtr("取消"), this);
    close->setObjectName("CloseButton");
    close->setGeometry(288, 163, 64, 26);
    // Neither button is wired to accept or reject; what follows a click is left to logic_.
    connect(yes, &QPushButton::clicked, this, [this] { logic_.confirm(); });
    connect(close, &QPushButton::clicked, this, [this] { logic_.cancel(); });
}

void AdvancedSettingsDialog::showModal() {
    centreOver(*this, parentWidget());
    exec();
}

void AdvancedSettingsDialog::reject() {
    // Escape and the title-bar close both arrive here. Clicking the cancel button sends them
    // through logic_.cancel instead of closing at once. If no cancel button is found, nothing
    // happens and the dialog stays open.
    if (QPushButton* cancel = cancelButton(*this, SettingsDialog::AdvancedSettings)) cancel->click();
}

void AdvancedSettingsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The base runs first, so the window is already shown when logic_.windowShown runs.
    logic_.windowShown();
}

bool AdvancedSettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    // The press is only reported; it is passed on to the base filter, not consumed.
    if (watched == SoundEdit && event->type() == QEvent::MouseButtonPress) logic_.soundEditClicked();
    return QDialog::eventFilter(watched, event);
}

int AdvancedSettingsDialog::hotKeyValue() const {
    return HotKeyEdit->value();
}

std::string AdvancedSettingsDialog::soundPath() const {
    return SoundEdit->text().toStdString();
}

void AdvancedSettingsDialog::setSoundPath(const std::string& path) {
    SoundEdit->setText(qt(path));
}

bool AdvancedSettingsDialog::ownSoundSelected() const {
    return OwnSound->isChecked();
}

void AdvancedSettingsDialog::selectSound(bool own) {
    (own ? OwnSound : DefaultSound)->setChecked(true);
}

bool AdvancedSettingsDialog::trayIconHidden() const {
    return TrayIcoCheckBox->isChecked();
}

void AdvancedSettingsDialog::setTrayIconHidden(bool hidden) {
    TrayIcoCheckBox->setChecked(hidden);
}

void AdvancedSettingsDialog::setHotKeyValue(int value) {
    HotKeyEdit->setValue(value);
}

void AdvancedSettingsDialog::setHotKeyHint(const std::string& hint) {
    hotKeyHint_->setText(qt(hint));
}

bool AdvancedSettingsDialog::ownHotKeySelected() const {
    return OwnHotKey->isChecked();
}

void AdvancedSettingsDialog::selectHotKey(bool own) {
    (own ? OwnHotKey : DefaultHotKey)->setChecked(true);
}

void AdvancedSettingsDialog::focusHotKeyEdit() {
    HotKeyEdit->setFocus();
}

bool AdvancedSettingsDialog::askQuestion(const std::string& caption, const std::string& text) {
    // A name before :: finds only namespaces and types, so qt:: names the namespace, not the local
    // qt() helper. Unqualified, askQuestion would find this member.
    return qt::askQuestion(this, qt(caption), qt(text));
}

std::optional<std::string> AdvancedSettingsDialog::chooseSoundFile(const std::string& folder) {
    // The full-width brackets are part of the label. Qt takes the patterns from the ASCII
    // parentheses at the end.
    QFileDialog dialog(this, qtr("打开"), qt(folder), qtr("Wav文件（*.wav） (*.wav)"));
    dialog.setObjectName("SoundDialog");
    // Only one file that already exists can be picked.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A cancelled dialog or an empty selection gives nullopt, meaning no file was chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

}  // namespace kelvaro::qt
