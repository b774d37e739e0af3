// The noise area: its controls, the channels of the selected sources, their monitoring and
// the Mute and level roads.
#include "Gui/Views/SystemCheckView/CNoiseArea.h"

#include "Gui/CNoticeKey.h"
#include "Gui/Views/CMonitoringLedger.h"
#include "Gui/Views/ServiceView/TitledBox.h"

#include "CTitleWidget.h"
#include "remoteControl/CRemoteActionData.h"
#include "remoteControl/CRemotePushButton.h"
#include "remoteControl/CRemoteSpinBox.h"

#include "Controller/CController.h"
#include "Controller/CSourceManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CSourceGroupKey.h"

#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

namespace P7742::GUI::Views {

using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::Gui::CRemotePushButton;
using quorvel::Gui::StateFlags;

namespace {

const QString kNoisePower = QStringLiteral("Settings_PwrOn");
const QString kNoiseMute = QStringLiteral("Config_Mute");
const QString kNoiseLevel = QStringLiteral("Config_FreqGenLevel");
// The gap between Mute and the level where they share a row.
constexpr int kLevelGap = 10;

CDevicePropertyKey noiseChannelProperty(const CNoiseArea::CDeviceChannelKey &channel, const QString &name)
{
    return CDevicePropertyKey(channel.deviceId(), channel.channelNumber(), name);
}

} // namespace

CNoiseArea::CNoiseArea(QWidget *parent)
    : ARemoteArea(parent)
    , m_channelLedger(std::make_unique<CMonitoringLedger>(controller()))
{
    setupUi();
    retranslateUi();
    connectUi();
}

CNoiseArea::~CNoiseArea() = default;

TableId CNoiseArea::relevantTableId() const
{
    return TID_Sources;
}

QStringList CNoiseArea::propertiesForDeviceMonitoring() const
{
    return { kNoisePower };
}

QStringList CNoiseArea::propertiesForChannelMonitoring() const
{
    return { kNoiseMute, kNoiseLevel };
}

void CNoiseArea::setupUi()
{
    QList<QPair<QString, quorvel::Gui::StateFlag>> images;
    createImageList(images);
    m_titleWidget = new quorvel::Gui::CTitleWidget(this);
    m_powerButton = createRemoteButton(QString(), "RemoteArea_Power", 4, CRemotePushButton::SBI_BarCircle);
    m_muteButton = createRemoteButton(tr("Mute"), "RemoteArea_Mute", 13, CRemotePushButton::SBI_Speaker);
    m_levelControl = new quorvel::Gui::CRemoteSpinBox(false, m_titleWidget, QStringLiteral("RemoteArea_NoiseLevel"),
                                                      quorvel::Gui::ActionType(1));
    m_levelControl->imageList() = images;
    m_levelControl->updateSignalWindow();
    m_levelControl->setEnabled(false);
    m_levelControl->onWorkModeChanging(quorvel::Gui::ARemoteControl::WM_Operate);
    m_levelControl->show();
    m_levelLabel = new QLabel(m_titleWidget);

    // The controls in one row: Power, Mute, a gap, the level's label and box; where the box
    // is narrower than that row, the level goes under the buttons (see arrangeControls()).
    const QHBoxLayout *row = ServiceView::titledBoxRow(this);
    m_controls = new QGridLayout;
    m_controls->setContentsMargins(row->contentsMargins());
    m_controls->setHorizontalSpacing(row->spacing());
    m_controls->setVerticalSpacing(row->contentsMargins().top());
    delete row;
    m_levelGap = new QSpacerItem(kLevelGap, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_controls->addWidget(m_powerButton->widget(), 0, 0, Qt::AlignLeft);
    m_controls->addWidget(m_muteButton->widget(), 0, 1, Qt::AlignLeft);
    m_controls->addItem(m_levelGap, 0, 2);
    m_controls->addWidget(m_levelLabel, 0, 3);
    m_controls->addWidget(m_levelControl->widget(), 0, 4);
    m_titleWidget->setContentsLayout(m_controls);
    ServiceView::placeTitledBox(this, m_titleWidget);
}

int CNoiseArea::controlsWidth(bool oneRow) const
{
    const QMargins margins = m_controls->contentsMargins();
    const int spacing = m_controls->horizontalSpacing();
    const int power = m_powerButton->widget()->sizeHint().width();
    const int mute = m_muteButton->widget()->sizeHint().width();
    const int label = m_levelLabel->sizeHint().width();
    const int level = m_levelControl->widget()->sizeHint().width();
    const int inner = oneRow ? power + mute + kLevelGap + label + level + 4 * spacing
                             : qMax(power, label) + qMax(mute, level) + spacing;
    // The title frame's own edges around its contents.
    const int frame = qMax(0, m_titleWidget->sizeHint().width() - m_controls->sizeHint().width());
    return margins.left() + inner + margins.right() + frame;
}

int CNoiseArea::oneRowWidth() const
{
    // In one row the layout's own width, and what it adds to the sum of the hints kept for the
    // time the controls stand in two rows.
    if (m_oneRow) {
        const int laidOut = ARemoteArea::sizeHint().width();
        m_oneRowExtra = laidOut - controlsWidth(true);
        return laidOut;
    }
    return controlsWidth(true) + m_oneRowExtra;
}

void CNoiseArea::arrangeControls()
{
    const bool oneRow = width() >= oneRowWidth();
    if (oneRow == m_oneRow)
        return;
    m_oneRow = oneRow;
    QWidget *level = m_levelControl->widget();
    m_controls->removeWidget(m_levelLabel);
    m_controls->removeWidget(level);
    m_levelGap->changeSize(oneRow ? kLevelGap : 0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_controls->addWidget(m_levelLabel, oneRow ? 0 : 1, oneRow ? 3 : 0);
    m_controls->addWidget(level, oneRow ? 0 : 1, oneRow ? 4 : 1);
    m_controls->invalidate();
}

QSize CNoiseArea::minimumSizeHint() const
{
    // The buttons and the level keep their texts: at the least the two rows' width.
    return QSize(controlsWidth(false), ARemoteArea::minimumSizeHint().height());
}

QSize CNoiseArea::sizeHint() const
{
    // At its best in one row; the height the controls' present rows need.
    const QSize laidOut = ARemoteArea::sizeHint();
    return m_oneRow ? laidOut : QSize(qMax(laidOut.width(), oneRowWidth()), laidOut.height());
}

bool CNoiseArea::event(QEvent *event)
{
    // A new width, or the controls' hints changed (a language, the buttons' states online)
    // while the box is laid out (before that its width is none a layout gave).
    if (event->type() == QEvent::Resize || (event->type() == QEvent::LayoutRequest && isVisible()))
        arrangeControls();
    return ARemoteArea::event(event);
}

void CNoiseArea::retranslateUi()
{
    m_titleWidget->setWindowTitle(tr("Remote"));
    m_powerButton->setDisplayName(tr("Power"));
    m_powerButton->setToolTip(tr("Set all amplifiers of selected sources to Power On/Off."));
    m_muteButton->setDisplayName(tr("Mute"));
    m_muteButton->setToolTip(tr("Set all channels of selected sources to Mute On/Off."));
    m_levelLabel->setText(tr("Freq. gen. level:"));
    if (QDoubleSpinBox *box = m_levelControl->spinBox()) {
        m_levelControl->setValue(QVariant(QString()));
        box->setMinimumWidth(110);
        box->setRange(-999.0, 999.0);
        box->setSingleStep(0.5);
        box->setSuffix(QStringLiteral("dBu"));
        box->setDecimals(1);
        box->setAlignment(Qt::AlignRight);
    }
}

void CNoiseArea::connectUi()
{
    connect(m_powerButton, &CRemotePushButton::tryAction, this, &CNoiseArea::onBtnPowerClicked);
    connect(m_muteButton, &CRemotePushButton::tryAction, this, &CNoiseArea::onBtnMuteClicked);
    connect(m_levelControl, &quorvel::Gui::CRemoteSpinBox::tryAction, this, &CNoiseArea::onDigiNoiseGenLevelChanged);
}

void CNoiseArea::startDeviceMonitoring(unsigned short deviceId)
{
    ARemoteArea::startDeviceMonitoring(deviceId);
    if (deviceId == 0)
        startChannelMonitoring(CDeviceChannelKey());
}

void CNoiseArea::stopDeviceMonitoring(unsigned short deviceId)
{
    ARemoteArea::stopDeviceMonitoring(deviceId);
    if (deviceId == 0)
        stopChannelMonitoring(CDeviceChannelKey());
}

void CNoiseArea::startChannelMonitoring(const CDeviceChannelKey &channel)
{
    if (!monitoringAllowed())
        return;
    if (!channel.isValid()) {
        for (const CDeviceChannelKey &each : qAsConst(m_channels))
            startChannelMonitoring(each);
        return;
    }
    QList<CDevicePropertyKey> keys;
    for (const QString &name : propertiesForChannelMonitoring())
        keys << noiseChannelProperty(channel, name);
    m_channelLedger->take(channel.toString(), keys); // a channel already held takes nothing
}

void CNoiseArea::stopChannelMonitoring(const CDeviceChannelKey &channel)
{
    if (!monitoringAllowed())
        return;
    if (!channel.isValid()) {
        for (const CDeviceChannelKey &each : qAsConst(m_channels))
            stopChannelMonitoring(each);
        return;
    }
    m_channelLedger->release(channel.toString());
}

void CNoiseArea::onExternalCurrentTabChanged(TableId table)
{
    if (table != TID_Sources || table == m_currentTableId)
        return;
    m_currentTableId = table;
    startDeviceMonitoring(0);
    if (m_viewInUse)
        updateControls();
}

void CNoiseArea::onExternalSelectionChanged(const QList<QVariant> &items, TableId table)
{
    if (table != relevantTableId())
        return;
    QList<unsigned short> oldDevices = m_selectedDeviceIds;
    QList<CDeviceChannelKey> oldChannels = m_channels;
    m_selectedDeviceIds.clear();
    m_channels.clear();
    Controller::CSourceManager *sources = Controller::CSourceManager::getInstance();
    for (const QVariant &item : items) {
        const quorvel::CoreLib::DataTypes::CSourceGroupKey group(item.toULongLong());
        const QList<CDeviceChannelKey> listed = sources ? sources->listChannels(group, false) : QList<CDeviceChannelKey>();
        for (const CDeviceChannelKey &channel : listed) {
            m_channels << channel;
            // A channel still selected keeps its monitoring; one listed again takes nothing.
            if (oldChannels.contains(channel))
                oldChannels.removeAll(channel);
            else if (m_channels.count(channel) == 1)
                startChannelMonitoring(channel);
            const unsigned short deviceId = channel.deviceId();
            if (m_selectedDeviceIds.contains(deviceId))
                continue;
            m_selectedDeviceIds << deviceId;
            if (oldDevices.contains(deviceId))
                oldDevices.removeAll(deviceId);
            else
                ARemoteArea::startDeviceMonitoring(deviceId);
        }
    }
    for (unsigned short deviceId : qAsConst(oldDevices))
        ARemoteArea::stopDeviceMonitoring(deviceId);
    for (const CDeviceChannelKey &channel : qAsConst(oldChannels)) {
        if (!m_channels.contains(channel))
            stopChannelMonitoring(channel);
    }
    if (m_viewInUse)
        updateControls();
}

void CNoiseArea::onAppOnlineModeChanged(ApplicationOnlineOperationMode, ApplicationOnlineOperationMode)
{
    updateControls();
}

void CNoiseArea::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    ARemoteArea::onDataChanged(type, id, changedMembers, extra);
    const quint64 valueOrFlags = DataModel::CDevicePropertyRecord::M_Value | DataModel::CDevicePropertyRecord::M_Flags;
    if (m_currentTableId != TID_Sources || !(changedMembers & valueOrFlags) || type != DT_DeviceProperty || !m_viewInUse
        || m_channels.isEmpty())
        return;
    const CDevicePropertyKey &key = CNoticeKey::property(id);
    if (key.isValid() && key.propertyName() == kNoiseLevel
        && m_channels.contains(CDeviceChannelKey(key.deviceId(), key.channelNumber())))
        markStale(SC_Level);
}

void CNoiseArea::refreshStale(int controls)
{
    ARemoteArea::refreshStale(controls);
    if (!(controls & SC_Everything) && (controls & SC_Level))
        updateNoiseGenLevel();
}

void CNoiseArea::updateControls()
{
    updatePower();
    updateMute();
    updateNoiseGenLevel();
}

bool CNoiseArea::channelControlsAvailable()
{
    return appOnlineMode == AOOM_Online && m_currentTableId == TID_Sources && !m_channels.isEmpty();
}

void CNoiseArea::updateMute()
{
    if (!channelControlsAvailable()) {
        showButtonOff(m_muteButton, true);
        return;
    }
    Controller::CController *c = controller();
    int counted = 0;
    int muted = 0;
    int offline = 0;
    int waiting = 0;
    for (const CDeviceChannelKey &channel : qAsConst(m_channels)) {
        bool fileDevice = false;
        bool noAnswer = false;
        if (!readDevice(channel.deviceId(), fileDevice, noAnswer) || fileDevice) {
            counted = -1;
            break;
        }
        if (noAnswer)
            ++offline;
        DataModel::CDevicePropertyRecord record(DataModel::CDevicePropertyRecord::M_Value
                                                | DataModel::CDevicePropertyRecord::M_Flags);
        record.setUniqueId(noiseChannelProperty(channel, kNoiseMute).toString());
        if (c && c->getRecord(&record)) {
            muted += record.value().toInt();
            if (!record.isLoaded())
                ++waiting;
        } else {
            ++waiting;
        }
        ++counted;
    }
    if (counted < 1) {
        showButtonOff(m_muteButton, false);
        return;
    }
    m_muteButton->setEnabled(true);
    if (muted == 0) {
        m_muteButton->setDifferentValues(false);
        m_muteButton->setChecked(false);
    } else if (muted == counted) {
        m_muteButton->setDifferentValues(false);
        m_muteButton->setChecked(true);
    } else {
        m_muteButton->setDifferentValues(true);
    }
    m_muteButton->setStateFlags(answerFlags(m_muteButton->stateFlags(), offline, waiting));
}

void CNoiseArea::updateNoiseGenLevel()
{
    if (!channelControlsAvailable()) {
        m_levelControl->setEnabled(false);
        m_levelControl->setDifferentValues(false);
        m_levelControl->setValue(QVariant(QString()));
        m_levelControl->setStateFlags(m_levelControl->stateFlags()
                                      & ~StateFlags(quorvel::Gui::SF_TimeOut | quorvel::Gui::SF_NotRead));
        return;
    }
    Controller::CController *c = controller();
    int offline = 0;
    int waiting = 0;
    float level = 0.0f;
    bool haveLevel = false;
    bool different = false;
    for (const CDeviceChannelKey &channel : qAsConst(m_channels)) {
        if (different)
            break;
        bool fileDevice = false;
        bool noAnswer = false;
        if (readDevice(channel.deviceId(), fileDevice, noAnswer) && noAnswer)
            ++offline;
        DataModel::CDevicePropertyRecord record(DataModel::CDevicePropertyRecord::M_Value
                                                | DataModel::CDevicePropertyRecord::M_Flags);
        record.setUniqueId(noiseChannelProperty(channel, kNoiseLevel).toString());
        if (c && c->getRecord(&record) && record.isLoaded()) {
            const float value = record.value().toFloat();
            if (haveLevel && value != level)
                different = true;
            level = value;
            haveLevel = true;
        } else {
            ++waiting;
        }
    }
    m_levelControl->setEnabled(true);
    m_levelControl->setDifferentValues(different);
    m_levelControl->setValue(QVariant(level));
    m_levelControl->setStateFlags(answerFlags(m_levelControl->stateFlags(), offline, waiting));
}

void CNoiseArea::writeChannels(const QString &name, const QVariant &value)
{
    if (m_currentTableId != TID_Sources)
        return;
    for (const CDeviceChannelKey &channel : qAsConst(m_channels))
        writeProperty(noiseChannelProperty(channel, name).toString(), value);
}

void CNoiseArea::onBtnMuteClicked(quorvel::Gui::CRemoteActionData &data)
{
    writeChannels(kNoiseMute, data.value);
    data.result = 0;
}

void CNoiseArea::onDigiNoiseGenLevelChanged(quorvel::Gui::CRemoteActionData &data)
{
    writeChannels(kNoiseLevel, data.value);
    data.result = 0;
}

} // namespace P7742::GUI::Views
