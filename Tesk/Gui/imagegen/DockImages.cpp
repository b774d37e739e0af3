// The remote-view docks' icons: the palette's item types and the tools' editing commands,
// 16 x 14, drawn from lines and rectangles in one colour.
#include "AppImages.h"

#include <QPainter>
#include <QPainterPath>

namespace P7742::GUI::ImageGen {

namespace {

using quorvel::Gui::ImageGen::ImageRow;

constexpr QRgb kDockNight = 0xffd2d2d7u;
constexpr QRgb kDockDay = 0xff3c3c42u;

void dockPen(QPainter &p, const QColor &c, qreal width = 1.2)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

void dockChannel(QPainter &p, const QSize &s, const QColor &c)
{
    dockPen(p, c);
    p.drawRect(QRectF(4.5, 1.5, s.width() - 9, s.height() - 3));
    p.fillRect(QRectF(6, 9, s.width() - 12, 2), c);
}

void dockFader(QPainter &p, const QSize &s, const QColor &c)
{
    dockPen(p, c);
    p.drawLine(QPointF(s.width() / 2.0, 1.5), QPointF(s.width() / 2.0, s.height() - 1.5));
    p.fillRect(QRectF(s.width() / 2.0 - 3.5, 5, 7, 3), c);
}

void dockMeter(QPainter &p, const QSize &s, const QColor &c)
{
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRectF(3 + i * 3, s.height() - 2 - (i + 1) * 2.5, 2, (i + 1) * 2.5), c);
}

void dockSwitch(QPainter &p, const QSize &s, const QColor &c)
{
    dockPen(p, c);
    p.drawRoundedRect(QRectF(1.5, 3.5, s.width() - 3, s.height() - 7), 3, 3);
    p.setBrush(c);
    p.drawEllipse(QRectF(s.width() - 8, 4.5, 5, 5));
}

void dockDisc(QPainter &p, const QSize &s, const QColor &c)
{
    dockPen(p, c);
    p.drawEllipse(QRectF(s.width() / 2.0 - 5, s.height() / 2.0 - 5, 10, 10));
    p.setBrush(c);
    p.drawEllipse(QRectF(s.width() / 2.0 - 2.5, s.height() / 2.0 - 2.5, 5, 5));
}

void dockFrame(QPainter &p, const QSize &s, const QColor &c)
{
    dockPen(p, c);
    p.drawRect(QRectF(1.5, 1.5, s.width() - 3, s.height() - 3));
}

void dockTextRows(QPainter &p, const QSize &s, const QColor &c)
{
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRectF(2, 2.5 + i * 4, s.width() - 4 - (i % 2) * 4, 1.6), c);
}

void dockLine(QPainter &p, const QSize &s, const QColor &c)
{
    dockPen(p, c, 1.6);
    p.drawLine(QPointF(2, s.height() - 2), QPointF(s.width() - 2, 2));
}

void dockCurve(QPainter &p, const QSize &s, const QColor &c)
{
    dockPen(p, c);
    QPainterPath path(QPointF(1.5, s.height() / 2.0));
    path.cubicTo(QPointF(5, 1), QPointF(10, s.height() - 1), QPointF(s.width() - 1.5, s.height() / 2.0));
    p.drawPath(path);
}

// Bars along one edge: left (0), centre (1) or right (2), horizontal or vertical.
void dockAlign(QPainter &p, const QSize &s, const QColor &c, int edge, bool vertical)
{
    const qreal w = s.width(), h = s.height();
    const qreal lengths[2] = { vertical ? h * 0.45 : w * 0.5, vertical ? h * 0.7 : w * 0.75 };
    for (int i = 0; i < 2; ++i) {
        const qreal len = lengths[i];
        const qreal start = edge == 0 ? 2 : edge == 1 ? ((vertical ? h : w) - len) / 2 : (vertical ? h : w) - 2 - len;
        if (vertical)
            p.fillRect(QRectF(3 + i * 6, start, 3, len), c);
        else
            p.fillRect(QRectF(start, 2.5 + i * 5, len, 3), c);
    }
}

