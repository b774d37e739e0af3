#include "Gui/DetailsViews/CDeviceDetailsPageGeneralLx.h"

#include "Controller/AController.h"
#include "Gui/DetailsViews/DevicePageSupport.h"
#include "Types/DetailsViews/CDeviceDetailsViewDefinition.h"
#include "Types/DetailsViews/CPageInfo.h"
#include "dataTypes/DeviceType.h"

#include <QCoreApplication>
#include <QGraphicsSimpleTextItem>

#include <utility>

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageGeneralLx::CDeviceDetailsPageGeneralLx(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                                         const CPageInfo &pageInfo)
    : CDeviceDetailsPageGeneral(parent, definition, pageInfo)
{
}

void CDeviceDetailsPageGeneralLx::clockSelectionEnabled(int inputMode, bool &d1d2, bool &d3d4)
{
    d1d2 = inputMode == 2 || inputMode == 4;
    d3d4 = inputMode == 3 || inputMode == 4;
}

void CDeviceDetailsPageGeneralLx::createContent()
{
    createTemperatureSection();
    if (devicePageSupport::supportsProperty(pageInfo().targetKey().deviceId(), QStringLiteral("Input_Digital_Sync"))) {
        createDigitalInputSection();
    } else {
        const QString model = info() ? quorvel::CoreLib::deviceEnumToString(info()->deviceType()) : QString();
        const QString tuning = QCoreApplication::translate("P7742Text", "Tuning");
        const QString show = QCoreApplication::translate("P7742Text", "Show");
        m_noteLong = createNoticeText(tr("Since analog and digital signals are applied to the same input connector,\n"
                                         "the Input mode of the %1 cannot be changed when Tesk is in %2 or %3 mode.")
                                          .arg(model, tuning, show),
                                      m_contentWidget);
        m_noteShort = createNoticeText(tr("Since analog and digital signals are applied to the\n"
                                          "same input connector, the Input mode of the %1\n"
                                          "cannot be changed when Tesk is in %2 or %3\nmode.")
                                           .arg(model, tuning, show),
                                       m_contentWidget);
        m_noteTitle = createNoticeText(tr("Note:"), m_contentWidget);
    }
    layoutContent();
}

QGraphicsItem *CDeviceDetailsPageGeneralLx::createRowItem(RemoteControlType type, const QString &property,
                                                          int function, quint16 record, const QString &rowLabel)
{
    QGraphicsItem *created = createBareItem(type, property, function, m_contentWidget, record);
    if (created)
        m_rowLabels.insert(function, createNoticeText(rowLabel, m_contentWidget));
    return created;
}

void CDeviceDetailsPageGeneralLx::createDigitalInputSection()
{
    if (!m_contentWidget)
        return;
    m_headerD1D2 = createNoticeText(tr("Input D1/D2"), m_contentWidget);
    m_headerD3D4 = createNoticeText(tr("Input D3/D4"), m_contentWidget);
    if (devicePageSupport::supportsProperty(pageInfo().targetKey().deviceId(), QStringLiteral("Input_Digital_Mode"))) {
        // Only there to have the input modes monitored; the D1/D2 radio takes its slot next.
        if (QGraphicsItem *list = createItem(quorvel::Gui::RCT_List, QStringLiteral("Settings_InputModes"),
                                             F_InputMode, m_contentWidget, RU_ItemRange, 0, 0)) {
            if (CControlData *item = CControlData::topLevelControl(list))
                item->setVisible(false);
            else
                list->setVisible(false);
        }
        createRowItem(quorvel::Gui::RCT_SwitchRadio, QStringLiteral("Input_Digital_Mode"), F_InputMode, 1,
                      tr("Clock selection"));
        createRowItem(quorvel::Gui::RCT_SwitchRadio, QStringLiteral("Input_Digital_Mode"), 7, 3, tr("Clock selection"));
    }
    createRowItem(quorvel::Gui::RCT_Display, QStringLiteral("Input_Digital_Sync"), 76, 1, tr("Input lock"));
    createRowItem(quorvel::Gui::RCT_Display, QStringLiteral("Input_Digital_SampleStatus"), 77, 1, tr("Sampling rate"));
    createRowItem(quorvel::Gui::RCT_Display, QStringLiteral("Input_Digital_Sync"), 84, 3, tr("Input lock"));
    createRowItem(quorvel::Gui::RCT_Display, QStringLiteral("Input_Digital_SampleStatus"), 85, 3, tr("Sampling rate"));
}

void CDeviceDetailsPageGeneralLx::layoutContent()
{
    CDeviceDetailsPageGeneral::layoutContent();
    const QSizeF size = contentSize();
    const qreal W = size.width();
    const qreal H = size.height();
    if (W <= 0 || H <= 0)
        return;
    const int L = int(0.35 * W);
    const qreal X = L + 5;
    if (m_noteLong) {
        m_noteTitle->setPos(X, 10);
        m_noteLong->setPos(X, 25);
        m_noteShort->setPos(X, 25);
        const bool shortNote = useShortNote(pageBody()->geometry().width(), m_noteLong->boundingRect().width());
        m_noteShort->setVisible(shortNote);
        m_noteLong->setVisible(!shortNote);
        return;
    }
    const int x = int(L + 105);
    const qreal A = W - L - 115;
    const int s = int(0.075 * H);
    auto place = [&](int function, int y, int width) {
        CControlData *item = control(function);
        if (!item)
            return false;
        item->setRect(QRectF(x, y, width, 20));
        if (QGraphicsSimpleTextItem *label = m_rowLabels.value(function))
            label->setPos(X, y + 4);
        return true;
    };
    place(F_InputMode, int(0.178 * H), int(A));
    place(7, int(0.577 * H), int(A));
    if (m_headerD1D2)
        m_headerD1D2->setPos(x, 0.12 * H);
    if (m_headerD3D4)
        m_headerD3D4->setPos(x, 0.52 * H);
    for (const auto &column : { std::pair<int, int>(76, int(0.25 * H)), std::pair<int, int>(84, int(0.65 * H)) }) {
        int y = column.second;
        for (int function : { column.first, column.first + 1 }) {
            if (place(function, y, int(0.5 * A)))
                y += s;
        }
    }
}

void CDeviceDetailsPageGeneralLx::updateButtons()
{
    bool d1d2 = false;
    bool d3d4 = false;
    clockSelectionEnabled(m_inputMode, d1d2, d3d4);
    if (CControlData *radio = control(F_InputMode))
        radio->setItemEnabled(d1d2);
    if (CControlData *radio = control(7))
        radio->setItemEnabled(d3d4);
}

} // namespace P7742::GUI::DetailsViews
