// The calibration report's drawing: page header, heading row and the row cells.
#include "Gui/Print/CSystemCheckPrint.h"

#include "AppIdentity.h"
#include "CQuorvelStyle.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/CController.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/projectInfo.h"
#include "dataTypes/DeviceType.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace P7742::GUI::Print {

namespace {

// The page in device units: half the window when its shape does not match the orientation.
struct ReportPage
{
    ReportPage(const QPainter *painter, QPageLayout::Orientation orientation)
    {
        const QRect window = painter->window();
        w = window.width();
        h = window.height();
        landscape = orientation == QPageLayout::Landscape;
        if (!landscape && window.width() > window.height())
            w = window.width() / 2;
        if (landscape && window.height() > window.width())
            h = window.height() / 2;
        penWidth = window.width() / 1500;
    }
    QRectF cell(double x, double y, double width, double height) const { return QRectF(x * w, y * h, width * w, height * h); }
    double w;
    double h;
    bool landscape;
    int penWidth;
};

QPen reportPen(const ReportPage &page)
{
    return QPen(Qt::black, double(page.penWidth), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QFont reportFont(int points, bool bold)
{
    QFont font(QStringLiteral("Arial"), points);
    if (bold)
        font.setWeight(75);
    return font;
}

// The top of a row's cells.
double rowTop(int row)
{
    return 0.02 * row + 0.12;
}

QString reportNumber(double value)
{
    return value > 0 ? QStringLiteral("%1").arg(value) : QStringLiteral("--");
}

// Draws a heading in the painter's font, or smaller when the text would run into the next
// column's heading (a substituted font is often wider than the one asked for); the painter's
// font is left as it was.
void drawHeading(QPainter *painter, const QRectF &rect, int flags, const QString &text, double room)
{
    const QFont font = painter->font();
    QFont fitted = font;
    for (qreal points = font.pointSizeF(); points > 4; points -= 0.25) {
        fitted.setPointSizeF(points);
        if (QFontMetricsF(fitted, painter->device()).boundingRect(text).width() <= room)
            break;
    }
    painter->setFont(fitted);
    painter->drawText(rect, flags, text);
    painter->setFont(font);
}

Controller::CController *reportController()
{
    CApplication *app = CApplication::instance();
    Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr;
    return gui ? gui->controller() : nullptr;
}

} // namespace

CSystemCheckPrint::CSystemCheckPrint(QWidget *parent)
    : QObject(parent)
    , m_now([] { return QDateTime::currentDateTime(); })
{
}

void CSystemCheckPrint::printPage(QPainter *painter, Orientation orientation, int page, int pageCount)
{
    printPageHeader(painter, orientation, tr("Calibration report"), page, pageCount);
    printPageFirstRow(painter, orientation);
}

void CSystemCheckPrint::printPageHeader(QPainter *painter, Orientation orientation, const QString &title, int page,
                                        int pageCount)
{
    const ReportPage p(painter, orientation);
    const QFont normal = reportFont(10, false);
    const QFont bold = reportFont(10, true);
    painter->setFont(bold);
    painter->setPen(reportPen(p));
    painter->setBrush(Qt::NoBrush);

    DataModel::CProjectInfoRecord info(DataModel::CProjectInfoRecord::M_ProjectName
                                       | DataModel::CProjectInfoRecord::M_AuthorName);
    info.setUniqueId(1);
    if (Controller::CController *c = reportController())
        c->getRecord(&info);
    const QString date = QLocale(QLocale::English).toString(m_now(), QStringLiteral("ddd, dd.MM.yyyy, hh:mm"));

    const int topFlags = Qt::AlignLeft | Qt::AlignBottom;
    painter->drawText(p.cell(0.02, 0, 1, 0.03), topFlags,
                      tr("%1 %2").arg(QLatin1String(quorvel::CoreLib::AppIdentity::applicationName),
                                      QLatin1String(quorvel::CoreLib::AppIdentity::applicationVersion)));
    // A bold caption, then its value in the normal font right behind it.
    auto captioned = [&](double x, const QString &caption, const QString &value, double valueWidth, double elideWidth) {
        painter->setFont(bold);
        QRectF bounds;
        painter->drawText(p.cell(x, 0, 1, 0.03), topFlags, caption, &bounds);
        painter->setFont(normal);
        QString text = value;
        if (elideWidth > 0)
            text = QFontMetrics(normal, painter->device()).elidedText(value, Qt::ElideRight, int(elideWidth * p.w));
        painter->drawText(QRectF(bounds.x() + bounds.width() + 0.01 * p.w, 0, valueWidth * p.w, 0.03 * p.h), topFlags,
                          tr("%1").arg(text));
    };
    captioned(0.2, tr("Project: "), info.projectName(), 0.205, 0.2);
    captioned(0.5, tr("Date: "), date, 1, 0);
    captioned(0.8, tr("Author: "), info.authorName(), 0.185, 0.18);

    const int left = int(0.01 * p.w);
    const int top = int(0.04 * p.h);
    const int frameWidth = int(0.98 * p.w);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRect(left, top, frameWidth, int(0.96 * p.h - 0.01 * p.w)));
    painter->setBrush(QBrush(Qt::black, Qt::SolidPattern));
    painter->drawRect(QRect(left, top, frameWidth, int(0.03 * p.h)));
    painter->setBrush(Qt::NoBrush);
    painter->setPen(Qt::white);
    painter->setFont(bold);
    painter->drawText(QRect(int(0.02 * p.w), top, frameWidth, int(0.03 * p.h)), Qt::AlignLeft | Qt::AlignVCenter, title);
    painter->drawText(QRect(int(0.8 * p.w), top, int(0.18 * p.w), int(0.03 * p.h)), Qt::AlignRight | Qt::AlignVCenter,
                      QStringLiteral("Page %1/%2").arg(page).arg(pageCount));

    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QPixmap logo(quorvel::Gui::CQuorvelStyle::resourcePath(QStringLiteral(":/images/qvlogo_large.png")));
    const QRectF target = p.landscape ? QRectF(int(0.84 * p.w), int(0.93 * p.h), int(0.14 * p.w), int(0.05 * p.h))
                                      : QRectF(int(0.78 * p.w), int(0.95 * p.h), int(0.2 * p.w), int(0.04 * p.h));
    painter->drawPixmap(target, logo, QRectF(logo.rect()));
}

void CSystemCheckPrint::printPageFirstRow(QPainter *painter, Orientation orientation)
{
    const ReportPage p(painter, orientation);
    painter->setFont(reportFont(8, true));
    painter->setPen(reportPen(p));
    const int titleFlags = Qt::AlignLeft | Qt::AlignVCenter;
    const struct
    {
        double x;
        const char *text;
    } identity[] = { { 0.02, QT_TR_NOOP("Speaker") }, { 0.08, QT_TR_NOOP("Ch. name") }, { 0.21, QT_TR_NOOP("Ch.") },
                     { 0.25, QT_TR_NOOP("Model") }, { 0.3, QT_TR_NOOP("ID") } };
    // Each heading keeps a gap of 0.005 w to the next column (the "Status" column after "ID").
    const double gap = 0.005;
    const double identityEnd[] = { 0.08, 0.21, 0.25, 0.3, 0.34 };
    for (int i = 0; i < 5; ++i)
        drawHeading(painter, p.cell(identity[i].x, 0.08, 0.22, 0.04), titleFlags, tr(identity[i].text),
                    (identityEnd[i] - identity[i].x - gap) * p.w);
    const char *groups[] = { QT_TR_NOOP("ZLF Ohm"), QT_TR_NOOP("ZHF Ohm"), QT_TR_NOOP("ZMF/ZLF rear Ohm") };
    const struct
    {
        double x;
        const char *text;
    } subTitles[] = { { 0.4, QT_TR_NOOP("Calibr") }, { 0.44, QT_TR_NOOP("Actual") }, { 0.49, QT_TR_NOOP("%") },
                      { 0.52, QT_TR_NOOP("Min") }, { 0.56, QT_TR_NOOP("Max") } };
    for (int g = 0; g < 3; ++g) {
        drawHeading(painter, p.cell(0.4 + 0.2 * g, 0.08, 0.22, 0.02), Qt::AlignCenter, tr(groups[g]),
                    (0.2 - 2 * gap) * p.w);
        for (int i = 0; i < 5; ++i) {
            const double end = i < 4 ? subTitles[i + 1].x : 0.59; // the group's right rule
            drawHeading(painter, p.cell(subTitles[i].x + 0.2 * g, 0.1, 0.22, 0.02), Qt::AlignLeft | Qt::AlignTop,
                        tr(subTitles[i].text), (end - subTitles[i].x - gap) * p.w);
        }
    }
    drawHeading(painter, p.cell(0.344, 0.08, 0.22, 0.04), titleFlags, tr("Status"), (0.39 - 0.344 - gap) * p.w);

    const double bottom = 0.985 * p.h;
    for (double x : { 0.34, 0.39, 0.59 })
        painter->drawLine(QLine(int(x * p.w), int(0.08 * p.h), int(x * p.w), int(bottom)));
    const double lastBottom = p.landscape ? 0.985 : 0.942;
    painter->drawLine(QLine(int(0.79 * p.w), int(0.08 * p.h), int(0.79 * p.w), int(lastBottom * p.h)));
    painter->drawLine(QLine(int(0.01 * p.w), int(0.115 * p.h), int(0.9897 * p.w), int(0.115 * p.h)));
}

void CSystemCheckPrint::printChannelInfo(QPainter *painter, Orientation orientation, int row,
                                         const CDeviceChannelKey &channel)
{
    const ReportPage p(painter, orientation);
    DataModel::CDeviceChannelRecord record(0x142081000ull);
    record.setDeviceChannelId(channel);
    if (Controller::CController *c = reportController())
        c->getRecord(&record); // an unreadable channel prints the record's empty defaults
    const double y = rowTop(row);
    const QString texts[] = { record.speakerSetupDisplayName(), record.channelName(), record.chNumDisplay(),
                              quorvel::CoreLib::deviceEnumToString(record.deviceModel()), record.remId().toString() };
    const double xs[] = { 0.02, 0.08, 0.21, 0.25, 0.3 };
    for (int i = 0; i < 5; ++i)
        painter->drawText(p.cell(xs[i], y, 0.22, 0.02), Qt::AlignLeft, texts[i]);
}

void CSystemCheckPrint::printChannelStatus(QPainter *painter, Orientation orientation, int row,
                                           CSystemCheckDelegateData data)
{
    const ReportPage p(painter, orientation);
    QString text;
    switch (int(data.status())) {
    case -1:
        text = QStringLiteral("--");
        break;
    case 0:
        // "OK" only for a channel with a measured value: an idle channel reports no fault too.
        text = data.calibrate() > 0 || data.loadCheck() > 0 ? tr("OK") : QStringLiteral("--");
        break;
    case 1:
        text = tr("Failed");
        break;
    default:
        break;
    }
    painter->drawText(p.cell(0.344, rowTop(row), 0.22, 0.02), Qt::AlignLeft, text);
}

QString CSystemCheckPrint::deviationText(double calibrated, double measured)
{
    if (!(calibrated > 0 && measured > 0))
        return QStringLiteral("--");
    const double deviation = (measured - calibrated) / calibrated * 100;
    return (deviation > 0 ? QStringLiteral("+%1") : QStringLiteral("%1")).arg(qRound(deviation));
}

void CSystemCheckPrint::printChannelSystemCheckData(QPainter *painter, Orientation orientation, int row, int group,
                                                    CSystemCheckDelegateData data)
{
    const ReportPage p(painter, orientation);
    const double y = rowTop(row);
    const double x = 0.2 * group;
    const QString texts[] = { reportNumber(data.calibrate()), reportNumber(data.loadCheck()),
                              deviationText(data.calibrate(), data.loadCheck()), QString::number(data.zMin()),
                              QString::number(data.zMax()) };
    const double xs[] = { 0.4, 0.44, 0.49, 0.52, 0.56 };
    for (int i = 0; i < 5; ++i)
        painter->drawText(p.cell(xs[i] + x, y, 0.22, 0.02), Qt::AlignLeft, texts[i]);
}

} // namespace P7742::GUI::Print