void dockAlignLeft(QPainter &p, const QSize &s, const QColor &c) { dockAlign(p, s, c, 0, false); }
void dockAlignHCenter(QPainter &p, const QSize &s, const QColor &c) { dockAlign(p, s, c, 1, false); }
void dockAlignRight(QPainter &p, const QSize &s, const QColor &c) { dockAlign(p, s, c, 2, false); }
void dockAlignTop(QPainter &p, const QSize &s, const QColor &c) { dockAlign(p, s, c, 0, true); }
void dockAlignVCenter(QPainter &p, const QSize &s, const QColor &c) { dockAlign(p, s, c, 1, true); }
void dockAlignBottom(QPainter &p, const QSize &s, const QColor &c) { dockAlign(p, s, c, 2, true); }

// A curved arrow turning left (undo) or right (redo).
void dockTurn(QPainter &p, const QSize &s, const QColor &c, bool right)
{
    dockPen(p, c, 1.4);
    const qreal w = s.width(), h = s.height();
    const qreal x0 = right ? 3 : w - 3, x1 = right ? w - 3 : 3;
    QPainterPath path(QPointF(x0, h - 3));
    path.cubicTo(QPointF(x0, 3), QPointF(x1, 3), QPointF(x1, h / 2));
    p.drawPath(path);
    p.drawLine(QPointF(x1, h / 2), QPointF(x1 + (right ? -2.5 : 2.5), h / 2 - 2.5));
    p.drawLine(QPointF(x1, h / 2), QPointF(x1 + (right ? 2.5 : -2.5), h / 2 - 2.5));
}

void dockUndo(QPainter &p, const QSize &s, const QColor &c) { dockTurn(p, s, c, false); }
void dockRedo(QPainter &p, const QSize &s, const QColor &c) { dockTurn(p, s, c, true); }

void dockCopy(QPainter &p, const QSize &s, const QColor &c)
{
    dockPen(p, c);
    p.drawRect(QRectF(2.5, 1.5, 7, 8));
    p.drawRect(QRectF(s.width() - 9.5, s.height() - 9.5, 7, 8));
}

void dockCut(QPainter &p, const QSize &s, const QColor &c)
{
    dockPen(p, c);
    p.drawLine(QPointF(4, 1.5), QPointF(s.width() - 5, s.height() - 5));
    p.drawLine(QPointF(s.width() - 4, 1.5), QPointF(5, s.height() - 5));
    p.drawEllipse(QRectF(2, s.height() - 5, 3.5, 3.5));
    p.drawEllipse(QRectF(s.width() - 5.5, s.height() - 5, 3.5, 3.5));
}

void dockPaste(QPainter &p, const QSize &s, const QColor &c)
{
    dockPen(p, c);
    p.drawRect(QRectF(3.5, 2.5, s.width() - 7, s.height() - 4));
    p.fillRect(QRectF(6, 1, s.width() - 12, 3), c);
}

void dockCross(QPainter &p, const QSize &s, const QColor &c)
{
    dockPen(p, c, 1.6);
    p.drawLine(QPointF(4, 3), QPointF(s.width() - 4, s.height() - 3));
    p.drawLine(QPointF(s.width() - 4, 3), QPointF(4, s.height() - 3));
}

void dockJoin(QPainter &p, const QSize &s, const QColor &c)
{
    dockPen(p, c);
    p.drawRect(QRectF(1.5, 3.5, 6, 7));
    p.drawRect(QRectF(s.width() - 7.5, 3.5, 6, 7));
    p.drawLine(QPointF(7.5, 7), QPointF(s.width() - 7.5, 7));
}

void dockSameSize(QPainter &p, const QSize &s, const QColor &c)
{
    dockPen(p, c);
    p.drawRect(QRectF(1.5, 3.5, 5, 7));
    p.drawRect(QRectF(s.width() - 6.5, 3.5, 5, 7));
}

void dockSpaceH(QPainter &p, const QSize &s, const QColor &c)
{
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRectF(1.5 + i * 5.5, 2, 2, s.height() - 4), c);
}

void dockSpaceV(QPainter &p, const QSize &s, const QColor &c)
{
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRectF(2, 1.5 + i * 4.5, s.width() - 4, 2), c);
}

// A ring with a plus: the channels tab's "Add to view".
void dockCircleAdd(QPainter &p, const QSize &s, const QColor &c)
{
    dockPen(p, c);
    p.drawEllipse(QRectF(1.5, 1.5, s.width() - 3, s.height() - 3));
    p.drawLine(QPointF(s.width() / 2.0, 4.5), QPointF(s.width() / 2.0, s.height() - 4.5));
    p.drawLine(QPointF(4.5, s.height() / 2.0), QPointF(s.width() - 4.5, s.height() / 2.0));
}

