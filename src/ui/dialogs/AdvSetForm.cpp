/*
 * Builds the advanced settings dialog and hands what the user does to the AdvancedSettings object
 * logic_, which reads and writes the controls back through the view overrides below. Its widgets
 * are created by the three build functions, called from the constructor. Stored 16-bit shortcut
 * values and the hot-key box's QKeySequence are converted through the key table's findQtKey and
 * findVirtualKey lookups. HotKeyBox reports each combination as soon as it is pressed. Setters
 * that load values block the widgets' signals, so loading a value is not taken for a user edit.
 */
#include "ui/dialogs/AdvSetForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/app/ShortCut.h"

namespace kelvaro {

namespace {

constexpr int kClientWidth = 360;
constexpr int kClientHeight = 194;

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// Turns Qt modifiers into the stored shift flags; for example, Ctrl+Alt gives ssCtrl | ssAlt.
// Modifiers other than Shift, Ctrl and Alt are dropped.
unsigned shiftStateOf(Qt::KeyboardModifiers modifiers) {
    unsigned shift = ssNone;
    if (modifiers & Qt::ShiftModifier) shift |= ssShift;
    if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
    if (modifiers & Qt::AltModifier) shift |= ssAlt;
    return shift;
}

// The reverse of shiftStateOf: each stored flag that is set adds its Qt modifier.
Qt::KeyboardModifiers modifiersOf(unsigned shift) {
    Qt::KeyboardModifiers modifiers;
    if (shift & ssShift) modifiers |= Qt::ShiftModifier;
    if (shift & ssCtrl) modifiers |= Qt::ControlModifier;
    if (shift & ssAlt) modifiers |= Qt::AltModifier;
    return modifiers;
}

// A radio button with its object name set; its parent comes from the layout it is put in.
QRadioButton* radio(const char* name, const QString& caption) {
    auto* button = new QRadioButton(caption);
    button->setObjectName(name);
    return button;
}

}  // namespace

// Only the first chord is read, and an empty sequence gives 0. A Qt key missing from the table
// keeps its modifiers with key code 0, so Ctrl plus an unknown key still has ssCtrl.
int shortCutFromKeySequence(const QKeySequence& sequence) {
    if (sequence.isEmpty()) return 0;
    const QKeyCombination chord = sequence[0];
    const KeyName* key = findQtKey(chord.key());
    return MakeShortCut(key ? key->virtualKey : 0, shiftStateOf(chord.keyboardModifiers()));
}

// The stored value is split into key code and shift flags. A code missing from the virtual-key
// table gives an empty sequence, whatever the flags are.
QKeySequence keySequenceFromShortCut(int value) {
    const SplitKey split = SplitShortCut(value);
    const KeyName* key = findVirtualKey(split.keyCode);
    if (!key) return {};
    return QKeySequence(QKeyCombination(modifiersOf(split.shift), Qt::Key(key->qtKey)));
}

// The base class records the key first, and the result is compared with what was there before. A
// second chord is cut away while the box's own signals are blocked. The signal fires only for a
// non-empty change, so pressing the same combination again emits nothing.
void HotKeyBox::keyPressEvent(QKeyEvent* event) {
    const QKeySequence before = keySequence();
    QKeySequenceEdit::keyPressEvent(event);
    QKeySequence after = keySequence();
    if (after.count() > 1) {
        after = QKeySequence(after[0]);
        const QSignalBlocker blocker(this);
        setKeySequence(after);
    }
    if (after != before && !after.isEmpty()) emit combinationPressed(after);
}

// errorView_ is declared before logic_, so it already exists when logic_ is given it. Every widget
// is created later, in the body.
TForm3::TForm3(ConfigFile& config, FileSystem& files, HotKeys& hotKeys, const ProgramState& state,
               QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      errorView_(mainWindow),
      logic_(config, files, hotKeys, state, *this, errorView_) {
    setObjectName("TForm3");
    setWindowTitle("高级设置");
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildSoundGroup());
    TrayIcoCheckBox = new QCheckBox("软件最小化到托盘时隐藏托盘内的图标");
    TrayIcoCheckBox->setObjectName("TrayIcoCheckBox");
    layout->addWidget(TrayIcoCheckBox);
    layout->addWidget(buildHotKeyGroup());
    layout->addStretch();
    layout->addWidget(buildBottomRow());
    // sizeHint is taken after all three groups are in the layout, so the fixed size fits them.
    setFixedSize(sizeHint().expandedTo(QSize(kClientWidth, kClientHeight)));
}

// The layouts give both radios the same parent, group, so they exclude each other. The hot-key
// radios share panel in the same way.
QWidget* TForm3::buildSoundGroup() {
    auto* group = new QWidget;
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    DefaultSound = radio("DefaultSound", "启用默认的声音提示");
    DefaultSound->setChecked(true);
    OwnSound = radio("OwnSound", "自定义声音");
    SoundEdit = new QLineEdit;
    SoundEdit->setObjectName("SoundEdit");
    SoundEdit->setAccessibleName("自定义声音文件");
    // Lets eventFilter see mouse presses on the path box.
    SoundEdit->installEventFilter(this);
    auto* browse = new QPushButton("?");
    browse->setObjectName("OpenSoundPath");
    browse->setAccessibleName("选择声音文件");
    browse->setFixedSize(17, 17);
    browse->setStyleSheet("padding: 0px; min-height: 0px;");

    auto* ownRow = new QHBoxLayout;
    ownRow->addWidget(OwnSound);
    ownRow->addWidget(SoundEdit, 1);
    ownRow->addWidget(browse);
    column->addWidget(DefaultSound);
    column->addLayout(ownRow);

    // textEdited fires only for user typing, not for setText, so setSoundPath does not reach
    // SoundEditChange.
    connect(SoundEdit, &QLineEdit::textEdited, this, [this] { logic_.SoundEditChange(); });
    connect(browse, &QPushButton::clicked, this, [this] { logic_.OpenSoundPathClick(); });
    return group;
}

QWidget* TForm3::buildHotKeyGroup() {
    auto* panel = new QWidget;
    panel->setObjectName("Panel3");
    auto* grid = new QHBoxLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    DefaultHotKey = radio("DefaultHotKey", "启用默认的热键");
    DefaultHotKey->setChecked(true);
    auto* label1 = new QLabel("Alt + F1");
    label1->setObjectName("Label1");
    OwnHotKey = radio("OwnHotKey", "启用自定义热键");
    HotKeyEdit = new HotKeyBox;
    HotKeyEdit->setObjectName("HotKeyEdit");
    HotKeyEdit->setAccessibleName("自定义热键");
    grid->addWidget(DefaultHotKey);
    grid->addWidget(label1);
    grid->addSpacing(12);
    grid->addWidget(OwnHotKey);
    grid->addWidget(HotKeyEdit, 1);

    // Only OwnHotKey is connected; choosing DefaultHotKey tells the logic nothing.
    connect(OwnHotKey, &QRadioButton::clicked, this, [this] { logic_.OwnHotKeyClick(); });
    connect(HotKeyEdit, &HotKeyBox::combinationPressed, this, &TForm3::hotKeyEdited);
    return panel;
}

QWidget* TForm3::buildBottomRow() {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* link = new QLabel("<a href=\"https://kelvaro.example/\">免费软件，欢迎访问作者网站</a>");
    link->setObjectName("LinkLabel");
    link->setOpenExternalLinks(true);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    auto* yes = new QPushButton("确定");
    yes->setObjectName("YesButton");
    // With autoDefault off, pressing Enter in the path box does not press either button.
    yes->setAutoDefault(false);
    auto* close = new QPushButton("取消");
    close->setObjectName("CloseButton");
    close->setAutoDefault(false);
    line->addWidget(link);
    line->addStretch();
    line->addWidget(yes);
    line->addWidget(close);
    connect(yes, &QPushButton::clicked, this, [this] { logic_.YesButtonClick(); });
    connect(close, &QPushButton::clicked, this, [this] { logic_.CloseButtonClick(); });
    return row;
}

// Centres the dialog's rectangle on the owner's frame, using the fixed size set in the
// constructor, and then runs the modal loop.
void TForm3::showModal() {
    if (const QWidget* owner = parentWidget()) {
        move(owner->frameGeometry().center() - rect().center());
    }
    exec();
}

// The base class runs first, so logic_ fills the controls each time the dialog is shown.
void TForm3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    logic_.FormShow();
}

