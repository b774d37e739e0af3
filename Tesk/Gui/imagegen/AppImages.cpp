// The application's images, drawn from simple shapes (no font involved), one colour each.
#include "AppImages.h"

#include <QPainter>
#include <QPainterPath>

#include <initializer_list>

namespace P7742::GUI::ImageGen {

namespace {

using quorvel::Gui::ImageGen::ImageRow;

constexpr QRgb rgb(int r, int g, int b)
{
    return 0xff000000u | (r << 16) | (g << 8) | b;
}

constexpr QRgb kNight = rgb(210, 210, 215);
constexpr QRgb kDay = rgb(60, 60, 66);

void smooth(QPainter &p, const QColor &c, qreal width = 1.5)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

// A filled triangle pointing left (dir -1) or right (1), centred in the size.
void chevron(QPainter &p, const QSize &s, const QColor &c, int dir)
{
    smooth(p, c, 2);
    const qreal w = s.width(), h = s.height();
    const qreal x0 = dir > 0 ? w * 0.35 : w * 0.65, x1 = dir > 0 ? w * 0.65 : w * 0.35;
    p.drawPolyline(QPolygonF({ QPointF(x0, h * 0.2), QPointF(x1, h * 0.5), QPointF(x0, h * 0.8) }));
}

void navigateLeft(QPainter &p, const QSize &s, const QColor &c) { chevron(p, s, c, -1); }
void navigateRight(QPainter &p, const QSize &s, const QColor &c) { chevron(p, s, c, 1); }

// A filled triangle pointing right: the play button of the noise generator.
void play(QPainter &p, const QSize &s, const QColor &c)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const qreal w = s.width(), h = s.height();
    p.drawPolygon(QPolygonF({ QPointF(w * 0.3, h * 0.2), QPointF(w * 0.8, h * 0.5), QPointF(w * 0.3, h * 0.8) }));
}

void home(QPainter &p, const QSize &s, const QColor &c)
{
    smooth(p, c);
    const qreal w = s.width(), h = s.height();
    p.drawPolyline(QPolygonF({ QPointF(1.5, h * 0.5), QPointF(w / 2, 1.5), QPointF(w - 1.5, h * 0.5) }));
    p.drawRect(QRectF(w * 0.25, h * 0.5, w * 0.5, h * 0.45));
}

void hamburger(QPainter &p, const QSize &s, const QColor &c)
{
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRectF(2, 3 + i * 4.5, s.width() - 4, 2), c);
}

void help(QPainter &p, const QSize &s, const QColor &c)
{
    smooth(p, c);
    p.drawEllipse(QRectF(1, 1, s.width() - 2, s.height() - 2));
    p.drawArc(QRectF(5, 3.5, 6, 5), 0, 180 * 16);
    p.drawLine(QPointF(11, 6), QPointF(8, 9));
    p.fillRect(QRectF(7.2, 11, 1.6, 1.6), c);
}

void gear(QPainter &p, const QSize &s, const QColor &c)
{
    smooth(p, c, 2.5);
    const QPointF centre(s.width() / 2.0, s.height() / 2.0);
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(centre);
        p.rotate(i * 45);
        p.drawLine(QPointF(0, -4), QPointF(0, -6.5));
        p.restore();
    }
    p.setPen(QPen(c, 1.5));
    p.drawEllipse(centre, 3.5, 3.5);
}