#define DOCK_ROW(folder, file, draw) { "images/RemoteView/" folder "/" file, { 16, 14 }, draw, kDockNight, kDockDay }

const ImageRow dockRows[] = {
    DOCK_ROW("ControlsWidget", "controlDeviceChannel_16x14.png", dockChannel),
    DOCK_ROW("ControlsWidget", "controlFader_16x14.png", dockFader),
    DOCK_ROW("ControlsWidget", "controlDigital_16x14.png", dockTextRows),
    DOCK_ROW("ControlsWidget", "controlMeter_16x14.png", dockMeter),
    DOCK_ROW("ControlsWidget", "controlSwitch_16x14.png", dockSwitch),
    DOCK_ROW("ControlsWidget", "controlSwitchRadio_16x14.png", dockDisc),
    DOCK_ROW("ControlsWidget", "controlList_16x14.png", dockTextRows),
    DOCK_ROW("ControlsWidget", "controlEQ_16x14.png", dockCurve),
    DOCK_ROW("ControlsWidget", "controlLED_16x14.png", dockDisc),
    DOCK_ROW("ControlsWidget", "controlDisplay_16x14.png", dockFrame),
    DOCK_ROW("ControlsWidget", "controlLine_16x14.png", dockLine),
    DOCK_ROW("ControlsWidget", "controlFrame_16x14.png", dockFrame),
    DOCK_ROW("ControlsWidget", "controlPicture_16x14.png", dockCurve),
    DOCK_ROW("ControlsWidget", "controlCompanyLogo_16x14.png", dockDisc),
    DOCK_ROW("ControlsWidget", "controlText_16x14.png", dockTextRows),
    DOCK_ROW("ItemManageWidget", "itemSizeSame_16x14.png", dockSameSize),
    DOCK_ROW("ItemManageWidget", "itemSpaceVertical_16x14.png", dockSpaceV),
    DOCK_ROW("ItemManageWidget", "itemSpaceHorizontal_16x14.png", dockSpaceH),
    DOCK_ROW("ItemManageWidget", "itemAlignLeft_16x14.png", dockAlignLeft),
    DOCK_ROW("ItemManageWidget", "itemAlignHCenter_16x14.png", dockAlignHCenter),
    DOCK_ROW("ItemManageWidget", "itemAlignRight_16x14.png", dockAlignRight),
    DOCK_ROW("ItemManageWidget", "itemAlignTop_16x14.png", dockAlignTop),
    DOCK_ROW("ItemManageWidget", "itemAlignVCenter_16x14.png", dockAlignVCenter),
    DOCK_ROW("ItemManageWidget", "itemAlignBottom_16x14.png", dockAlignBottom),
    DOCK_ROW("ItemManageWidget", "itemCopy_16x14.png", dockCopy),
    DOCK_ROW("ItemManageWidget", "itemCut_16x14.png", dockCut),
    DOCK_ROW("ItemManageWidget", "itemPaste_16x14.png", dockPaste),
    DOCK_ROW("ItemManageWidget", "itemJoin_16x14.png", dockJoin),
    DOCK_ROW("ItemManageWidget", "itemDelete_16x14.png", dockCross),
    DOCK_ROW("ItemManageWidget", "itemRedo_16x14.png", dockRedo),
    DOCK_ROW("ItemManageWidget", "itemUndo_16x14.png", dockUndo),
    { "images/ic_circle_add.png", { 16, 16 }, dockCircleAdd, kDockNight, kDockDay },
    { "images/RemoteView/TemplatesWidget/remoteViewTemplateAddFolder_16x16.png", { 16, 16 }, dockFrame, kDockNight,
      kDockDay },
    { "images/RemoteView/TemplatesWidget/remoteViewTemplateDelete_16x16.png", { 16, 16 }, dockCross, kDockNight,
      kDockDay },
    { "images/RemoteView/TemplatesWidget/remoteViewTemplateOpen_16x16.png", { 16, 16 }, dockPaste, kDockNight,
      kDockDay },
    { "images/RemoteView/TemplatesWidget/remoteViewTemplateSaveAs_16x16.png", { 16, 16 }, dockCopy, kDockNight,
      kDockDay },
};

#undef DOCK_ROW

} // namespace

ImageTable dockImages()
{
    return { dockRows, int(sizeof(dockRows) / sizeof(dockRows[0])) };
}

} // namespace P7742::GUI::ImageGen
