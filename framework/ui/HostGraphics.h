#pragma once
#include "framework/plugin/ObjectRef.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <memory>

// The host's "Graphics": drawing state over an image shared with its owner (a picture or a control's
// screen buffer). A drawing at (x, y) lands on pixel (x - origin.x, y - origin.y). Theme drawing in
// window coordinates on the graphics as current port lands on pixel (x, y) - windowOrigin.
class HostGraphics : public HostObject {
public:
    HostGraphics(const HostClass& cls, std::shared_ptr<QImage> target);
    ~HostGraphics() override;
    static HostGraphics* From(PluginObject object);
    // A new graphics (one reference) on the image, from the current runtime's "Graphics" class.
    static ObjectRef New(std::shared_ptr<QImage> target);

    QImage& Target() { return *m_Target; }
    QPoint origin;
    QPoint windowOrigin; // the window position of pixel (0, 0): a control's top-left, 0 for pictures
    QColor foreColor = Qt::black;
    QString fontName;
    int textSize = 0; // 0: the default size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool oldRenderer = false;

    QFont Font() const;

private:
    std::shared_ptr<QImage> m_Target;
};

// The host's "Picture": an image with one graphics of its own (made on first request).
class HostPicture : public HostObject {
public:
    HostPicture(const HostClass& cls, QImage image);
    static HostPicture* From(PluginObject object);
    // A new picture (one reference) holding a copy of the image.
    static ObjectRef New(const QImage& image);

    const QImage& Image() const { return *m_Image; }
    // The picture's graphics; the reference stays with the picture.
    PluginObject Graphics();

private:
    std::shared_ptr<QImage> m_Image;
    ObjectRef m_Graphics;
};

// The host's colour of a theme brush as 16-bit components (false for an unknown brush).
bool ThemeBrushColor(int brush, QColor& color);
