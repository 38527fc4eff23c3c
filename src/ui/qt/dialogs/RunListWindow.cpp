/*
 * Builds the run-list window and hands its work to RunListEditor, which calls back through the
 * RunListView overrides. The window's outline comes from its background picture, and its buttons
 * from the RunListButtons table, each wired to an editor member function. An event filter turns a
 * click on the picture into closing the list. On the list's viewport it takes drags of local files
 * and passes double-clicks on. showBeside records the settings dialog and runs exec, and showEvent
 * then places the window and tells the editor.
 */
#include "ui/qt/dialogs/RunListWindow.h"

#include <QBitmap>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "core/settings/RunListShape.h"
#include "ui/qt/ScreenPlaces.h"
#include "ui/qt/Texts.h"

namespace kelvaro::qt {

namespace {

const char* const kBackground = ":/tasksettings/runlist-background.png";

}  // namespace

QRegion regionFromPicture(const QImage& picture) {
    const auto runs = shapeRuns(picture.width(), picture.height(),
                                [&](int x, int y) { return picture.pixel(x, y); });
    // Empty runs give an empty region, and the constructor then leaves the window rectangular.
    if (runs.empty()) return {};
    // Through a one-bit mask: QRegion wants its rectangles in rows, the runs are columns.
    QImage mask(picture.size(), QImage::Format_Mono);
    // Index 1 is black, and QBitmap::fromImage with QRegion counts those pixels as inside.
    mask.setColor(0, qRgb(255, 255, 255));
    mask.setColor(1, qRgb(0, 0, 0));  // black bits are inside
    mask.fill(0);
    for (const ColumnRun& run : runs) {
        // run.bottom is exclusive: a run with top 3 and bottom 5 sets rows 3 and 4.
        for (int y = run.top; y < run.bottom; ++y) mask.setPixel(run.x, y, 1);
    }
    return QRegion(QBitmap::fromImage(mask));
}

RunListWindow::RunListWindow(ConfigFile& config, const ProgramState& state, MessageView& errorView,
               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      errorBox_(errorView),
      logic_(*this, config, state, errorBox_) {
    setObjectName("RunListWindow");
    setWindowTitle(qtr("运行文件选项"));
    setModal(true);
    setFixedSize(382, 193);

    const QImage picture(kBackground);
    picture_ = new QLabel(this);
    picture_->setObjectName("Picture");
    picture_->setPixmap(QPixmap::fromImage(picture));
    picture_->setGeometry(0, 0, 382, 193);
    // A mouse release on the background is caught in eventFilter and closes the list.
    picture_->installEventFilter(this);
    const QRegion shape = regionFromPicture(picture);
    if (!shape.isEmpty()) setMask(shape);

    fileList_ = new QListWidget(this);
    fileList_->setObjectName("FileList");
    fileList_->setAccessibleName(qtr("运行文件列表"));
    fileList_->setGeometry(32, 29, 274, 126);
    // Extended selection lets removeSelectedEntries drop several rows at once.
    fileList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fileList_->setUniformItemSizes(true);
    fileList_->setToolTip(qtr("双击复制文件名到剪贴板！"));
    fileList_->setStyleSheet(
        "QListWidget { color: #008000; font: 11px \"Tahoma\"; border: 1px solid #008000; }"
        "QListWidget::item { height: 16px; padding: 0px; margin: 0px; border: none; }");
    fileList_->setAcceptDrops(true);
    // Drag events arrive at the viewport rather than the list widget, so both accept drops and the
    // viewport is filtered.
    fileList_->viewport()->setAcceptDrops(true);
    fileList_->viewport()->installEventFilter(this);

    for (const RunListButton& info : RunListButtons()) {
        auto* button = new QPushButton(qtr(info.caption), this);
        button->setObjectName(info.name);
        button->setGeometry(info.at.left, info.at.top, info.at.width, info.at.height);
        connect(button, &QPushButton::clicked, this,
                [this, click = info.click] { (logic_.*click)(); });
    }
}

void RunListWindow::showBeside(const QWidget* settingsDialog) {
    // The QPointer turns null if the settings dialog is destroyed, and showEvent then skips
    // placing the window.
    anchor_ = settingsDialog;
    exec();
}

void RunListWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (anchor_) placeOffsetFrom(*this, *anchor_, kRunListOffsetX, kRunListOffsetY);
    logic_.windowShown();
}

void RunListWindow::setEntries(const std::vector<std::string>& entries) {
    fileList_->clear();
    for (const std::string& entry : entries) appendEntry(entry);
}

std::vector<std::string> RunListWindow::entries() const {
    std::vector<std::string> entries;
    for (int i = 0; i < fileList_->count(); ++i) {
        entries.push_back(fileList_->item(i)->text().toStdString());
    }
    return entries;
}

void RunListWindow::appendEntry(const std::string& path) {
    fileList_->addItem(QString::fromStdString(path));
}

std::optional<std::string> RunListWindow::chooseFile() {
    // Made when needed: a file dialog keeps a file-system model and its thread alive.
    QFileDialog dialog(this, qtr("浏览"));
    dialog.setObjectName("ListOpenDialog");
    dialog.setNameFilter(qtr("所有文件 (*)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Cancel, or an accepted dialog with nothing selected, gives nullopt; otherwise the first
    // chosen path.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.first().toStdString();
}

void RunListWindow::removeSelectedEntries() {
    // Deleting a QListWidgetItem takes it out of its list.
    qDeleteAll(fileList_->selectedItems());
}

void RunListWindow::copyCurrentEntry() {
    if (const QListWidgetItem* item = fileList_->currentItem()) {
        QGuiApplication::clipboard()->setText(item->text());
    }
}

void RunListWindow::closeList(bool saved) {
    // accept makes the exec in showBeside return Accepted, reject makes it return Rejected.
    if (saved)
        accept();
    else
        reject();
}

bool RunListWindow::acceptsDrop(const QMimeData* data) const {
    if (!data || !data->hasUrls()) return false;
    for (const QUrl& url : data->urls()) {
        // One local file is enough to accept the drag, and appendDropped adds only the local ones:
        // a drop of a file and a web link adds just the file.
        if (url.isLocalFile()) return true;
    }
    return false;
}

void RunListWindow::appendDropped(const QMimeData* data) {
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) fileList_->addItem(url.toLocalFile());
    }
}

bool RunListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picture_ && event->type() == QEvent::MouseButtonRelease) {
        logic_.closeList();
        return true;
    }
    if (watched != fileList_->viewport()) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::DragEnter:
        // DragMove is accepted as well, or the drop would not arrive.
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (acceptsDrop(drag->mimeData()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            // Returning true keeps the list widget's own drag handling out.
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!acceptsDrop(drop->mimeData())) return true;
            appendDropped(drop->mimeData());
            drop->acceptProposedAction();
            return true;
        }
        case QEvent::MouseButtonDblClick:
            logic_.fileDoubleClicked();
            // False, so the list still processes the double-click after the editor has been told.
            return false;
        default:
            return QDialog::eventFilter(watched, event);
    }
}

}  // namespace kelvaro::qt