void globe(QPainter &p, const QSize &s, const QColor &c)
{
    smooth(p, c, 1.2);
    const QRectF r(1, 1, s.width() - 2, s.height() - 2);
    p.drawEllipse(r);
    p.drawEllipse(QRectF(r.center().x() - 3, r.top(), 6, r.height()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
}

void monitor(QPainter &p, const QSize &s, const QColor &c)
{
    smooth(p, c);
    p.drawRect(QRectF(1.5, 2.5, s.width() - 3, s.height() * 0.6));
    p.drawLine(QPointF(s.width() / 2.0, s.height() * 0.72), QPointF(s.width() / 2.0, s.height() - 2));
    p.drawLine(QPointF(4, s.height() - 1.5), QPointF(s.width() - 4, s.height() - 1.5));
}

void amplifier(QPainter &p, const QSize &s, const QColor &c)
{
    smooth(p, c);
    p.drawRect(QRectF(1.5, 4.5, s.width() - 3, s.height() - 9));
    p.fillRect(QRectF(4, 7, 2, 2), c);
    p.fillRect(QRectF(8, 7, 5, 2), c);
}

void info(QPainter &p, const QSize &s, const QColor &c)
{
    smooth(p, c);
    p.drawEllipse(QRectF(1, 1, s.width() - 2, s.height() - 2));
    p.fillRect(QRectF(7.2, 4, 1.6, 1.6), c);
    p.fillRect(QRectF(7.2, 7, 1.6, 5), c);
}

// A sheet with a corner folded; mark draws what sets the variants apart.
void sheet(QPainter &p, const QSize &s, const QColor &c, int mark)
{
    smooth(p, c);
    const qreal w = s.width(), h = s.height();
    p.drawPolygon(QPolygonF({ QPointF(4, 2), QPointF(w - 9, 2), QPointF(w - 4, 7), QPointF(w - 4, h - 2), QPointF(4, h - 2) }));
    switch (mark) {
    case 0: // new: a plus
        p.drawLine(QPointF(w / 2, h * 0.4), QPointF(w / 2, h * 0.8));
        p.drawLine(QPointF(w * 0.32, h * 0.6), QPointF(w * 0.68, h * 0.6));
        break;
    case 1: // open: an arrow up
        p.drawLine(QPointF(w / 2, h * 0.4), QPointF(w / 2, h * 0.8));
        p.drawPolyline(QPolygonF({ QPointF(w * 0.36, h * 0.54), QPointF(w / 2, h * 0.4), QPointF(w * 0.64, h * 0.54) }));
        break;
    case 2: // save: an arrow down
        p.drawLine(QPointF(w / 2, h * 0.4), QPointF(w / 2, h * 0.8));
        p.drawPolyline(QPolygonF({ QPointF(w * 0.36, h * 0.66), QPointF(w / 2, h * 0.8), QPointF(w * 0.64, h * 0.66) }));
        break;
    case 3: // save as: an arrow down beside a line
        p.drawLine(QPointF(w * 0.42, h * 0.4), QPointF(w * 0.42, h * 0.8));
        p.drawLine(QPointF(w * 0.62, h * 0.45), QPointF(w * 0.62, h * 0.8));
        break;
    default: // settings: three lines
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(w * 0.32, h * (0.45 + i * 0.13)), QPointF(w * 0.68, h * (0.45 + i * 0.13)));
        break;
    }
}

void projectNew(QPainter &p, const QSize &s, const QColor &c) { sheet(p, s, c, 0); }
void projectOpen(QPainter &p, const QSize &s, const QColor &c) { sheet(p, s, c, 1); }
void projectSave(QPainter &p, const QSize &s, const QColor &c) { sheet(p, s, c, 2); }
void projectSaveAs(QPainter &p, const QSize &s, const QColor &c) { sheet(p, s, c, 3); }
void projectSettings(QPainter &p, const QSize &s, const QColor &c) { sheet(p, s, c, 4); }

// The application's mark: a rounded square with two bars.
void application(QPainter &p, const QSize &s, const QColor &c)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 110, 200));
    p.drawRoundedRect(QRectF(1, 1, s.width() - 2, s.height() - 2), s.width() / 6.0, s.width() / 6.0);
    p.setBrush(c);
    p.drawRect(QRectF(s.width() * 0.28, s.height() * 0.22, s.width() * 0.14, s.height() * 0.56));
    p.drawRect(QRectF(s.width() * 0.58, s.height() * 0.36, s.width() * 0.14, s.height() * 0.42));
}

void previewDefault(QPainter &p, const QSize &s, const QColor &c)
{
    p.fillRect(QRect(QPoint(0, 0), s), QColor(c.red(), c.green(), c.blue(), 60));
    smooth(p, c, 1);
    p.drawRect(QRectF(0.5, 0.5, s.width() - 1, s.height() - 1));
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRectF(14 + i * 26, 14, 12, s.height() - 28), c);
}

void addToNavigationBar(QPainter &p, const QSize &s, const QColor &c)
{
    smooth(p, c, 2);
    p.drawLine(QPointF(s.width() / 2.0, 2), QPointF(s.width() / 2.0, s.height() - 2));
    p.drawLine(QPointF(2, s.height() / 2.0), QPointF(s.width() - 2, s.height() / 2.0));
}

void close(QPainter &p, const QSize &s, const QColor &c)
{
    smooth(p, c, 2);
    p.drawLine(QPointF(3, 3), QPointF(s.width() - 3, s.height() - 3));
    p.drawLine(QPointF(s.width() - 3, 3), QPointF(3, s.height() - 3));
}

