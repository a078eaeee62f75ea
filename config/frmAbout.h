#pragma once
#include "app/images/Picture.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The About window: the product picture as backdrop, the product's name, the maker's rights notice
// with a link to the maker's web page, the version of this build and a Close button. A new window
// is made for every showing.
class frmAbout : public QDialog {
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Shows the window modally; returns once it has been closed.
    void ShowModal();

    // The maker's web page, opened by a click on the maker's name.
    static QString MakerAddress();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool StaticText3_MouseDown(int x, int y);
    void btnClose_Action();

    Picture m_Backdrop;
    QLabel* StaticText1;
    QLabel* StaticText2;
    QLabel* StaticText3;
    QLabel* StaticText4;
    QPushButton* btnClose;
    QLabel* StaticText5;
    QLabel* StaticText6;
};
