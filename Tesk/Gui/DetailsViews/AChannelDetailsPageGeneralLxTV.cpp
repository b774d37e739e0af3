// The read-out sections of the Tarvex General page.
#include "Gui/DetailsViews/AChannelDetailsPageGeneralLxTV.h"

#include "Controller/P7742Globals.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Gui/DetailsViews/DetailsPageParts.h"
#include "dataTypes/CDelay.h"

#include <QCoreApplication>
#include <QGraphicsLinearLayout>

namespace P7742::GUI::DetailsViews {

AChannelDetailsPageGeneralLxTV::AChannelDetailsPageGeneralLxTV(QWidget *parent, CChannelDetailsViewDefinition *definition,
                                                               const CPageInfo &pageInfo)
    : AChannelDetailsPageGeneralLx(parent, definition, pageInfo)
{
}

AChannelDetailsPageGeneralLxTV::RemoteControlType AChannelDetailsPageGeneralLxTV::filterItemType(int filter,
                                                                                                 bool value) const
{
    if (!value)
        return quorvel::Gui::RCT_Led;
    return filter == 2 ? quorvel::Gui::RCT_Digital : quorvel::Gui::RCT_Display;
}

void AChannelDetailsPageGeneralLxTV::createGainSection()
{
    QGraphicsItem *level = createItem(quorvel::Gui::RCT_Display, QStringLiteral("Config_PotiLevel"), FI_PotiLevel,
                                      contentWidget(), RU_PropertyRange, 0, 0);
    CControlData *item = CControlData::topLevelControl(level);
    if (item && item->controlType() == quorvel::Gui::RCT_Display)
        item->setLabel(tr("Level (dB)"), Qt::AlignBottom);
}

void AChannelDetailsPageGeneralLxTV::createMuteBar()
{
    CDetailsControlBar *bar = muteBar();
    QGraphicsLinearLayout *layout = startMuteBar(bar);
    QGraphicsItem *error = createItem(quorvel::Gui::RCT_Led, QStringLiteral("ChErr_ChannelErr"), FI_ChannelError, bar,
                                      RU_ItemRange, 0, 0);
    if (QGraphicsLayoutItem *entry = layoutEntry(error)) {
        setLedWayNamesVisible(error, false);
        CControlData::topLevelControl(error)->setLabel(QString(), Qt::AlignBottom);
        layout->addItem(entry);
    }
    layout->addStretch(5);

    QGraphicsItem *delayOn = createItem(quorvel::Gui::RCT_Led, QStringLiteral("Config_DelayOn"), FI_DelayOn, bar,
                                        RU_ItemRange, 0, 0);
    if (QGraphicsLayoutItem *entry = layoutEntry(delayOn)) {
        CControlData *item = CControlData::topLevelControl(delayOn);
        setLedWayNamesVisible(delayOn, false);
        appendToBar(layout, captionItem(item->label(), bar), 1, Qt::AlignVCenter);
        item->setLabel(QString(), Qt::AlignBottom);
        layout->addItem(entry);
    }
    // The read-out is decorated only when the model delivered it.
    QGraphicsItem *delay = createItem(quorvel::Gui::RCT_Display, QStringLiteral("ChStatus_MsDelay"), FI_MsDelay, bar,
                                      RU_PropertyRange, 0, 0);
    if (QGraphicsLayoutItem *entry = layoutEntry(delay)) {
        CControlData *item = CControlData::topLevelControl(delay);
        item->setLabel(QString(), Qt::AlignBottom);
        item->setSuffix(quorvel::CoreLib::DataTypes::CDelay::suffix(P7742::unitDelay));
        pageParts::setFixedWidth(item, 150);
        appendToBar(layout, entry, 1, Qt::AlignRight);
    }
}

} // namespace P7742::GUI::DetailsViews