void bin(QPainter &p, const QSize &s, const QColor &c)
{
    smooth(p, c, 1.2);
    p.drawLine(QPointF(1.5, 3), QPointF(s.width() - 1.5, 3));
    p.drawRect(QRectF(5, 1, s.width() - 10, 2));
    p.drawPolygon(QPolygonF({ QPointF(3, 4), QPointF(s.width() - 3, 4), QPointF(s.width() - 4, s.height() - 1),
                              QPointF(4, s.height() - 1) }));
}

// A padlock, shut or open.
void padlock(QPainter &p, const QSize &s, const QColor &c, bool shut)
{
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = s.width(), h = s.height();
    p.setPen(QPen(c, qMax<qreal>(1, w / 8)));
    p.setBrush(Qt::NoBrush);
    const QRectF shackle(w * 0.28, h * 0.06, w * 0.44, h * 0.6);
    if (shut)
        p.drawArc(shackle, 0, 180 * 16);
    else
        p.drawArc(shackle.translated(w * 0.2, -h * 0.04), 0, 180 * 16);
    p.fillRect(QRectF(w * 0.15, h * 0.42, w * 0.7, h * 0.55), c);
}

void locked(QPainter &p, const QSize &s, const QColor &c) { padlock(p, s, c, true); }
void unlocked(QPainter &p, const QSize &s, const QColor &c) { padlock(p, s, c, false); }

void user(QPainter &p, const QSize &s, const QColor &c)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QRectF(s.width() * 0.3, 0, s.width() * 0.4, s.height() * 0.45));
    p.drawChord(QRectF(0.5, s.height() * 0.5, s.width() - 1, s.height()), 0, 180 * 16);
}

void projectName(QPainter &p, const QSize &s, const QColor &c)
{
    p.fillRect(QRectF(0.5, 1, s.width() - 1, s.height() - 2), c);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillRect(QRectF(2, 3, s.width() - 4, 1), Qt::transparent);
}

void logo(QPainter &p, const QSize &s, const QColor &c)
{
    smooth(p, c, 1.6);
    p.drawEllipse(QRectF(1.5, 1.5, s.width() - 3, s.height() - 3));
    p.drawLine(QPointF(s.width() * 0.6, s.height() * 0.6), QPointF(s.width() - 1, s.height() - 1));
}

void foldingOpen(QPainter &p, const QSize &s, const QColor &c)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({ QPointF(1, 3), QPointF(s.width() - 1, 3), QPointF(s.width() / 2.0, s.height() - 2) }));
}

void foldingClosed(QPainter &p, const QSize &s, const QColor &c)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF({ QPointF(3, 1), QPointF(3, s.height() - 1), QPointF(s.width() - 2, s.height() / 2.0) }));
}

// A ring with strokes inside, each given in fractions of the image's width and height.
void ringWith(QPainter &p, const QSize &s, const QColor &c, qreal penWidth, std::initializer_list<QLineF> strokes)
{
    smooth(p, c, penWidth);
    const qreal w = s.width(), h = s.height();
    p.drawEllipse(QRectF(1, 1, w - 2, h - 2));
    for (const QLineF &stroke : strokes)
        p.drawLine(QPointF(w * stroke.x1(), h * stroke.y1()), QPointF(w * stroke.x2(), h * stroke.y2()));
}

// The ring buttons: add (plus), delete (minus), Close all (cross), add to project (arrow up),
// back to the amplifier list (arrow left), "Edit amps" (a pencil stroke).
void circleAdd(QPainter &p, const QSize &s, const QColor &c)
{
    ringWith(p, s, c, 1.4, { { 0.3, 0.5, 0.7, 0.5 }, { 0.5, 0.3, 0.5, 0.7 } });
}
void circleDelete(QPainter &p, const QSize &s, const QColor &c) { ringWith(p, s, c, 1.4, { { 0.3, 0.5, 0.7, 0.5 } }); }
void circleClose(QPainter &p, const QSize &s, const QColor &c)
{
    ringWith(p, s, c, 1.3, { { 0.34, 0.34, 0.66, 0.66 }, { 0.66, 0.34, 0.34, 0.66 } });
}
void circleUp(QPainter &p, const QSize &s, const QColor &c)
{
    ringWith(p, s, c, 1.4, { { 0.5, 0.3, 0.5, 0.72 }, { 0.32, 0.48, 0.5, 0.3 }, { 0.5, 0.3, 0.68, 0.48 } });
}
void circleLeft(QPainter &p, const QSize &s, const QColor &c)
{
    ringWith(p, s, c, 1.4, { { 0.3, 0.5, 0.72, 0.5 }, { 0.48, 0.32, 0.3, 0.5 }, { 0.3, 0.5, 0.48, 0.68 } });
}
void circleEdit(QPainter &p, const QSize &s, const QColor &c)
{
    ringWith(p, s, c, 1.4, { { 0.32, 0.68, 0.66, 0.34 }, { 0.3, 0.72, 0.38, 0.72 } });
}

