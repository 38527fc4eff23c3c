/*
 * Builds the status panel: a caption strip on top and kModeBoxCount group boxes at one shared
 * place, of which showModeBox shows at most one. Table items become labels in their mode's box,
 * and those with a label id are kept in labels_ on a flat fill. Both today markers sit hidden in
 * the second box until placed. The constructor ends with showModeBox(0), which leaves every box
 * hidden.
 */
#include "ui/qt/mainwindow/StatusPanel.h"

#include "core/app/MainWindowLayout.h"
#include "ui/qt/mainwindow/Pictures.h"

namespace kelvaro::qt {

namespace {

// The mode boxes' background in kelvaro.qss.
const QColor kBoxBackground(0xe3, 0xf1, 0xdc);

QRect rectOf(Place at) {
    return {at.left, at.top, at.width, at.height};
}

}  // namespace

StatusPanel::StatusPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TaskPanelShow"));
    setAttribute(Qt::WA_StyledBackground);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("TaskPanelCaption"));
    caption_->setTextFormat(Qt::PlainText);
    caption_->setGeometry(0, 0, kStatusPanelPlace.width, kPanelCaptionHeight);
    // Modes count from 1, so mode m lives in boxes_[m - 1].
    for (int mode = 1; mode <= kModeBoxCount; ++mode) {
        auto* box = new QGroupBox(this);
        box->setObjectName(QString::fromLatin1(modeBoxName(mode)));
        // All boxes share one rectangle; only their visibility tells them apart.
        box->setGeometry(rectOf(kModeBoxPlace));
        boxes_[mode - 1] = box;
    }
    for (const PanelItem& item : StatusPanelItems()) addItem(item);
    addTodayMarkers();
    showModeBox(0);
}

void StatusPanel::setCaption(const QString& caption) {
    caption_->setText(caption);
    setAccessibleName(caption);
}

void StatusPanel::showModeBox(int mode) {
    // An out-of-range mode changes nothing; 0 hides every box, and mode 2 shows only boxes_[1].
    if (mode < 0 || mode > kModeBoxCount) return;
    for (int i = 0; i < kModeBoxCount; ++i) boxes_[i]->setVisible(i + 1 == mode);
}

QLabel* StatusPanel::marker(TodayMarker name) const {
    return name == TodayMarker::TodayOn ? todayOn_ : todayOff_;
}

void StatusPanel::addItem(const PanelItem& item) {
    // The item's mode picks the box it lives in: mode 1 goes into boxes_[0].
    auto* label = new QLabel(QString::fromUtf8(item.text), boxes_[item.mode - 1]);
    label->setGeometry(rectOf(item.at));
    // Text items keep Qt's automatic format; all other kinds are shown as plain text.
    if (item.kind != PanelItemKind::Text) label->setTextFormat(Qt::PlainText);
    if (item.kind == PanelItemKind::Digits || item.kind == PanelItemKind::Colon ||
        item.kind == PanelItemKind::BigState) {
        // A dynamic property for the style sheet to select on; BigState aligns right, and digits
        // and colons are centred.
        label->setProperty("bigDigits", true);
        label->setAlignment(item.kind == PanelItemKind::BigState ? Qt::AlignRight | Qt::AlignVCenter
                                                                 : Qt::AlignCenter);
    }
    // Items without a label id are fixed text and are not stored.
    if (!item.label) return;
    label->setObjectName(QString::fromLatin1(panelLabelName(*item.label)));
    // The box behind is one flat colour: a label that fills its own rectangle with it
    // spares the box's styled frame a repaint each time the text changes.
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, kBoxBackground);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    // Two items with the same label id would leave only the later one in labels_.
    labels_[*item.label] = label;
}

void StatusPanel::addTodayMarkers() {
    // The markers are children of the second mode box, so they appear only with it and their
    // coordinates are relative to it.
    QWidget* weekly = boxes_[1];
    todayOn_ = new QLabel(weekly);
    todayOn_->setObjectName(QStringLiteral("TodayOn"));
    todayOn_->setPixmap(todayMarker(true));
    todayOff_ = new QLabel(weekly);
    todayOff_->setObjectName(QStringLiteral("TodayOff"));
    todayOff_->setPixmap(todayMarker(false));
    for (QLabel* marker : {todayOn_, todayOff_}) {
        // Both start at kTodayMarkerPlace and hidden, until placeMarker moves one and shows it.
        marker->setGeometry(rectOf(kTodayMarkerPlace));
        marker->hide();
    }
}

}  // namespace kelvaro::qt
