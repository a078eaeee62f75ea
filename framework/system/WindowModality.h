#pragma once
class QWidget;

// Makes `window` a dialog that blocks `parent` only, while the program's other windows stay
// usable; it stays above its parent. Call before the window is shown. Throws
// std::invalid_argument when either window is missing.
void MakeWindowModal(QWidget* window, QWidget* parent);
