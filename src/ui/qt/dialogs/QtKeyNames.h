#pragma once
// The stored key codes (Windows virtual-key codes) under their Qt key names, for the hot-key
// box. Qt keys are the values of Qt::Key.
namespace kelvaro::qt {

// 0 when the key has no entry.
int qtKeyOfVirtualKey(int virtualKey);
// 0 when the Qt key is no key the stored value can hold.
int virtualKeyOfQtKey(int qtKey);

// The key that types `qtKey` together with Shift on a US keyboard ('!' gives '1', '{' gives
// '['); any other key is itself. For when the layout in use cannot be asked.
int unshiftedUsKey(int qtKey);

}  // namespace kelvaro::qt