// The interface list's connect button while the interface is marked for opening: a check mark.
void checkMark(QPainter &p, const QSize &s, const QColor &c)
{
    smooth(p, c, 2.0);
    const qreal w = s.width(), h = s.height();
    p.drawPolyline(QPolygonF({ QPointF(w * 0.2, h * 0.55), QPointF(w * 0.42, h * 0.76), QPointF(w * 0.8, h * 0.28) }));
}

// The recent-project tile's lines: a calendar sheet (project date) and a clock (modified).
void calendar(QPainter &p, const QSize &s, const QColor &c)
{
    smooth(p, c, 1.1);
    p.drawRect(QRectF(1.5, 2.5, s.width() - 3, s.height() - 4));
    p.fillRect(QRectF(1.5, 2.5, s.width() - 3, 2.5), c);
}

void clock(QPainter &p, const QSize &s, const QColor &c)
{
    smooth(p, c, 1.1);
    const qreal w = s.width(), h = s.height();
    p.drawEllipse(QRectF(1, 1, w - 2, h - 2));
    p.drawPolyline(QPolygonF({ QPointF(w / 2, h * 0.25), QPointF(w / 2, h / 2), QPointF(w * 0.72, h / 2) }));
}

// A group-tree channel node: a small amplifier front with one output.
void treeChannel(QPainter &p, const QSize &s, const QColor &c)
{
    smooth(p, c, 1.2);
    p.drawRect(QRectF(1.5, 4.5, s.width() - 3, s.height() - 9));
    p.drawEllipse(QRectF(s.width() - 7, 6, 3, 3));
}

// Expand all (open: three rows below a head) and collapse all (closed: one bar).
void groupOpen(QPainter &p, const QSize &s, const QColor &c)
{
    p.fillRect(QRectF(1, 1, s.width() - 2, 2), c);
    for (int i = 0; i < 2; ++i)
        p.fillRect(QRectF(4, 5 + i * 3.5, s.width() - 5, 1.5), c);
}

void groupClosed(QPainter &p, const QSize &s, const QColor &c)
{
    p.fillRect(QRectF(1, 1, s.width() - 2, 2), c);
    p.fillRect(QRectF(1, s.height() / 2.0, s.width() - 2, 2), c);
}

// One filled disc of the row's colour: the controller's status icons tell each other apart
// by colour.
void statusDisc(QPainter &p, const QSize &s, const QColor &c)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QRectF(1, 1, s.width() - 2, s.height() - 2));
}

// A pencil from lower left to upper right: the edit button of a remote view's header.
void pencil(QPainter &p, const QSize &s, const QColor &c)
{
    smooth(p, c);
    const qreal w = s.width(), h = s.height();
    p.drawPolygon(QPolygonF({ QPointF(2.5, h - 2.5), QPointF(3.5, h - 6), QPointF(w - 5.5, 3.5),
                              QPointF(w - 2.5, 6.5), QPointF(6, h - 3.5) }));
    p.drawLine(QPointF(w - 7.5, 5.5), QPointF(w - 4.5, 8.5));
}

