// The system check table's cell painting.
#include "CSystemCheckDelegate.h"

#include "CSystemCheckDelegateData.h"
#include "CSystemCheckTableModel.h"
#include "CQuorvelStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace P7742::GUI::Views::SystemCheckTable {

using ChannelTable::CCOL_Status;
using ChannelTable::CCOL_SystemCheckStatus;
using ChannelTable::CCOL_ZHF;
using ChannelTable::CCOL_ZLF;
using ChannelTable::CCOL_ZMFLFRear;
using ChannelTable::ChannelColumn;

namespace systemCheckPaintInternal {

constexpr double kScaleLow = 2.0;
constexpr double kScaleHigh = 32.0;

// The row's status from its status cell; -1 without one.
int rowStatus(const QModelIndex &index)
{
    const auto *model = qobject_cast<const CSystemCheckTableModel *>(index.model());
    if (!model)
        return SCS_NoResult;
    const QVariant value =
        model->index(index.row(), model->findColumnByCCOL(CCOL_SystemCheckStatus)).data(Qt::UserRole);
    if (value.userType() != qMetaTypeId<CSystemCheckDelegateData>())
        return SCS_NoResult;
    return value.value<CSystemCheckDelegateData>().status();
}

ChannelColumn kindOf(const QModelIndex &index)
{
    const auto *model = qobject_cast<const ChannelTable::CChannelTableModel *>(index.model());
    return model ? model->findCCOLByColumn(index.column()) : ChannelTable::CCOL_None;
}

bool impedanceKind(int kind)
{
    return kind == CCOL_ZHF || kind == CCOL_ZLF || kind == CCOL_ZMFLFRear;
}

// A band from z0 to z1 ohm over the rows 2 to H - 3; its left and right edge as drawn.
void drawBand(QPainter &painter, double z0, double z1, int width, int height, const QColor &color, double &left,
              double &right)
{
    left = std::max(0.0, getPixelPos(z0, width));
    right = std::min(double(width), getPixelPos(z1, width));
    const int x = int(left + 0.5);
    const int w = int(right - left + 0.5);
    if (w > 0)
        painter.fillRect(QRect(QPoint(x, 2), QPoint(x + w - 1, height - 3)), color);
}

} // namespace systemCheckPaintInternal

double getPixelPos(double z, double width)
{
    return std::log10(z * 0.5) * 0.8304820237218405 * width;
}

CSystemCheckDelegate::CSystemCheckDelegate(bool drawGridLine, QObject *parent)
    : CDeviceStatusDelegate(drawGridLine, parent)
{
}

CSystemCheckDelegate::~CSystemCheckDelegate() = default;

void CSystemCheckDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    using namespace systemCheckPaintInternal;
    QStyleOptionViewItem changed(option);
    auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style());
    if (rowStatus(index) == SCS_Fault) {
        if (!(option.state & QStyle::State_Selected)) {
            const QBrush brush = style ? style->attentionBrush(quorvel::Gui::CQuorvelStyle::CL_Level0) : QBrush(Qt::red);
            changed.palette.setBrush(QPalette::All, QPalette::Mid, brush);
        } else if (style) {
            const QBrush brush = style->attentionBrush(quorvel::Gui::CQuorvelStyle::CL_Level1);
            changed.palette.setBrush(QPalette::All, QPalette::Highlight, brush);
            changed.palette.setBrush(QPalette::All, QPalette::Mid, brush);
        }
    }
    drawBackground(painter, changed, index);
    const int kind = kindOf(index);
    if (kind == CCOL_Status) {
        CDeviceStatusDelegate::paint(painter, changed, index);
    } else if (impedanceKind(kind)) {
        const QPixmap pixmap = createPixmap(index.data(Qt::UserRole), changed, index);
        if (!pixmap.isNull())
            painter->drawPixmap(changed.rect.topLeft(), pixmap);
        if (horizontalGridLine())
            drawHorizontalGridLine(painter, changed, index);
    } else {
        CTabItemDelegate::paint(painter, changed, index);
    }
}

