#pragma once
// A modal question with a help icon and the buttons "是" and "否", centred on
// its owner.
#include <QString>

class QWidget;

namespace kelvaro::qt {

// True for "是"; closing the box counts as "否".
bool askQuestion(QWidget* owner, const QString& caption, const QString& text);

}  // namespace kelvaro::qt
