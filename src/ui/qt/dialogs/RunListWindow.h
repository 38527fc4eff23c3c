#pragma once
// RunListWindow, the run-file list window: frameless, shaped by its background picture, editing
// the run list of the task whose settings dialog is open.
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QRegion>

#include "core/config/ConfigFile.h"
#include "core/shared/MessageDialog.h"
#include "core/shared/ProgramState.h"

class QLabel;
class QListWidget;
class QMimeData;

namespace kelvaro::qt {

// The pixels whose colour differs from the top-left pixel's; empty for an empty picture.
QRegion regionFromPicture(const QImage& picture);

class RunListWindow : public QDialog {
    Q_OBJECT
public:
    RunListWindow(ConfigFile& config, const ProgramState& state, MessageView& errorView,
           QWidget* parent = nullptr);

    // openRunList: shown modally, its top 102 px above the dialog's, its left 191 px right,
    // as far as the work area allows.
    void showBeside(const QWidget* settingsDialog);

    void browse();
    void removeSelected();
    void clearList();
    void saveList();
    void closeList() { reject(); }
    void pictureClicked() { reject(); }
    void fileDoubleClicked();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void windowShown();
    bool acceptsDrop(const QMimeData* data) const;
    void appendDropped(const QMimeData* data);

    ConfigFile& config_;
    const ProgramState& state_;
    MessageDialog errorBox_;
    QPointer<const QWidget> anchor_;
    QLabel* picture_;
    QListWidget* fileList_;
};

}  // namespace kelvaro::qt
