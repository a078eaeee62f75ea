#pragma once
#include "mainwindow/ListContextBarButton.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

// A thin strip, 22 pixels high, with small square buttons and an optional centred text. It draws
// itself, tracks presses on its buttons and raises events; what a button does is its owner's.
class ListContextBar : public QWidget {
public:
    static constexpr int kHeight = ListContextBarButton::kBarHeight;

    explicit ListContextBar(QWidget* parent = nullptr);

    // Sets the bar up once: raises Open, then makes the two default buttons unless the Open handler
    // switched HasDefaultButtons off. Showing the bar does it when nobody did before.
    void OpenControl();

    // Where the text's baseline starts on a bar `barWidth` wide, for a text `textWidth` wide and a
    // font of that ascent.
    static QPoint TextPosition(int barWidth, double textWidth, int ascent);

    std::vector<ListContextBarButton> Buttons; // in hit-test and painting order
    // The button of the press in progress (nil otherwise) and its index (kept after the press).
    ListContextBarButton* SelectedButton = nullptr;
    int SelectedButtonIndex = -1;
    bool HasDefaultButtons = true;
    // Drawn centred over the bar; "" draws nothing. Writing it does not repaint.
    QString Text;

    // Events.
    std::function<void()> Open;
    // A press hit a button, which is drawn pressed already. When the handler shows a pop-up menu,
    // which takes the release, the press ends with it.
    std::function<void(ListContextBarButton& button, int index)> ButtonDown;
    // The mouse was released inside the button it pressed.
    std::function<void(ListContextBarButton& button, int index)> ButtonClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Ends the press in progress: the button is drawn up again.
    void EndPress();
    // The fading bands of the background, from x = 1 to the bar's width.
    void FillBackground(QPainter& g) const;

    bool m_Opened = false;
};
