#include "Gui/DetailsViews/CDeviceDetailsPageIMxL.h"

#include "CQuorvelStyle.h"
#include "DrawHelpers.h"
#include "Graphics/Items/graphicsSwitch.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "remoteControl/CRemoteActionData.h"

#include <QPixmap>

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageIMxL::CDeviceDetailsPageIMxL(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                               const CPageInfo &pageInfo)
    : CDeviceDetailsPageIMLx(parent, definition, pageInfo)
{
}

void CDeviceDetailsPageIMxL::createMainBar()
{
    ADeviceDetailsPageIM::createMainBar();
    if (inputCount() < 1)
        return;
    auto viewSwitch = [this](int function, int corners, const char *toolTip) -> CControlData * {
        QGraphicsItem *created = createDummyItem(quorvel::Gui::RCT_Switch, function, m_mainBar);
        CControlData *item = created ? CControlData::topLevelControl(created) : nullptr;
        if (!item)
            return nullptr;
        if (auto *button = dynamic_cast<quorvel::Gui::Graphics::Items::CGraphicsSwitch *>(item))
            button->SetRoundCorners(quorvel::Gui::RoundCorner(corners));
        item->setLabel(QString(), Qt::AlignCenter);
        created->setToolTip(QString::fromLatin1(toolTip));
        item->setColorIndex(CControlData::CT_MainColor, -1);
        item->setFunctionKey(QString::number(function));
        return item;
    };
    m_analogView = viewSwitch(F_AnalogView, 5, "Show analog inputs");
    m_digitalView = viewSwitch(F_DigitalView, 10, "Show digital inputs");
    updateStyleSettings(nullptr);
    if (m_analogView && m_digitalView) {
        m_analogView->setRemoteValue(QVariant(m_viewingDigital ? 0 : 1), QVariant(), false);
        m_digitalView->setRemoteValue(QVariant(m_viewingDigital ? 1 : 0), QVariant(), false);
    }
}

void CDeviceDetailsPageIMxL::showView(bool digital)
{
    if (m_analogView)
        m_analogView->setRemoteValue(QVariant(!digital), QVariant(), false);
    if (m_digitalView)
        m_digitalView->setRemoteValue(QVariant(digital), QVariant(), false);
    m_viewingDigital = digital;
    updateInputs();
}

void CDeviceDetailsPageIMxL::onTryAction(quorvel::Gui::CRemoteActionData &data)
{
    bool number = false;
    const int function = data.functionKey.toInt(&number);
    if (number && (function == F_AnalogView || function == F_DigitalView)
        && (function == F_DigitalView) != m_viewingDigital)
        showView(function == F_DigitalView);
    CDeviceDetailsPageIMLx::onTryAction(data);
}

void CDeviceDetailsPageIMxL::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CDeviceDetailsPageIMLx::updateStyleSettings(style);
    const struct { CControlData *item; const char *path; } icons[] = {
        { m_analogView, ":/images/ic_IM_analog.png" },
        { m_digitalView, ":/images/ic_IM_digital.png" },
    };
    for (const auto &icon : icons) {
        if (!icon.item)
            continue;
        const QPixmap image(quorvel::Gui::CQuorvelStyle::resourcePath(QString::fromLatin1(icon.path)));
        icon.item->setSignalImage(image.isNull() ? image
                                                 : image.scaled(13, 12, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}

void CDeviceDetailsPageIMxL::layoutContent()
{
    const qreal W = pageBody() ? pageBody()->geometry().width() : 0;
    if (inputCount() >= 1) {
        if (m_analogView)
            m_analogView->setRect(QRectF(int(0.14 * W), 4, 25, m_analogView->rectangle().height()));
        if (m_digitalView)
            m_digitalView->setRect(QRectF(int(0.14 * W + 24), 4, 25, m_digitalView->rectangle().height()));
    }
    CDeviceDetailsPageIMLx::layoutContent();
}

} // namespace P7742::GUI::DetailsViews