// The press is reported and then passed on, so the box still receives the click and places the
// cursor.
bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SoundEdit && event->type() == QEvent::MouseButtonPress) logic_.SoundEditClick();
    return QDialog::eventFilter(watched, event);
}

// The converted value is stored before HotKeyEditChange, so the logic reads the new combination
// through hotKeyValue().
void TForm3::hotKeyEdited(const QKeySequence& sequence) {
    hotKeyValue_ = shortCutFromKeySequence(sequence);
    logic_.HotKeyEditChange();
}

std::string TForm3::soundPath() const {
    return SoundEdit->text().toStdString();
}

void TForm3::setSoundPath(const std::string& path) {
    SoundEdit->setText(qt(path));
}

bool TForm3::ownSoundSelected() const {
    return OwnSound->isChecked();
}

void TForm3::selectSound(bool own) {
    (own ? OwnSound : DefaultSound)->setChecked(true);
}

bool TForm3::trayIconHidden() const {
    return TrayIcoCheckBox->isChecked();
}

void TForm3::setTrayIconHidden(bool hidden) {
    TrayIcoCheckBox->setChecked(hidden);
}

// The raw value is kept even when the table cannot show it and the box ends up empty. Blocking
// signals keeps the load from being seen as an edit.
void TForm3::setHotKeyValue(int value) {
    hotKeyValue_ = value;
    const QSignalBlocker blocker(HotKeyEdit);
    HotKeyEdit->setKeySequence(keySequenceFromShortCut(value));
}

bool TForm3::ownHotKeySelected() const {
    return OwnHotKey->isChecked();
}

void TForm3::selectHotKey(bool own) {
    (own ? OwnHotKey : DefaultHotKey)->setChecked(true);
}

void TForm3::focusHotKeyEdit() {
    HotKeyEdit->setFocus();
}

// Returns nothing on cancel or when no file is chosen; otherwise it returns the first selected
// path. ExistingFile allows only files that already exist.
std::optional<std::string> TForm3::chooseSoundFile(const std::string& folder) {
    QFileDialog dialog(this, "打开", qt(folder), "Wav文件（*.wav） (*.wav)");
    dialog.setObjectName("SoundDialog");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

}  // namespace kelvaro