const ImageRow applicationRows[] = {
    { "images/Application/Tesk_32x32.png", { 32, 32 }, application, rgb(235, 235, 240), rgb(250, 250, 250) },
    { "images/Toolbar/homeView_16x16.png", { 16, 16 }, home, kNight, kDay },
    { "images/Toolbar/hamburger_16x16.png", { 16, 16 }, hamburger, kNight, kDay },
    { "images/Toolbar/help_16x16.png", { 16, 16 }, help, kNight, kDay },
    { "images/Toolbar/preferences_16x16.png", { 16, 16 }, gear, kNight, kDay },
    { "images/Toolbar/webSearch_16x16.png", { 16, 16 }, globe, kNight, kDay },
    { "images/Toolbar/systemInfo_16x16.png", { 16, 16 }, monitor, kNight, kDay },
    { "images/Toolbar/supportedAmplifier_16x16.png", { 16, 16 }, amplifier, kNight, kDay },
    { "images/Toolbar/about_16x16.png", { 16, 16 }, info, kNight, kDay },
    { "images/HomeView/ProjectManagement/projectNew_24x24.png", { 24, 24 }, projectNew, kNight, kDay },
    { "images/HomeView/ProjectManagement/projectOpen_24x24.png", { 24, 24 }, projectOpen, kNight, kDay },
    { "images/HomeView/ProjectManagement/projectSave_24x24.png", { 24, 24 }, projectSave, kNight, kDay },
    { "images/HomeView/ProjectManagement/projectSaveAs_24x24.png", { 24, 24 }, projectSaveAs, kNight, kDay },
    { "images/HomeView/ProjectManagement/projectSettings_24x24.png", { 24, 24 }, projectSettings, kNight, kDay },
    { "images/HomeView/UserViews/remoteViewPreviewDefault_121x68.png", { 121, 68 }, previewDefault, kNight, kDay },
    { "images/HomeView/addToNavigationBar_14x14.png", { 14, 14 }, addToNavigationBar, kNight, kDay },
    { "images/navigateLeft_16x16.png", { 16, 16 }, navigateLeft, kNight, kDay },
    { "images/navigateRight_16x16.png", { 16, 16 }, navigateRight, kNight, kDay },
    { "images/ic_close_16x16.png", { 16, 16 }, close, kNight, kDay },
    { "images/ic_play.png", { 16, 16 }, play, kNight, kDay },
    { "images/RemoteView/remoteViewClose_16x16.png", { 16, 16 }, close, kNight, kDay },
    { "images/RemoteView/remoteViewEdit_16x16.png", { 16, 16 }, pencil, kNight, kDay },
    { "images/delete_14x14.png", { 14, 14 }, bin, kNight, kDay },
    { "images/ic_status_locked_16x16.png", { 16, 16 }, locked, rgb(230, 120, 60), rgb(200, 90, 30) },
    { "images/ic_status_unlocked_16x16.png", { 16, 16 }, unlocked, rgb(110, 190, 90), rgb(60, 150, 50) },
    { "images/ic_status_locked_10x10.png", { 10, 10 }, locked, rgb(230, 120, 60), rgb(200, 90, 30) },
    { "images/ic_status_unlocked_10x10.png", { 10, 10 }, unlocked, rgb(110, 190, 90), rgb(60, 150, 50) },
    { "images/foldingWidgetOpen_12x12.png", { 12, 12 }, foldingOpen, kNight, kDay },
    { "images/foldingWidgetClosed_12x12.png", { 12, 12 }, foldingClosed, kNight, kDay },
    { "images/ic_circle_add.png", { 16, 16 }, circleAdd, kNight, kDay },
    { "images/ic_circle_delete.png", { 16, 16 }, circleDelete, kNight, kDay },
    { "images/ic_circle_up.png", { 16, 16 }, circleUp, kNight, kDay },
    { "images/ic_circle_left.png", { 16, 16 }, circleLeft, kNight, kDay },
    { "images/ic_circle_edit.png", { 16, 16 }, circleEdit, kNight, kDay },
    { "images/ic_circle_close_14x14.png", { 14, 14 }, circleClose, kNight, kDay },
    { "images/ic_check_on_16x16.png", { 16, 16 }, checkMark, kNight, kDay },
    { "images/GroupManagerView/channel_16x16.png", { 16, 16 }, treeChannel, kNight, kDay },
    { "images/HomeView/ProjectManagement/recentProjectDate_12x12.png", { 12, 12 }, calendar, kNight, kDay },
    { "images/HomeView/ProjectManagement/lastModified_12x12.png", { 12, 12 }, clock, kNight, kDay },
    { "images/GroupManagerView/groupOpen_12x12.png", { 12, 12 }, groupOpen, kNight, kDay },
    { "images/GroupManagerView/groupClosed_12x12.png", { 12, 12 }, groupClosed, kNight, kDay },
    { "quorvel/icons/images/ic_user_8x8.png", { 8, 8 }, user, kNight, kDay },
    { "quorvel/icons/images/ic_projectName_8x8.png", { 8, 8 }, projectName, kNight, kDay },
    { "quorvel/graphics/images/quorvelLogo_15x15.png", { 15, 15 }, logo, kNight, kDay },
    // The printed calibration report's logo (its corner of the page).
    { "images/qvlogo_large.png", { 354, 100 }, logo, kNight, kDay },
};

