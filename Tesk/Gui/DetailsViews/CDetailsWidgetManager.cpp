// The details windows' registry: opening, the close filter, the removals, notices to the
// windows of a device, and closing all for later.
#include "Gui/DetailsViews/CDetailsWidgetManager.h"

#include "Gui/CNoticeKey.h"
#include "Gui/DetailsViews/ADetailsWidget.h"
#include "Gui/DetailsViews/CChannelDetailsWidget.h"
#include "Gui/DetailsViews/CDetailsInfoBar.h"
#include "Gui/DetailsViews/CDeviceDetailsWidget.h"
#include "Gui/Views/RemoteView/CRemoteItemView.h"
#include "Gui/mainWindow/CMainWindow.h"

#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "DataModel/device.h"
#include "DetailsViews/CChannelDetailsViewDefinition.h"
#include "DetailsViews/CDeviceDetailsViewDefinition.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QCloseEvent>
#include <QEvent>
#include <QWidget>

#include <iterator>

namespace P7742::GUI::DetailsViews {

using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::KeyType;

// --- restore entries ---

CDetailsWidgetManager::CRestoreData::CRestoreData(const ADetailsWidget *window)
{
    *this = window;
}

CDetailsWidgetManager::CRestoreData::CRestoreData(const CRestoreData &other)
    : m_lastActiveChannelPage(other.m_lastActiveChannelPage)
    , m_pos(other.m_pos)
    , m_windowState(other.m_windowState)
    , m_type(other.m_type)
{
    if (other.m_key)
        setKey(*other.m_key);
}

CDetailsWidgetManager::CRestoreData &CDetailsWidgetManager::CRestoreData::operator=(const CRestoreData &other)
{
    if (this == &other)
        return *this;
    m_key.reset();
    if (other.m_key)
        setKey(*other.m_key);
    m_lastActiveChannelPage = other.m_lastActiveChannelPage;
    m_pos = other.m_pos;
    m_windowState = other.m_windowState;
    m_type = other.m_type;
    return *this;
}

CDetailsWidgetManager::CRestoreData &CDetailsWidgetManager::CRestoreData::operator=(const ADetailsWidget *window)
{
    m_key.reset();
    if (window == nullptr)
        return *this;
    m_pos = window->pos();
    const ADetailsViewDefinition *definition = window->viewDefinition();
    if (definition == nullptr)
        return *this;
    m_windowState = window->windowState();
    m_type = definition->type();
    const quint16 device = definition->targetKey().deviceId();
    if (m_type == ADetailsViewDefinition::T_Device)
        m_key = std::make_unique<CDeviceKey>(device);
    else if (m_type == ADetailsViewDefinition::T_Channel)
        m_key = std::make_unique<CDeviceChannelKey>(device, definition->channelNumber());
    return *this;
}

CDetailsWidgetManager::CRestoreData::~CRestoreData() = default;

const CDetailsWidgetManager::CKey *CDetailsWidgetManager::CRestoreData::key() const
{
    return m_key && isWindowKey(*m_key) ? m_key.get() : nullptr;
}

void CDetailsWidgetManager::CRestoreData::setKey(const CKey &key)
{
    if (m_key && m_key->type() == key.type()) {
        *m_key = key;
        return;
    }
    m_key.reset(CKey::createObject(key.type()));
    if (m_key)
        *m_key = key;
}

// --- the manager ---

CDetailsWidgetManager::CDetailsWidgetManager(QObject *parent)
    : QObject(parent)
{
}

CDetailsWidgetManager::~CDetailsWidgetManager()
{
    clear();
}

bool CDetailsWidgetManager::isWindowKey(const CKey &key)
{
    return key.type() == KeyType::Device || key.type() == KeyType::DeviceChannel;
}

void CDetailsWidgetManager::append(const ADetailsViewDefinition *definition, int windowState, QWidget *parent)
{
    if (definition == nullptr)
        return;
    const CKey key = definition->targetKey();
    if (!key.isValid())
        return;
    dropGone();
    if (m_windows.contains(key)) {
        activate(key);
        return;
    }
    const Qt::WindowFlags flags =
        Qt::Tool | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
    ADetailsWidget *window = nullptr;
    switch (definition->type()) {
    case ADetailsViewDefinition::T_Device:
        window = new CDeviceDetailsWidget(parent, flags);
        break;
    case ADetailsViewDefinition::T_Channel:
        window = new CChannelDetailsWidget(parent, flags);
        break;
    default:
        return;
    }
    // Closing a details window never ends the application.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    const QPointer<ADetailsWidget> guarded(window);
    m_windows.insert(key, guarded);
    m_windowsByDevice.insert(key.deviceId(), guarded);
    window->installEventFilter(this);
    window->setWindowState(Qt::WindowStates(windowState));
    window->setDetailsInfo(definition);
    connect(window, &ADetailsWidget::action, this, &CDetailsWidgetManager::action, Qt::DirectConnection);
    connect(window, &ADetailsWidget::tryAction, this, &CDetailsWidgetManager::tryAction, Qt::DirectConnection);
    if (definition->startPageIndex() == -1)
        window->setCurrentIndex(m_lastPages.value(key, CPageIndexes(0, 0)));
}

bool CDetailsWidgetManager::activate(const CKey &key)
{
    if (!isWindowKey(key))
        return false;
    if (ADetailsWidget *window = find(key)) {
        window->show();
        window->raise();
        window->activateWindow();
    }
    return true;
}

ADetailsWidget *CDetailsWidgetManager::find(const CKey &key) const
{
    return isWindowKey(key) ? m_windows.value(key).data() : nullptr;
}

QList<CDetailsWidgetManager::CKey> CDetailsWidgetManager::list() const
{
    QList<CKey> keys;
    for (auto it = m_windows.cbegin(); it != m_windows.cend(); ++it)
        if (!it.value().isNull())
            keys << it.key();
    return keys;
}

void CDetailsWidgetManager::dropGone()
{
    // A window its Qt parent took down with itself is no longer open.
    for (auto it = m_windows.begin(); it != m_windows.end();)
        it = it.value().isNull() ? m_windows.erase(it) : std::next(it);
    for (auto it = m_windowsByDevice.begin(); it != m_windowsByDevice.end();)
        it = it.value().isNull() ? m_windowsByDevice.erase(it) : std::next(it);
}

void CDetailsWidgetManager::setPosition(const CKey &key, const QPoint &point)
{
    if (ADetailsWidget *window = find(key))
        window->move(point);
}

void CDetailsWidgetManager::setWindowState(const CKey &key, Qt::WindowStates state)
{
    if (ADetailsWidget *window = find(key))
        window->setWindowState(state);
}

Qt::WindowStates CDetailsWidgetManager::windowState(const CKey &key) const
{
    const ADetailsWidget *window = find(key);
    return window ? window->windowState() : Qt::WindowStates();
}

void CDetailsWidgetManager::setInformation(const ADetailsViewDefinition *definition)
{
    if (definition == nullptr)
        return;
    if (ADetailsWidget *window = find(definition->targetKey()))
        window->setDetailsInfo(definition); // a window holds its first definition only
}

CDetailsWidgetManager::WindowList CDetailsWidgetManager::allWindows() const
{
    return m_windows.values();
}

CDetailsWidgetManager::WindowList CDetailsWidgetManager::windowsOf(quint16 deviceId) const
{
    return m_windowsByDevice.values(deviceId);
}

void CDetailsWidgetManager::show(const CKey &id)
{
    setShown(id, true);
}

void CDetailsWidgetManager::hide(const CKey &id)
{
    setShown(id, false);
}

void CDetailsWidgetManager::setShown(const CKey &id, bool shown)
{
    const WindowList windows = id.isValid() ? WindowList{ m_windows.value(id) } : allWindows();
    for (const QPointer<ADetailsWidget> &window : windows)
        if (window)
            window->setVisible(shown);
}

bool CDetailsWidgetManager::isRegistered(const ADetailsWidget *window) const
{
    for (const QPointer<ADetailsWidget> &open : m_windows)
        if (open == window)
            return true;
    return false;
}

bool CDetailsWidgetManager::unregister(ADetailsWidget *window, CKey *key)
{
    for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
        if (it.value() != window)
            continue;
        const CKey found = it.key();
        m_windows.erase(it);
        m_windowsByDevice.remove(found.deviceId(), QPointer<ADetailsWidget>(window));
        if (key)
            *key = found;
        return true;
    }
    return false;
}

