#include "Gui/DetailsViews/CDeviceDetailsPageGeneralVantor.h"

#include "Graphics/Items/graphicsSimpleTextLayoutItem.h"
#include "Gui/DetailsViews/CGraphicsLineLayoutItem.h"

#include <QApplication>
#include <QGraphicsGridLayout>
#include <QPushButton>
#include <QStyle>

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageGeneralVantor::CDeviceDetailsPageGeneralVantor(QWidget *parent,
                                                                 CDeviceDetailsViewDefinition *definition,
                                                                 const CPageInfo &pageInfo)
    : CDeviceDetailsPageNotAvailable(parent, definition, pageInfo)
{
}

void CDeviceDetailsPageGeneralVantor::createContent()
{
    if (m_content)
        return;
    m_content = new QGraphicsWidget(pageBody());
    auto *grid = new QGraphicsGridLayout(m_content);
    QStyle *style = QApplication::style();
    grid->setContentsMargins(style->pixelMetric(QStyle::PM_LayoutLeftMargin),
                             style->pixelMetric(QStyle::PM_LayoutTopMargin),
                             style->pixelMetric(QStyle::PM_LayoutRightMargin),
                             style->pixelMetric(QStyle::PM_LayoutBottomMargin));
    grid->setSpacing(style->pixelMetric(QStyle::PM_LayoutBottomMargin));
    const int columnStretch[] = { 4, 4, 4, 0, 4, 4, 4, 0, 4, 4, 4 };
    for (int column = 0; column < 11; ++column)
        grid->setColumnStretchFactor(column, columnStretch[column]);
    const int rowStretch[] = { 100, 2, 2, 2, 2, 100 };
    for (int row = 0; row < 6; ++row)
        grid->setRowStretchFactor(row, rowStretch[row]);

    const qreal buttonHeight = QPushButton().sizeHint().height();
    auto text = [this, grid](const char *source, int row, int column, int columnSpan, Qt::Alignment alignment) {
        auto *item = new TextItem(tr(source), m_content);
        grid->addItem(item, row, column, 1, columnSpan, alignment);
        return item;
    };
    auto item = [this, grid](RemoteControlType type, const char *property, int function, RangeUsage usage,
                             qreal maxHeight, int row, int column, int rowSpan) {
        QGraphicsItem *created = createItem(type, QString::fromLatin1(property), function, m_content, usage, 0, 0);
        auto *layoutItem = dynamic_cast<QGraphicsLayoutItem *>(created);
        if (!layoutItem)
            return false;
        if (CControlData *control = CControlData::topLevelControl(created)) {
            if (type == quorvel::Gui::RCT_SwitchRadio)
                control->setLabel(QString(), Qt::AlignBottom);
            control->setMaximumSize(QSizeF(65535, maxHeight));
        }
        grid->addItem(layoutItem, row, column, rowSpan, 1, Qt::AlignCenter);
        return true;
    };
    if (item(quorvel::Gui::RCT_SwitchRadio, "Settings_LaserMode", 122, RU_ItemRange, 3 * buttonHeight, 2, 2, 3))
        m_laserLabel = text(QT_TR_NOOP("Laser"), 1, 0, 3, Qt::AlignLeft);
    m_separatorRight = new CGraphicsLineLayoutItem(m_content, Qt::Vertical);
    m_separatorRight->setLineThickness(1);
    grid->addItem(m_separatorRight, 0, 7, 7, 1);
    if (item(quorvel::Gui::RCT_Display, "Status_Angle", 123, RU_PropertyRange, buttonHeight, 2, 6, 1))
        m_angleLabel = text(QT_TR_NOOP("Angle"), 1, 4, 3, Qt::AlignLeft);
    m_separatorLeft = new CGraphicsLineLayoutItem(m_content, Qt::Vertical);
    m_separatorLeft->setLineThickness(1);
    grid->addItem(m_separatorLeft, 0, 3, 7, 1);
    const bool temperature =
        item(quorvel::Gui::RCT_Display, "Status_Temperature", 124, RU_PropertyRange, buttonHeight, 2, 10, 1);
    const bool humidity =
        item(quorvel::Gui::RCT_Display, "Status_Humidity", 125, RU_PropertyRange, buttonHeight, 4, 10, 1);
    if (temperature || humidity)
        m_environmentLabel = text(QT_TR_NOOP("Environment"), 1, 8, 3, Qt::AlignLeft);
    if (temperature)
        m_temperatureLabel = text(QT_TR_NOOP("T"), 2, 9, 1, Qt::AlignRight | Qt::AlignVCenter);
    if (humidity)
        m_humidityLabel = text(QT_TR_NOOP("hum."), 4, 9, 1, Qt::AlignRight | Qt::AlignVCenter);
}

void CDeviceDetailsPageGeneralVantor::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    ADeviceDetailsPage::updateStyleSettings(style);
    const QPalette::ColorGroup group = palette().currentColorGroup();
    for (TextItem *label : texts()) {
        if (label)
            label->setBrush(palette().brush(group, QPalette::Text));
    }
    for (CGraphicsLineLayoutItem *separator : { m_separatorLeft, m_separatorRight }) {
        if (separator)
            separator->setBrush(palette().brush(group, QPalette::Button));
    }
}

} // namespace P7742::GUI::DetailsViews