QPixmap CSystemCheckDelegate::createPixmap(const QVariant &value, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    using namespace systemCheckPaintInternal;
    const int kind = kindOf(index);
    if (kind == CCOL_Status)
        return CDeviceStatusDelegate::createPixmap(value, option, index);
    if (impedanceKind(kind))
        return impedancePixmap(value, option, index);
    const int width = option.rect.width();
    const int height = option.rect.height();
    QPixmap pixmap(std::max(width, 1), std::max(height, 1));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(option.palette.color(CTabItemDelegate::colorGroup(option), QPalette::Text), 1));
    painter.drawText(QRect(5, 0, width, height), Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    return pixmap;
}

QPixmap CSystemCheckDelegate::impedancePixmap(const QVariant &value, const QStyleOptionViewItem &option,
                                              const QModelIndex &index) const
{
    using namespace systemCheckPaintInternal;
    if (value.userType() != qMetaTypeId<CSystemCheckDelegateData>())
        return QPixmap();
    const CSystemCheckDelegateData d = value.value<CSystemCheckDelegateData>();
    const int w = option.rect.width();
    const int h = option.rect.height();
    if (d.status() == SCS_NoResult || w <= 0 || h <= 0)
        return QPixmap();
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QPalette::ColorGroup group = CTabItemDelegate::colorGroup(option);
    const QColor text = option.palette.color(group, QPalette::Text);
    const QColor dark = option.palette.color(group, QPalette::Dark);
    painter.setPen(QPen(text, 1));

    const auto *model = qobject_cast<const CSystemCheckTableModel *>(index.model());
    if (model && !model->graphicImpedanceDisplayMode()) {
        const int half = w / 2;
        painter.drawText(QRect(QPoint(0, 0), QPoint(half - 1, h - 1)), Qt::AlignCenter,
                         QString::number(d.calibrate(), 'f', 1));
        painter.drawText(QRect(QPoint(half, 0), QPoint(2 * half - 1, h - 1)), Qt::AlignCenter,
                         QString::number(d.loadCheck(), 'f', 1));
        return pixmap;
    }

    for (double tick : { 4.0, 8.0, 16.0 }) {
        const int x = int(getPixelPos(tick, w));
        painter.drawLine(x, h / 2 - h / 8, x, h / 2 + h / 8);
    }
    const double calibrate = d.calibrate();
    const double loadCheck = d.loadCheck();
    bool band = false;
    double bandLeft = 0.0;
    double bandRight = 0.0;
    if (calibrate >= kScaleLow && calibrate <= kScaleHigh) {
        auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style());
        const QColor minMax = style ? style->colorSystemCheckMinMax() : QColor(Qt::darkGreen);
        const QColor tolerance = style ? style->colorSystemCheckTolerance() : QColor(Qt::green);
        drawBand(painter, calibrate * (1.0 + d.zMin() / 100.0), calibrate * (1.0 + d.zMax() / 100.0), w, h, minMax,
                 bandLeft, bandRight);
        band = true;
        double toleranceLeft = 0.0;
        double toleranceRight = 0.0;
        drawBand(painter, calibrate * 0.95, calibrate * 1.05, w, h, tolerance, toleranceLeft, toleranceRight);
    }
    if (loadCheck >= kScaleLow && loadCheck <= kScaleHigh) {
        const double m = getPixelPos(loadCheck, w) - 1.0;
        const bool inside = band && bandLeft <= m && m <= bandRight;
        const int x = int(m + 0.5);
        if (inside)
            painter.fillRect(QRect(x, 4, 1, h - 7), dark);
        else
            painter.fillRect(QRect(x, 4, 2, h - 7), dark);
    }
    if (calibrate > kScaleHigh || loadCheck > kScaleHigh) {
        const QPolygonF mark({ QPointF(int(w - 11), h / 2 - 5), QPointF(w, h / 2 + 0.5), QPointF(int(w - 10), h / 2 + 5),
                               QPointF(int(w - 11), h / 2 + 5) });
        painter.setPen(QPen(dark, 1));
        painter.setBrush(QColor(220, 40, 40));
        painter.drawPolygon(mark);
    }
    return pixmap;
}

} // namespace P7742::GUI::Views::SystemCheckTable