void CDetailsWidgetManager::dispose(ADetailsWidget *window)
{
    window->hide();
    window->deleteLater();
}

bool CDetailsWidgetManager::retire(ADetailsWidget *window)
{
    CKey key;
    if (!unregister(window, &key))
        return false;
    if (isWindowKey(key))
        m_lastPages.insert(key, window->currentIndex());
    window->removeEventFilter(this);
    dispose(window);
    return true;
}

bool CDetailsWidgetManager::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Close)
        return QObject::eventFilter(watched, event);
    auto *window = qobject_cast<ADetailsWidget *>(watched);
    if (window == nullptr)
        return QObject::eventFilter(watched, event);
    CKey key;
    bool registered = false;
    for (auto it = m_windows.cbegin(); it != m_windows.cend(); ++it) {
        if (it.value() == window) {
            key = it.key();
            registered = true;
            break;
        }
    }
    if (!registered)
        return QObject::eventFilter(watched, event);

    bool accept = true;
    const QPointer<ADetailsWidget> guard(window);
    emit aboutToClose(key.toString(), accept);
    if (guard.isNull()) { // a receiver took it down itself
        event->ignore();
        return true;
    }
    if (!accept) {
        event->ignore();
        return true;
    }
    // Out of both registries at once; deleted only once control has left its close event.
    retire(window);
    event->accept();
    return true;
}

