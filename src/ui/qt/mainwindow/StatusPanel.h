#pragma once
// The status panel TaskPanelShow: a caption and four mode boxes on top of each other, at
// most one visible. The engine writes into its labels through the main window.
#include <QGroupBox>
#include <QLabel>
#include <QWidget>
#include <array>
#include <map>

#include "core/app/StatusPanelLayout.h"
#include "core/shared/MainView.h"

namespace kelvaro::qt {

class StatusPanel : public QWidget {
    Q_OBJECT
public:
    explicit StatusPanel(QWidget* parent);

    void setCaption(const QString& caption);
    QString caption() const { return caption_->text(); }
    void showModeBox(int mode);
    QGroupBox* modeBox(int mode) const { return boxes_.at(mode - 1); }
    QLabel* label(PanelLabel name) const { return labels_.at(name); }
    QLabel* marker(TodayMarker name) const;

private:
    void addItem(const PanelItem& item);
    void addTodayMarkers();

    QLabel* caption_;
    std::array<QGroupBox*, kModeBoxCount> boxes_{};
    std::map<PanelLabel, QLabel*> labels_;
    QLabel* todayOn_ = nullptr;
    QLabel* todayOff_ = nullptr;
};

}  // namespace kelvaro::qt
