#pragma once
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Makers of the standard controls that every window uses. Each control gets its specified name as
// its object name, so tests find it with findChild, and windows lay them out with Qt's layouts.
namespace Widgets {

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, bool multiLine = false);
// A push button at least as wide as the desktop's usual dialog buttons.
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption);
QLineEdit* MakeLineEdit(QWidget* parent, const QString& name, const QString& text = QString());
QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QString& caption);

} // namespace Widgets
