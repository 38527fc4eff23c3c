#pragma once
// The core's rule for Enter and Escape applied to a Qt dialog's buttons.
#include <QDialog>
#include <QPushButton>

#include "core/settings/DialogKeys.h"

namespace kelvaro::qt {

// Qt makes every push button of a dialog an auto-default one, so that a focused page
// button or link would take Enter: only the rule's default button keeps that role.
void applyDefaultButton(QDialog& dialog, SettingsDialog which);
// The button Escape and the close box press (QDialog::reject would only hide the dialog).
QPushButton* cancelButton(const QDialog& dialog, SettingsDialog which);

}  // namespace kelvaro::qt
