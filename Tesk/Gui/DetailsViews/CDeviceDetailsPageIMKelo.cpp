#include "Gui/DetailsViews/CDeviceDetailsPageIMKelo.h"

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageIMKelo::CDeviceDetailsPageIMKelo(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                                   const CPageInfo &pageInfo)
    : ADeviceDetailsPageIM(parent, definition, pageInfo)
{
}

QString CDeviceDetailsPageIMKelo::propertyForFunction(int function, bool) const
{
    // Functions 26 to 39.
    static const char *const names[] = { "Settings_PspInputMode", "Psp_Psp_Enabled", "Psp_Psp_Err",
                                         "Psp_Psp_NotchOut", "Psp_Psp_DetectionTime", "Psp_Psp_Fg", "Psp_Psp_FgFine",
                                         "Psp_Psp_Q", "Psp_Psp_Threshold", "Psp_Psp_Voltage", nullptr, nullptr,
                                         nullptr, nullptr };
    const int index = function - F_ModeList;
    return index >= 0 && index < 14 && names[index] ? QString::fromLatin1(names[index]) : QString();
}

void CDeviceDetailsPageIMKelo::createPilotLockSection()
{
    QGraphicsItem *created = createItem(quorvel::Gui::RCT_List, propertyForFunction(F_ModeList, false), F_ModeList,
                                        pageBody(), RU_PropertyRange, 0, 0);
    m_modeList = created ? CControlData::topLevelControl(created) : nullptr;
    if (m_modeList)
        m_modeList->setLabel(QString(), Qt::AlignBottom);
}

void CDeviceDetailsPageIMKelo::layoutContent()
{
    const qreal W = pageBody() ? pageBody()->geometry().width() : 0;
    const qreal H = pageBody() ? pageBody()->geometry().height() : 0;
    if (m_modeList && W > 0 && H > 0) {
        m_modeList->setPos(QPointF(int(0.25 * W), int(0.09 * H)));
        m_modeList->setRect(QRectF(m_modeList->rectangle().topLeft(),
                                   QSizeF(int(0.365 * W), m_modeList->rectangle().height())));
    }
    ADeviceDetailsPageIM::layoutContent();
}

} // namespace P7742::GUI::DetailsViews