void CDetailsWidgetManager::closeWindow(const QPointer<ADetailsWidget> &window)
{
    if (window.isNull())
        return;
    window->close();
    if (window.isNull())
        return;
    // Refused: the removal takes it down all the same, its tab remembered as on a close.
    retire(window.data());
}

void CDetailsWidgetManager::remove(const ADetailsViewDefinition *definition)
{
    if (definition == nullptr)
        return;
    const CKey key = definition->targetKey();
    if (key.isValid())
        closeWindow(m_windows.value(key));
}

void CDetailsWidgetManager::remove(const CKey &key)
{
    if (key.type() == KeyType::DeviceChannel)
        closeWindow(m_windows.value(key));
}

void CDetailsWidgetManager::removeDevice(const CKey &deviceKey, bool forget)
{
    const quint16 device = deviceKey.deviceId();
    for (const QPointer<ADetailsWidget> &window : windowsOf(device))
        closeWindow(window);
    if (!forget)
        return;
    for (auto it = m_lastPages.begin(); it != m_lastPages.end();) {
        if (it.key().deviceId() == device)
            it = m_lastPages.erase(it);
        else
            ++it;
    }
    for (auto it = m_restoreData.begin(); it != m_restoreData.end();) {
        const CKey *key = (*it)->key();
        if (key && key->deviceId() == device)
            it = m_restoreData.erase(it);
        else
            ++it;
    }
}

void CDetailsWidgetManager::saveAndCloseAll()
{
    for (const QPointer<ADetailsWidget> &window : allWindows()) {
        if (window.isNull())
            continue;
        m_restoreData.push_back(std::make_unique<CRestoreData>(window.data()));
        closeWindow(window);
    }
}

