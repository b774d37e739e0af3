#include "qvOcaFilterLxProperty.h"

#include "AOcaDevice.h"
#include "COcaLib.h"

#include <cmath>

namespace quorvel::RemLib::OcaLib::Proxy {

namespace {
// GetBand with the blob itself as output, so an empty answer can be told from a band.
using GetBandBlob = OcaProxyForms<OcaRootProxy, CqvOcaFilterLxProxy::Level, 21, OcaIn<>,
                                  OcaOut<CqvOcaFilterLxBandBlob>>;

QVariant parameter(COcaFilterLxProperty::PropertyId id, const CqvOcaFilterLxBand &band)
{
    using P = COcaFilterLxProperty;
    switch (id) {
    case P::Shape:
        return QVariant(int(band.shape));
    case P::FilterEnabled:
        return QVariant(band.filterEnabled);
    case P::PassbandGain:
        return QVariant(band.passbandGain);
    case P::SecondPassbandGain:
        return QVariant(band.secondPassbandGain);
    case P::Frequency:
        return QVariant(band.frequency);
    case P::SecondFrequency:
        return QVariant(band.secondFrequency);
    case P::Q:
        return QVariant(band.q);
    case P::SecondQ:
        return QVariant(band.secondQ);
    case P::Order:
        return QVariant(int(band.order));
    case P::SecondOrder:
        return QVariant(int(band.secondOrder));
    default:
        return QVariant();
    }
}

bool differs(const QVariant &now, const QVariant &before)
{
    if (now.userType() == QMetaType::Float) {
        const float a = now.toFloat();
        const float b = before.toFloat();
        return a != b || std::isnan(a) || std::isnan(b);
    }
    return now != before;
}
} // namespace

int COcaFilterLxProperty::m_instanceCounter = 0;
QHash<quint64, quint32> COcaFilterLxProperty::m_subscribeCounter;
QHash<quint64, bool> COcaFilterLxProperty::m_getEqBandFlag;

COcaFilterLxProperty::COcaFilterLxProperty()
{
    ++m_instanceCounter;
}

COcaFilterLxProperty::COcaFilterLxProperty(PropertyId id, const COcaObjectNumber &objectNumber)
    : AOcaMultiValueProperty(objectNumber)
    , m_propertyId(id)
{
    ++m_instanceCounter;
}

COcaFilterLxProperty::~COcaFilterLxProperty()
{
    --m_instanceCounter;
    COcaFilterLxProperty::clearHandles();
}

quint32 COcaFilterLxProperty::bandObjectNumber() const
{
    COcaObjectNumber band(m_objectNumber);
    band.setObjectNumber(255);
    return band.value();
}

quint64 COcaFilterLxProperty::bandKey() const
{
    return quint64(m_deviceId) | (quint64(m_objectNumber.channelNumber()) << 16) |
        (quint64(m_objectNumber.recordNumber()) << 32);
}

int COcaFilterLxProperty::addSubscription()
{
    if (m_sessionId == 0) {
        return 9;
    }
    if (COcaLib::instance() == nullptr) {
        return 6;
    }
    const quint64 key = bandKey();
    if (m_subscribeCounter.value(key) != 0) {
        ++m_subscribeCounter[key];
        m_subscribed = true;
        resetRxCount();
        return 0;
    }
    if (COcaDeviceProperty::addSubscription() == 0) {
        return 0;
    }
    if (const int status = handlerStatus(COcaLib::FilterLxHandler)) {
        return status;
    }
    const int status = beginSubscribe(bandObjectNumber(), COcaLib::FilterLxHandler);
    if (status == 0) {
        m_subscribeCounter.insert(key, 1);
        m_subscribed = true;
    }
    return status;
}

int COcaFilterLxProperty::removeSubscription()
{
    if (m_sessionId == 0) {
        return 9;
    }
    if (COcaLib::instance() == nullptr) {
        return 6;
    }
    const quint64 key = bandKey();
    const quint32 count = m_subscribeCounter.value(key);
    if (count == 0) {
        return 0;
    }
    if (count > 1) {
        --m_subscribeCounter[key];
        m_subscribed = false;
        return 0;
    }
    m_subscribeCounter[key] = 0;
    int result = 0;
    if (COcaDeviceProperty::removeSubscription() != 0) {
        result = handlerStatus(COcaLib::FilterLxHandler);
        if (result == 0) {
            result = beginUnsubscribe(bandObjectNumber(), COcaLib::FilterLxHandler);
            if (result == 0) {
                m_subscribeCounter.remove(key);
            }
        }
    }
    m_getEqBandFlag.remove(key);
    return result;
}

bool COcaFilterLxProperty::monitorProperty(bool on, const AOcaDevice *, bool request)
{
    if (!on) {
        return stopMonitoring();
    }
    if (subscriptionIs(true)) {
        return true;
    }
    m_monitored = true;
    m_subscriptionMode = Subscribe;
    m_destroyAfterSend = false;
    m_rxCounter = 0;
    if (m_sessionId != 0 && addSubscription() != 0) {
        return false;
    }
    if (!m_getEqBandFlag.value(bandKey()) && request) {
        requestValue();
    }
    return true;
}

bool COcaFilterLxProperty::requestValue()
{
    if (m_sessionId == 0 || hasHandleOfType(GetValueHandle)) {
        return false;
    }
    const quint64 key = bandKey();
    if (m_getEqBandFlag.value(key)) {
        return true;
    }
    unsigned int handle = 0;
    if (!beginGetValue(handle)) {
        return false;
    }
    m_getEqBandFlag.insert(key, true);
    onRequestValueSuccess(handle);
    return true;
}

void COcaFilterLxProperty::setDeviceId(unsigned short id)
{
    const quint64 mask = 0xFFFFu;
    QHash<quint64, bool> moved;
    for (auto it = m_getEqBandFlag.begin(); it != m_getEqBandFlag.end();) {
        if ((it.key() & mask) == m_deviceId) {
            moved.insert((it.key() & ~mask) | id, it.value());
            it = m_getEqBandFlag.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = moved.cbegin(); it != moved.cend(); ++it) {
        m_getEqBandFlag.insert(it.key(), it.value());
    }
    AOcaMultiValueProperty::setDeviceId(id);
}

CallbackReturnValue COcaFilterLxProperty::onCommandCallback(uint handle)
{
    COcaLibLock lock;
    if (m_handles.value(handle, NoHandle) != GetValueHandle) {
        return AOcaMultiValueProperty::onCommandCallback(handle);
    }
    if (m_sessionId != 0) {
        CqvOcaFilterLxBandBlob blob;
        const OcaStatus status = GetBandBlob::End(m_sessionId, handle, blob);
        CqvOcaFilterLxBand band;
        if (status == OCASTATUS_OK && blob.GetDataSize() != 0 && band.fromBlob(blob)) {
            // The band lives in this frame: a device on another thread gets its copy.
            if (deviceOnThisThread()) {
                m_device->onEqBandChanged(bandObjectNumber(), &band);
            } else if (m_device != nullptr) {
                QMetaObject::invokeMethod(
                    m_device, [device = m_device, ono = bandObjectNumber(), band] {
                        device->onEqBandChanged(ono, &band);
                    },
                    Qt::QueuedConnection);
            }
            emit eqBandChanged(bandObjectNumber(), &band);
            onValueChangedEmitted(handle);
        } else if (status == OCASTATUS_OK) {
            // No band data: the next request reads again.
            m_getEqBandFlag.remove(bandKey());
        }
    }
    m_handles.remove(handle);
    return CallbackHandled;
}

void COcaFilterLxProperty::onEqValueChanged(const CqvOcaFilterLxBand *band)
{
    COcaLibLock lock;
    if (band == nullptr || m_propertyId == NoProperty) {
        return;
    }
    const QVariant now = parameter(m_propertyId, *band);
    const bool changed = differs(now, m_value) || m_rxCounter == 0 || m_forceValueChanged;
    ++m_rxCounter;
    if (changed) {
        const QVariant old = m_value;
        m_forceValueChanged = false;
        m_value = now;
        reportValueChanged(objectNumber(), now, old);
    }
}

bool COcaFilterLxProperty::beginGetValue(unsigned int &handle)
{
    return CqvOcaFilterLxProxy::BeginGetBand(m_sessionId, bandObjectNumber(), handle,
                                             asyncDelegate(), asyncContext());
}

bool COcaFilterLxProperty::beginSetValue(const QVariant &value, unsigned int &handle)
{
    const quint32 band = bandObjectNumber();
    const float number = value.toFloat();
    auto &delegate = asyncDelegate();
    void *context = asyncContext();
    const auto whole = [number] {
        return std::isfinite(number) ? int(std::fmod(std::trunc(number), 65536.0f)) : 0;
    };
    switch (m_propertyId) {
    case Shape:
        return OcaFilterParametricProxy::BeginSetShape(
            m_sessionId, band, OcaParametricEQShape(whole()), handle, delegate, context);
    case FilterEnabled:
        return CqvOcaFilterLxProxy::BeginSetFilterEnabled(m_sessionId, band, number != 0.0f, handle,
                                                          delegate, context);
    case PassbandGain:
        return OcaFilterParametricProxy::BeginSetPassbandGain(m_sessionId, band, number, handle,
                                                              delegate, context);
    case SecondPassbandGain:
        return CqvOcaFilterLxProxy::BeginSetSecondPassbandGain(m_sessionId, band, number, handle,
                                                               delegate, context);
    case Frequency:
        return OcaFilterParametricProxy::BeginSetFrequency(m_sessionId, band, number, handle,
                                                           delegate, context);
    case SecondFrequency:
        return CqvOcaFilterLxProxy::BeginSetSecondFrequency(m_sessionId, band, number, handle,
                                                            delegate, context);
    case Q:
        return OcaFilterParametricProxy::BeginSetQ(m_sessionId, band, number, handle, delegate,
                                                   context);
    case SecondQ:
        return CqvOcaFilterLxProxy::BeginSetSecondQ(m_sessionId, band, number, handle, delegate,
                                                    context);
    case Order:
        return CqvOcaFilterLxProxy::BeginSetOrder(m_sessionId, band, std::uint8_t(whole() & 0xFF),
                                                  handle, delegate, context);
    case SecondOrder:
        return CqvOcaFilterLxProxy::BeginSetSecondOrder(
            m_sessionId, band, std::uint8_t(whole() & 0xFF), handle, delegate, context);
    default:
        return false;
    }
}

int COcaFilterLxProperty::endGetValue(unsigned int handle, QVariant &)
{
    CqvOcaFilterLxBand scratch;
    return CqvOcaFilterLxProxy::EndGetBand(m_sessionId, handle, scratch);
}

int COcaFilterLxProperty::endSetValue(unsigned int handle)
{
    switch (m_propertyId) {
    case Shape:
        return OcaFilterParametricProxy::EndSetShape(m_sessionId, handle);
    case FilterEnabled:
        return CqvOcaFilterLxProxy::EndSetFilterEnabled(m_sessionId, handle);
    case PassbandGain:
        return OcaFilterParametricProxy::EndSetPassbandGain(m_sessionId, handle);
    case SecondPassbandGain:
        return CqvOcaFilterLxProxy::EndSetSecondPassbandGain(m_sessionId, handle);
    case Frequency:
        return OcaFilterParametricProxy::EndSetFrequency(m_sessionId, handle);
    case SecondFrequency:
        return CqvOcaFilterLxProxy::EndSetSecondFrequency(m_sessionId, handle);
    case Q:
        return OcaFilterParametricProxy::EndSetQ(m_sessionId, handle);
    case SecondQ:
        return CqvOcaFilterLxProxy::EndSetSecondQ(m_sessionId, handle);
    case Order:
        return CqvOcaFilterLxProxy::EndSetOrder(m_sessionId, handle);
    case SecondOrder:
        return CqvOcaFilterLxProxy::EndSetSecondOrder(m_sessionId, handle);
    default:
        return 0;
    }
}

} // namespace quorvel::RemLib::OcaLib::Proxy

namespace quorvel::RemLib::OcaLib::Proxy::Actuator {

COcaFilterLxActuatorEventHandler::COcaFilterLxActuatorEventHandler(quint32 objectNumber,
                                                                   bool lockable)
    : QObject(nullptr)
    , TOcaQuietWorker<CqvOcaFilterLxProxy::EventHandler>(
          objectNumber, lockable, OcaString("OcaFilterLxActuatorEventHandler"))
{ }

void COcaFilterLxActuatorEventHandler::pass(std::uint16_t session, std::uint32_t emitter, int id,
                                            const QVariant &value, OcaPropertyChangeType changeType)
{
    if (changeType == OCAPROPERTYCHANGETYPE_CURRENT_CHANGED) {
        emit valueChanged(session, emitter, id, value);
    }
}

using P = COcaFilterLxProperty;

void COcaFilterLxActuatorEventHandler::OnShapeChanged(std::uint16_t s, OcaBlob const &,
                                                      std::uint32_t e, OcaParametricEQShape v,
                                                      OcaPropertyChangeType c)
{
    pass(s, e, P::Shape, QVariant(int(v)), c);
}
void COcaFilterLxActuatorEventHandler::OnFilterEnabledChanged(std::uint16_t s, OcaBlob const &,
                                                              std::uint32_t e, bool v,
                                                              OcaPropertyChangeType c)
{
    pass(s, e, P::FilterEnabled, QVariant(v), c);
}
void COcaFilterLxActuatorEventHandler::OnPassbandGainChanged(std::uint16_t s, OcaBlob const &,
                                                             std::uint32_t e, float v,
                                                             OcaPropertyChangeType c)
{
    pass(s, e, P::PassbandGain, QVariant(double(v)), c);
}
void COcaFilterLxActuatorEventHandler::OnSecondPassbandGainChanged(std::uint16_t s, OcaBlob const &,
                                                                   std::uint32_t e, float v,
                                                                   OcaPropertyChangeType c)
{
    pass(s, e, P::SecondPassbandGain, QVariant(double(v)), c);
}
void COcaFilterLxActuatorEventHandler::OnFrequencyChanged(std::uint16_t s, OcaBlob const &,
                                                          std::uint32_t e, float v,
                                                          OcaPropertyChangeType c)
{
    pass(s, e, P::Frequency, QVariant(double(v)), c);
}
void COcaFilterLxActuatorEventHandler::OnSecondFrequencyChanged(std::uint16_t s, OcaBlob const &,
                                                                std::uint32_t e, float v,
                                                                OcaPropertyChangeType c)
{
    pass(s, e, P::SecondFrequency, QVariant(double(v)), c);
}
void COcaFilterLxActuatorEventHandler::OnQChanged(std::uint16_t s, OcaBlob const &, std::uint32_t e,
                                                  float v, OcaPropertyChangeType c)
{
    pass(s, e, P::Q, QVariant(double(v)), c);
}
void COcaFilterLxActuatorEventHandler::OnSecondQChanged(std::uint16_t s, OcaBlob const &,
                                                        std::uint32_t e, float v,
                                                        OcaPropertyChangeType c)
{
    pass(s, e, P::SecondQ, QVariant(double(v)), c);
}
void COcaFilterLxActuatorEventHandler::OnOrderChanged(std::uint16_t s, OcaBlob const &,
                                                      std::uint32_t e, std::uint8_t v,
                                                      OcaPropertyChangeType c)
{
    pass(s, e, P::Order, QVariant(int(v)), c);
}
void COcaFilterLxActuatorEventHandler::OnSecondOrderChanged(std::uint16_t s, OcaBlob const &,
                                                            std::uint32_t e, std::uint8_t v,
                                                            OcaPropertyChangeType c)
{
    pass(s, e, P::SecondOrder, QVariant(int(v)), c);
}

} // namespace quorvel::RemLib::OcaLib::Proxy::Actuator
