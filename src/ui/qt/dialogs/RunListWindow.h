#pragma once
// RunListWindow, the run-file list window: frameless, shaped by its background picture, editing
// the run list of the task whose settings dialog is open.
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QRegion>

#include "core/settings/RunListEditor.h"

class QLabel;
class QListWidget;
class QMimeData;

namespace kelvaro::qt {

// The pixels whose colour differs from the top-left pixel's; empty for an empty picture.
QRegion regionFromPicture(const QImage& picture);

class RunListWindow : public QDialog, public RunListView {
    Q_OBJECT
public:
    RunListWindow(ConfigFile& config, const ProgramState& state, MessageView& errorView,
           QWidget* parent = nullptr);

    // openRunList: shown modally, its top 102 px above the dialog's, its left 191 px right,
    // as far as the work area allows.
    void showBeside(const QWidget* settingsDialog);

    void setEntries(const std::vector<std::string>& entries) override;
    std::vector<std::string> entries() const override;
    void appendEntry(const std::string& path) override;
    void removeSelectedEntries() override;
    std::optional<std::string> chooseFile() override;
    void copyCurrentEntry() override;
    void closeList(bool saved) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool acceptsDrop(const QMimeData* data) const;
    void appendDropped(const QMimeData* data);

    MessageDialog errorBox_;
    RunListEditor logic_;
    QPointer<const QWidget> anchor_;
    QLabel* picture_;
    QListWidget* fileList_;
};

}  // namespace kelvaro::qt
