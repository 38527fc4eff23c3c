#pragma once
// AboutDialog, the about box: a borderless picture with the version text and two links.
#include <QDialog>
#include <QUrl>

#include "core/shared/ProgramLinks.h"

class QLabel;

namespace kelvaro::qt {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 491;
    static constexpr int kHeight = 271;
    static inline const QUrl kWebAddress{kWebSite};
    static inline const QUrl kMailAddress{kMailLink};

    // `versionText` is read on every show.
    AboutDialog(const std::string& versionText, QWidget* mainWindow);

    // showAbout: centred on the main window, modal.
    void showModal();
    void pictureClicked() { accept(); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const std::string& versionText_;
    QLabel* picture_;
    QLabel* VerLabel;
};

}  // namespace kelvaro::qt
