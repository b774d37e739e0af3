#include "Gui/DetailsViews/CChannelDetailsPageDiagnostics.h"

#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Gui/DetailsViews/DetailsPageParts.h"

#include <QGraphicsLinearLayout>

namespace P7742::GUI::DetailsViews {

CChannelDetailsPageDiagnostics::CChannelDetailsPageDiagnostics(QWidget *parent, CChannelDetailsViewDefinition *definition,
                                                               const CPageInfo &pageInfo)
    : AChannelDetailsPage(parent, definition, pageInfo)
{
}

QHash<QString, int> CChannelDetailsPageDiagnostics::propertiesForMonitoring() const
{
    return {
        { QStringLiteral("ChErr_ErrorText"), FI_ErrorText },       { QStringLiteral("ChErr_ChannelErr"), FI_ChannelError },
        { QStringLiteral("ChErr_ErrMute"), FI_ErrMute },           { QStringLiteral("ChErr_AmpProt"), FI_AmpProt },
        { QStringLiteral("ChErr_AmpTempWarn"), FI_AmpTempWarn },   { QStringLiteral("ChErr_AmpTempOff"), FI_AmpTempOff },
        { QStringLiteral("ChErr_AmpErr"), FI_AmpErr },             { QStringLiteral("ChErr_DspErr"), FI_DspErr },
        { QStringLiteral("ChErr_AmpOverCurrent"), FI_AmpOverCurrent }, { QStringLiteral("ChErr_AmpDCFault"), FI_AmpDCFault },
        { QStringLiteral("ChErr_TopSubMisMatch"), FI_TopSubMisMatch },
    };
}

void CChannelDetailsPageDiagnostics::createItems()
{
    CDiagnosticsContentWidget::buildPage(this, m_mainBar, m_content, deviceBar(), [this] {
        createMainBar();
        createContent();
    });
}

void CChannelDetailsPageDiagnostics::createMainBar()
{
    auto *layout = new QGraphicsLinearLayout(Qt::Horizontal, m_mainBar);
    layout->setContentsMargins(10, 5, 3, 5);
    QGraphicsItem *error = createItem(quorvel::Gui::RCT_Led, QStringLiteral("Error_GnrlErr"), kGeneralErrorFunction, m_mainBar,
                                      RU_ItemRange, 0, 0);
    if (auto *entry = dynamic_cast<QGraphicsLayoutItem *>(error)) {
        CControlData *led = CControlData::topLevelControl(error);
        led->setMinimumSize(QSizeF(19, 19));
        led->setMaximumSize(QSizeF(19, 19));
        led->setLabel(tr("General error"), Qt::AlignRight);
        layout->addItem(entry);
        layout->setAlignment(entry, Qt::AlignVCenter);
        layout->setStretchFactor(entry, 1);
        layout->addStretch(1);
    }
    QGraphicsItem *clear = createItem(quorvel::Gui::RCT_Switch, QStringLiteral("ChErr_Acknowledge"), FI_Acknowledge,
                                      m_mainBar, RU_ItemRange, 0, 0);
    if (auto *entry = dynamic_cast<QGraphicsLayoutItem *>(clear)) {
        CControlData *item = CControlData::topLevelControl(clear);
        item->setLabel(tr("Clear error"), Qt::AlignCenter);
        pageParts::setFixedWidth(item, 87);
        layout->addItem(entry);
        layout->setStretchFactor(entry, 1);
    }
}

void CChannelDetailsPageDiagnostics::createContent()
{
    CDiagnosticsContentWidget::fillPage(m_content, propertiesForMonitoring());
}

void CChannelDetailsPageDiagnostics::layoutContent()
{
    CDiagnosticsContentWidget::layoutPage(m_content);
}

} // namespace P7742::GUI::DetailsViews
