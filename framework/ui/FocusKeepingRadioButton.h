#pragma once
#include <QRadioButton>

class QKeyEvent;

// A radio button whose arrow keys leave the keyboard focus where choosing the next button put it.
// Qt's arrow keys click the next button of the group and only then give that button the focus,
// which would take the focus back from a field that the chosen button's handler focused: a choice
// that asks for a value puts the focus in its field, so that what the user types next goes there.
class FocusKeepingRadioButton : public QRadioButton {
public:
    FocusKeepingRadioButton(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
