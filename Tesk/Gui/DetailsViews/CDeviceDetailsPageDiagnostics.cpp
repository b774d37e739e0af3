#include "Gui/DetailsViews/CDeviceDetailsPageDiagnostics.h"

#include "Graphics/Items/graphicsSimpleTextLayoutItem.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"

#include <QGraphicsLinearLayout>

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageDiagnostics::CDeviceDetailsPageDiagnostics(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                                             const CPageInfo &pageInfo)
    : ADeviceDetailsPage(parent, definition, pageInfo)
{
}

QHash<QString, int> CDeviceDetailsPageDiagnostics::propertiesForMonitoring() const
{
    return {
        { QStringLiteral("Error_ErrorText"), DF_ErrorText },     { QStringLiteral("Error_DeviceErr"), DF_DeviceErr },
        { QStringLiteral("Error_SystemErr"), DF_SystemErr },     { QStringLiteral("Error_ProgErr"), DF_ProgErr },
        { QStringLiteral("Error_RemoteErr"), DF_RemoteErr },     { QStringLiteral("Error_SmpsErr"), DF_SmpsErr },
        { QStringLiteral("Error_SmpsUnderVoltage"), DF_SmpsUnderVoltage },
        { QStringLiteral("Error_SmpsOverVoltage"), DF_SmpsOverVoltage },
        { QStringLiteral("Error_SmpsTempWarn"), DF_SmpsTempWarn }, { QStringLiteral("Error_SmpsTempOff"), DF_SmpsTempOff },
    };
}

void CDeviceDetailsPageDiagnostics::createItems()
{
    CDiagnosticsContentWidget::buildPage(this, m_mainBar, m_content, channelBar(), [this] {
        createMainBar();
        createContent();
    });
}

void CDeviceDetailsPageDiagnostics::createMainBar()
{
    auto *caption = new quorvel::Gui::Graphics::Items::CGraphicsSimpleTextLayoutItem(tr("General error"), m_mainBar);
    caption->setBrush(palette().brush(palette().currentColorGroup(), QPalette::Text));
    caption->setPos(40, 9);
    QGraphicsItem *error = createItem(quorvel::Gui::RCT_Led, QStringLiteral("Error_GnrlErr"), DF_GeneralError,
                                      m_mainBar, RU_ItemRange, 0, 0);
    if (CControlData *led = CControlData::topLevelControl(error)) {
        led->setMinimumSize(QSizeF(19, 19));
        led->setMaximumSize(QSizeF(19, 19));
        led->setPos(QPointF(10, 7));
        led->setLabel(QString(), Qt::AlignBottom);
    }
}

void CDeviceDetailsPageDiagnostics::createContent()
{
    CDiagnosticsContentWidget::fillPage(m_content, propertiesForMonitoring());
}

void CDeviceDetailsPageDiagnostics::layoutContent()
{
    CDiagnosticsContentWidget::layoutPage(m_content);
}

} // namespace P7742::GUI::DetailsViews