void CDetailsWidgetManager::restoreAll()
{
    Controller::AController *controller = Views::RemoteView::CRemoteItemView::installedController();
    Controller::CDeviceManager *devices = controller ? controller->deviceManager() : nullptr;
    if (devices == nullptr)
        return; // nothing can be reopened yet: the entries stay for a later call
    std::vector<std::unique_ptr<CRestoreData>> entries;
    entries.swap(m_restoreData);
    for (const std::unique_ptr<CRestoreData> &entry : entries) {
        const CKey *key = entry->key();
        if (key == nullptr)
            continue;
        // A device gone from the project leaves the definition without a valid key.
        if (entry->type() == ADetailsViewDefinition::T_Device) {
            CDeviceDetailsViewDefinition definition;
            devices->deviceDetailsViewDefinition(*key, definition);
            append(&definition, int(entry->windowState()), GetMainWindow());
        } else if (entry->type() == ADetailsViewDefinition::T_Channel) {
            CChannelDetailsViewDefinition definition;
            devices->channelDetailsViewDefinition(*key, definition);
            append(&definition, int(entry->windowState()), GetMainWindow());
        }
        setPosition(*key, entry->pos());
    }
    show(CKey());
}

void CDetailsWidgetManager::clear()
{
    for (const QPointer<ADetailsWidget> &window : allWindows())
        closeWindow(window);
    m_restoreData.clear();
    // Whatever is left (a window a receiver kept from both closes) goes as well.
    for (const QPointer<ADetailsWidget> &window : allWindows()) {
        if (window) {
            window->removeEventFilter(this);
            dispose(window.data());
        }
    }
    m_windowsByDevice.clear();
    m_windows.clear();
}

void CDetailsWidgetManager::emitToWindows(const WindowList &windows, DataType type, const QVariant &id,
                                          qulonglong changes, const QVariant &value)
{
    // A page may close its own or another window while a notice is delivered: a window
    // closed meanwhile (unregistered, its delete pending) hears no more.
    for (const QPointer<ADetailsWidget> &window : windows)
        if (window && isRegistered(window.data()))
            window->emitDataChanged(type, id, changes, value);
}

bool CDetailsWidgetManager::onPropertyWriteRefused(const QString &propertyKey, const QString &text)
{
    const CDevicePropertyKey key(propertyKey);
    if (!key.isValid())
        return false;
    bool shown = false;
    for (auto it = m_windows.cbegin(); it != m_windows.cend(); ++it) {
        const CKey &windowKey = it.key();
        if (it.value().isNull() || windowKey.deviceId() != key.deviceId())
            continue;
        // A channel window hears its own channel's refusals and the device's.
        if (windowKey.type() == KeyType::DeviceChannel && key.channelNumber() > 0
            && CDeviceChannelKey(windowKey).channelNumber() != key.channelNumber())
            continue;
        if (CDetailsInfoBar *bar = it.value()->infoBar()) {
            bar->showNotice(text);
            shown = true;
        }
    }
    return shown;
}

void CDetailsWidgetManager::onDataChanged(DataType dataType, QVariant id, qulonglong changes, QVariant v)
{
    switch (dataType) {
    case DT_Device: {
        CDeviceKey key;
        if (!key.fromString(id.toString()))
            return; // no device of that id
        emitToWindows(windowsOf(key.deviceId()), dataType, id, changes, v);
        if ((changes & DataModel::CDeviceRecord::M_Flags) == 0)
            return;
        Controller::AController *controller = Views::RemoteView::CRemoteItemView::installedController();
        DataModel::CDeviceRecord record(DataModel::CDeviceRecord::M_Flags);
        record.setUniqueId(id);
        if (controller && controller->getRecord(&record) && !record.isInProject())
            removeDevice(key, true);
        return;
    }
    case DT_ProjectSettings:
        emitToWindows(allWindows(), dataType, id, changes, v);
        return;
    case DT_DeviceProperty: {
        // Without an open window nobody hears it.
        if (m_windowsByDevice.isEmpty())
            return;
        emitToWindows(windowsOf(CNoticeKey::property(id).deviceId()), dataType, id, changes, v);
        return;
    }
    default:
        return;
    }
}

void CDetailsWidgetManager::onDataAboutToBeRemoved(DataType dataType, QVariant id, QVariant)
{
    if (dataType != DT_Device)
        return;
    CDeviceKey key;
    if (key.fromString(id.toString()) && key.isValid())
        removeDevice(key, true);
}

} // namespace P7742::GUI::DetailsViews