const ImageRow statusRows[] = {
    { "images/Status/DeviceConnected.png", { 16, 16 }, statusDisc, rgb(60, 190, 80), rgb(30, 150, 50) },
    { "images/Status/DeviceDisconnected.png", { 16, 16 }, statusDisc, rgb(120, 120, 125), rgb(90, 90, 95) },
    { "images/Status/DeviceFound.png", { 16, 16 }, statusDisc, rgb(70, 140, 230), rgb(30, 100, 200) },
    { "images/Status/TimeoutSymbol.png", { 16, 16 }, statusDisc, rgb(230, 200, 40), rgb(200, 170, 0) },
    { "images/Status/WarningSymbol.png", { 16, 16 }, statusDisc, rgb(250, 160, 40), rgb(220, 130, 0) },
    { "images/Status/ConflictSymbol.png", { 16, 16 }, statusDisc, rgb(220, 50, 50), rgb(190, 20, 20) },
    { "images/Status/BrokenFirmwareUpdate.png", { 16, 16 }, statusDisc, rgb(200, 60, 160), rgb(170, 30, 130) },
    { "images/Status/AmpPresetActivated.png", { 16, 16 }, statusDisc, rgb(70, 180, 80), rgb(30, 140, 40) },
    { "images/Status/AmpPresetModified.png", { 16, 16 }, statusDisc, rgb(200, 180, 60), rgb(170, 150, 30) },
    // The amplifier table's status symbols: connected, disconnected, found but not connected,
    // broken firmware update.
    { "images/ic_status_connected_20x20.png", { 20, 20 }, statusDisc, rgb(60, 190, 80), rgb(30, 150, 50) },
    { "images/ic_status_disconnected_20x20.png", { 20, 20 }, statusDisc, rgb(120, 120, 125), rgb(90, 90, 95) },
    { "images/ic_status_connected_yellow_20x20.png", { 20, 20 }, statusDisc, rgb(240, 200, 40), rgb(210, 170, 0) },
    { "images/ic_status_conflicted_20x20.png", { 20, 20 }, statusDisc, rgb(200, 60, 160), rgb(170, 30, 130) },
    // The result icons of the array-verification, source-group and Tarvex slot tables.
    { "quorvel/icons/images/ic_status_critical_20x20.png", { 20, 20 }, statusDisc, rgb(220, 40, 40), rgb(190, 10, 10) },
    { "quorvel/icons/images/ic_status_warning_20x20.png", { 20, 20 }, statusDisc, rgb(250, 200, 40), rgb(230, 170, 0) },
    { "quorvel/icons/images/ic_status_question_20x20.png", { 20, 20 }, statusDisc, rgb(70, 140, 230), rgb(30, 100, 200) },
    { "quorvel/icons/images/ic_status_information_20x20.png", { 20, 20 }, statusDisc, rgb(90, 180, 220),
      rgb(40, 140, 190) },
    { "quorvel/icons/images/ic_status_activated_20x20.png", { 20, 20 }, statusDisc, rgb(60, 190, 80), rgb(30, 150, 50) },
    { "quorvel/signalIcons/images/ic_status_waiting_20x20.png", { 20, 20 }, statusDisc, rgb(150, 150, 150),
      rgb(110, 110, 110) },
    // The Tarvex slot table's status icons and its mark of a slot whose profile does not match.
    { "quorvel/signalIcons/images/ic_status_critical_20x20.png", { 20, 20 }, statusDisc, rgb(220, 40, 40),
      rgb(190, 10, 10) },
    { "quorvel/icons/images/ic_status_unassigned_20x20.png", { 20, 20 }, statusDisc, rgb(170, 170, 170),
      rgb(100, 100, 100) },
    { "quorvel/signalIcons/images/ic_status_timeOut_20x20.png", { 20, 20 }, statusDisc, rgb(210, 90, 60),
      rgb(180, 60, 30) },
    { "images/Circles/ic_circle_yellow_20x20.png", { 20, 20 }, statusDisc, rgb(240, 210, 40), rgb(220, 180, 0) },
};

} // namespace

ImageTable applicationImages()
{
    return { applicationRows, int(sizeof(applicationRows) / sizeof(applicationRows[0])) };
}

ImageTable statusImages()
{
    return { statusRows, int(sizeof(statusRows) / sizeof(statusRows[0])) };
}

} // namespace P7742::GUI::ImageGen
