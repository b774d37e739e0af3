#pragma once
// Helpers of the EQ graph tests: one render of a scene and scene mouse events with explicit
// screen positions.

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace quorvel::Gui::Test {

// The scene rectangle rendered once into an ARGB32 image of its size (1 pixel per unit).
inline QImage renderScene(QGraphicsScene &scene, const QRectF &source, const QColor &fill = Qt::transparent)
{
    QImage image(source.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    QPainter painter(&image);
    scene.render(&painter, QRectF(QPointF(0, 0), source.size()), source);
    painter.end();
    return image;
}

// A scene mouse event sent to the scene; the screen position is the scene position plus offset
// unless given.
inline void sendMouse(QGraphicsScene &scene, QEvent::Type type, const QPointF &scenePos,
                      const QPoint &screenPos, Qt::MouseButtons buttons = Qt::LeftButton)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(scenePos);
    event.setScreenPos(screenPos);
    event.setLastScenePos(scenePos);
    event.setLastScreenPos(screenPos);
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : buttons);
    event.setAccepted(false);
    QCoreApplication::sendEvent(&scene, &event);
}

// Press at from, moves along the way (scene and screen move together), release at the end.
inline void drag(QGraphicsScene &scene, const QPointF &from, const QList<QPointF> &way)
{
    sendMouse(scene, QEvent::GraphicsSceneMousePress, from, from.toPoint());
    for (const QPointF &p : way)
        sendMouse(scene, QEvent::GraphicsSceneMouseMove, p, p.toPoint());
    const QPointF end = way.isEmpty() ? from : way.last();
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, end, end.toPoint());
}

} // namespace quorvel::Gui::Test
