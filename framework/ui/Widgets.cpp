#include "Widgets.h"

#include "FocusKeepingRadioButton.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextDocument>

namespace Widgets {

namespace {
// The narrowest push button, so that short captions such as "OK" do not make tiny buttons.
constexpr int MinimumButtonWidth = 90;

// A control the user types into: a one-line or multi-line text field that is not read-only.
bool TakesTyping(const QWidget& control)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(&control))
        return !line->isReadOnly();
    if (const auto* area = qobject_cast<const QPlainTextEdit*>(&control))
        return !area->isReadOnly();
    return false;
}

QWidget* FirstFieldIn(const QWidget& window, const QLayout& layout);

// The first field that takes typing in `control`: the control itself, else the first in its layout
// or in its current tab page; none in a hidden or disabled control.
QWidget* FirstFieldOf(const QWidget& window, QWidget& control)
{
    if (!control.isVisibleTo(&window) || !control.isEnabled())
        return nullptr;
    if (TakesTyping(control))
        return &control;
    if (auto* tabs = qobject_cast<QTabWidget*>(&control))
        return tabs->currentWidget() ? FirstFieldOf(window, *tabs->currentWidget()) : nullptr;
    return control.layout() ? FirstFieldIn(window, *control.layout()) : nullptr;
}

// The first field that takes typing among a layout's items, in the order they were laid out.
QWidget* FirstFieldIn(const QWidget& window, const QLayout& layout)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        QWidget* field = nullptr;
        if (item->widget())
            field = FirstFieldOf(window, *item->widget());
        else if (item->layout())
            field = FirstFieldIn(window, *item->layout());
        if (field)
            return field;
    }
    return nullptr;
}
} // namespace

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, bool multiLine)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(multiLine);
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setMinimumWidth(MinimumButtonWidth);
    return button;
}

QLineEdit* MakeLineEdit(QWidget* parent, const QString& name, const QString& text)
{
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(name);
    return field;
}

QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QRadioButton* MakeRadioButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new FocusKeepingRadioButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QGroupBox* MakeGroupBox(QWidget* parent, const QString& name, const QString& caption)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QProgressBar* MakeProgressBar(QWidget* parent, const QString& name, int height)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setRange(0, 1);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setFixedHeight(height);
    QSizePolicy keepPlace = bar->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    bar->setSizePolicy(keepPlace);
    bar->hide();
    return bar;
}

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QWidget* button : buttons)
        row->addWidget(button);
    return row;
}

void FocusFirstField(QWidget& window)
{
    if (QWidget* field = window.layout() ? FirstFieldIn(window, *window.layout()) : nullptr)
        field->setFocus(Qt::OtherFocusReason);
}

QString TypedText(const QPlainTextEdit& editor)
{
    QString text = editor.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

} // namespace Widgets
