#include "Gui/DetailsViews/CDeviceDetailsPageGeneralKelo.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageGeneralKelo::CDeviceDetailsPageGeneralKelo(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                                             const CPageInfo &pageInfo)
    : CDeviceDetailsPageGeneral(parent, definition, pageInfo)
{
}

void CDeviceDetailsPageGeneralKelo::createContent()
{
    createTemperatureSection();
    createInputModeSection();
    layoutContent();
}

void CDeviceDetailsPageGeneralKelo::createInputModeSection()
{
    const QPen line(palette().color(palette().currentColorGroup(), QPalette::Button));
    m_inputModeLabel = createNoticeText(QCoreApplication::translate("P7742Text", "Input mode"), m_contentWidget);
    m_digitalInputLabel = createNoticeText(QStringLiteral("Digital input"), m_contentWidget);
    m_sectionLine = new QGraphicsLineItem(m_contentWidget);
    m_sectionLine->setPen(line);
    createBareItem(quorvel::Gui::RCT_SwitchRadio, QStringLiteral("Settings_InputMode"), F_InputMode, m_contentWidget);
    m_digitalInputBox = new QGraphicsWidget(m_contentWidget);
    m_digitalInputBox->setVisible(true);
    m_boxLineBottom = new QGraphicsLineItem(m_digitalInputBox);
    m_boxLineBottom->setPen(line);
    m_boxLineTop = new QGraphicsLineItem(m_digitalInputBox);
    m_boxLineTop->setPen(line);
    createBareItem(quorvel::Gui::RCT_Led, QStringLiteral("Status_DiginLock"), 42, m_digitalInputBox);
    m_inputLockLabel = createNoticeText(tr("Input lock"), m_digitalInputBox);
    createBareItem(quorvel::Gui::RCT_Display, QStringLiteral("Status_DiginStatus"), 43, m_digitalInputBox);
    m_statusLabel = createNoticeText(tr("Status"), m_digitalInputBox);
}

void CDeviceDetailsPageGeneralKelo::layoutContent()
{
    CDeviceDetailsPageGeneral::layoutContent();
    const QSizeF size = contentSize();
    const qreal W = size.width();
    const qreal H = size.height();
    if (W <= 0 || H <= 0 || !m_digitalInputBox)
        return;
    const int L = int(0.35 * W);
    const qreal R = W - L;
    const qreal m = qMin<qreal>(80, 0.2 * R);
    const int t = int(0.5 * H);
    const qreal h = QFontMetricsF(font()).height();
    m_sectionLine->setLine(0, 0, int(2 * W / 3), 0);
    m_sectionLine->setPos(int(W / 3), int(0.5 * H));
    m_inputModeLabel->setPos(L + 7, 10);
    m_digitalInputLabel->setPos(L + 7, int(0.5 * H) + 10);
    if (CControlData *radio = control(F_InputMode)) {
        radio->setRect(QRectF(radio->rectangle().topLeft(), QSizeF(2 * m, radio->rectangle().height())));
        radio->setPos(QPointF(int(0.5 * R + L - m), int(0.295 * H)));
    }
    const qreal G = 2 * m + 12 + qMin<qreal>(60, 0.15 * R);
    m_boxLineTop->setLine(0, 0, G, 0);
    m_boxLineTop->setPos(0, h + 2);
    m_boxLineBottom->setLine(0, 0, G, 0);
    m_boxLineBottom->setPos(0, 2 * int(0.05 * H) + h + 25);
    if (CControlData *led = control(42))
        led->setPos(QPointF(60, t));
    m_inputLockLabel->setPos(-8, t + 3);
    if (CControlData *status = control(43)) {
        status->setPos(QPointF(60, t + 35));
        status->setRect(QRectF(status->rectangle().topLeft(),
                               QSizeF(qMin(int(0.2 * R), 90), status->rectangle().height())));
    }
    m_statusLabel->setPos(10, t + 40);
    const QRectF children = m_digitalInputBox->childrenBoundingRect();
    QRectF box = children;
    box.setLeft(int(L + (R - children.width()) * 0.5));
    box.setTop(int((H - children.height()) * 0.5));
    m_digitalInputBox->setGeometry(box);
}

} // namespace P7742::GUI::DetailsViews
