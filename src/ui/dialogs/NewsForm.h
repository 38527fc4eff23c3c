#pragma once
// TForm5, the run-file list window: frameless, shaped by its background picture, editing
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

namespace kelvaro {

// The pixels whose colour differs from the top-left pixel's; empty for an empty picture.
QRegion regionFromPicture(const QImage& picture);

class TForm5 : public QDialog {
    Q_OBJECT
public:
    TForm5(ConfigFile& config, const ProgramState& state, MessageView& errorView,
           QWidget* parent = nullptr);

    // runexeMouseUp: shown modally, its top 102 px above the dialog's, its left 191 px right.
    void showBeside(const QWidget* settingsDialog);

    void LiuLanClick();
    void DelListClick();
    void suiButton1Click();
    void SaveListClick();
    void CloseListFormClick() { reject(); }
    void Image1Click() { reject(); }
    void FileListDblClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    bool acceptsDrop(const QMimeData* data) const;
    void appendDropped(const QMimeData* data);

    ConfigFile& config_;
    const ProgramState& state_;
    MessageDialog errorBox_;
    QPointer<const QWidget> anchor_;
    QLabel* image1_;
    QListWidget* fileList_;
};

}  // namespace kelvaro
