#pragma once
#include <QString>
#include <initializer_list>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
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
// A radio button whose arrow keys leave the focus where the chosen button's handler put it.
QRadioButton* MakeRadioButton(QWidget* parent, const QString& name, const QString& caption);
QGroupBox* MakeGroupBox(QWidget* parent, const QString& name, const QString& caption);
// A progress bar of `height` without text, hidden, that keeps its place in the layout while hidden
// so that nothing moves when a run starts or ends.
QProgressBar* MakeProgressBar(QWidget* parent, const QString& name, int height);
// A row of buttons at the right edge of a window, in the order given (the default button last, as
// the desktop places it).
QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons);

// Gives the keyboard focus to the window's first field that takes typing (a shown, enabled text
// field that is not read-only), in the order of its layouts: a tab widget's current page counts,
// the other pages not. Windows call it once their controls are made and filled, so that what the
// user types at once goes there; otherwise Qt focuses the first control it knows of, which may be
// a button that a space presses. A window without such a field keeps Qt's choice.
void FocusFirstField(QWidget& window);

// The text of a multi-line field exactly as typed, line breaks as LF. The editor keeps line breaks
// as paragraph and line separators, and its plain text would turn no-break spaces into blanks, so
// its raw text is read instead.
QString TypedText(const QPlainTextEdit& editor);

} // namespace Widgets
