#include "Gui/Dialogs/CPropertiesTableMessageBox.h"

#include "CDeviceProperty.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CDeviceManager.h"
#include "DataModel/deviceChannel.h"
#include "Gui/CTableView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStandardItemModel>

namespace P7742::GUI::Dialogs {

namespace {
constexpr int kPropertyKeyRole = Qt::UserRole;
}

CPropertiesTableMessageBox::CPropertiesTableMessageBox(const QString &text, const QString &title, Icon icon,
                                                       StandardButtons buttons, const QList<CKey> &keys,
                                                       QWidget *parent)
    : CMessageBox(text, title, icon, buttons, parent)
{
    setupDialog();
    for (const CKey &key : keys)
        addProperty(CDevicePropertyKey(key));
}

CPropertiesTableMessageBox::CPropertiesTableMessageBox(QWidget *parent)
    : CMessageBox(QString(), QString(), NoIcon, NoButton, parent)
{
    setupDialog();
}

void CPropertiesTableMessageBox::setupDialog()
{
    CDialog::setMinimumSize(QSize(460, 400));
    auto *frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setLineWidth(1);
    frame->setForegroundRole(QPalette::Button);
    auto *frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);

    m_model = new QStandardItemModel(0, 3, this);
    m_model->setHorizontalHeaderLabels({ tr("Device"), tr("Channel"), tr("Property") });
    m_table = new CTableView(frame);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    m_table->setSortingEnabled(true);
    m_table->setModel(m_model);
    m_table->setColumnSizeParams(0, 80, 50);
    m_table->setColumnSizeParams(1, 80, 50);
    m_table->setColumnSizeParams(2, 200, -1);
    frameLayout->addWidget(m_table);
    CDialog::addWidget(frame, 2);
}

void CPropertiesTableMessageBox::addProperty(const CDevicePropertyKey &key)
{
    Controller::AController *controller = CApplication::controller();
    if (controller == nullptr)
        return;
    quorvel::RemLib::RemoteDriver::CDeviceProperty property;
    property.setKey(key);
    if (!controller->devicePropertyInfo(property))
        return;
    Controller::CDeviceManager *devices = controller->deviceManager();
    const quorvel::CoreLib::DataTypes::CRemId remId =
        devices ? devices->remId(key.deviceId()) : quorvel::CoreLib::DataTypes::CRemId();
    if (!remId.isValidId())
        return;
    QString channel;
    if (key.channelNumber() != 0) {
        DataModel::CDeviceChannelRecord record(DataModel::CDeviceChannelRecord::M_ChNumDisplay);
        record.setDeviceId(key.deviceId());
        record.setChannelNumber(key.channelNumber());
        if (controller->getRecord(&record))
            channel = record.chNumDisplay();
    }
    const QString name = property.subName().isEmpty() ? property.displayName() : property.subName();
    QList<QStandardItem *> row;
    for (const QString &text : { remId.toString(), channel, name }) {
        auto *item = new QStandardItem(text);
        item->setData(QVariant::fromValue(CKey(key)), kPropertyKeyRole);
        row.append(item);
    }
    m_model->appendRow(row);
}

QList<CPropertiesTableMessageBox::CDevicePropertyKey> CPropertiesTableMessageBox::listProperties() const
{
    QList<CDevicePropertyKey> keys;
    for (int row = 0; row < m_model->rowCount(); ++row)
        keys.append(CDevicePropertyKey(m_model->index(row, 0).data(kPropertyKeyRole).value<CKey>()));
    return keys;
}

void CPropertiesTableMessageBox::removeProperty(const CDevicePropertyKey &key)
{
    for (int row = m_model->rowCount() - 1; row >= 0; --row) {
        if (m_model->index(row, 0).data(kPropertyKeyRole).value<CKey>() == key)
            m_model->removeRow(row);
    }
}

} // namespace P7742::GUI::Dialogs
