// CUserPreferences: range rules, dedicated addresses, the settings group and the measured
// graphics screen size.
#include "DataModel/userPreferences.h"

#include "CAppSettings.h"
#include "CQuorvelStyle.h"

#include <QApplication>
#include <QRect>
#include <QScreen>
#include <QStyle>

#include <iterator>
#include <type_traits>

namespace P7742::DataModel {

namespace {
const char kGroup[] = "UserPreferences";
const char kArray[] = "DedicatedOstraAddr";

// The application style's own metric that enters the screen-size measurement.
constexpr QStyle::PixelMetric kStyleHeaderMetric = QStyle::PixelMetric(QStyle::PM_CustomBase + 8);
static_assert(kStyleHeaderMetric == quorvel::Gui::CQuorvelStyle::PM_ViewHeaderHeight);

template<quint64... Values> bool oneOf(quint64 value)
{
    return ((value == Values) || ...);
}

template<quint64 Low, quint64 High> bool within(quint64 value)
{
    return value >= Low && value <= High;
}

// A ranged setter: what it accepts (as unsigned, so negative values are outside), what it
// stores otherwise, and whether a request that differs from the held value marks the bit
// even when the stored value stays (markOnRequest) or only a real change does.
struct SetterRule
{
    quint32 bit;
    bool (*accepts)(quint64);
    quint64 fallback;
    bool markOnRequest;
};

enum Rule {
    R_CanMaster,
    R_CanDataRate,
    R_WinkTime,
    R_DaysBetweenWebSearch,
    R_WebUpdateMode,
    R_UnitWeight,
    R_UnitLength,
    R_UnitDelay,
    R_UnitTemperature,
    R_StartMode,
    R_StartView,
    R_Count
};

using CM = CUserPreferences;
const SetterRule kRules[] = {
    /* R_CanMaster */ { CM::CM_CanMaster, oneOf<1, 2>, 2, true },
    /* R_CanDataRate */ { CM::CM_CanDataRate, oneOf<15, 50, 100>, 100, true },
    /* R_WinkTime */ { CM::CM_WinkTime, within<0, 360>, 10, true },
    /* R_DaysBetweenWebSearch */ { CM::CM_DaysBetweenWebSearch, within<0, 365>, 30, true },
    /* R_WebUpdateMode */ { CM::CM_WebUpdateMode, within<0, 2>, 2, true },
    /* R_UnitWeight */ { CM::CM_UnitWeight, within<0, 1>, 0, false },
    /* R_UnitLength */ { CM::CM_UnitLength, within<0, 1>, 0, false },
    /* R_UnitDelay */ { CM::CM_UnitDelay, within<0, 2>, 0, false },
    /* R_UnitTemperature */ { CM::CM_UnitTemperature, within<0, 2>, 1, false },
    /* R_StartMode */ { CM::CM_StartMode, within<0, 3>, 0, false },
    /* R_StartView */ { CM::CM_StartView, oneOf<4>, 1, false },
};
static_assert(std::size(kRules) == R_Count, "one rule per ranged setter");

template<typename T> quint64 toNumber(T value)
{
    if constexpr (std::is_enum_v<T>)
        return quint64(qint64(std::underlying_type_t<T>(value)));
    else
        return quint64(qint64(value));
}

template<typename T> T fromNumber(quint64 value)
{
    if constexpr (std::is_enum_v<T>)
        return T(std::underlying_type_t<T>(value));
    else
        return T(value);
}

int toInt(Controller::CAppSettings &settings, const char *key, int defaultValue)
{
    return settings.value(QLatin1String(key), defaultValue).toInt();
}

bool toBool(Controller::CAppSettings &settings, const char *key)
{
    return settings.value(QLatin1String(key), false).toBool();
}
} // namespace

CUserPreferences *CUserPreferences::m_writeProtected = nullptr;
int CUserPreferences::m_pushButtonHeight = -1;

CUserPreferences::CUserPreferences()
    : QObject(nullptr)
{
    if (!m_writeProtected)
        m_writeProtected = this;
}

CUserPreferences::CUserPreferences(const CUserPreferences &other)
    : QObject(nullptr)
{
    copyPreferences(other);
}

CUserPreferences &CUserPreferences::operator=(const CUserPreferences &other)
{
    if (this != &other)
        copyPreferences(other);
    return *this;
}

CUserPreferences::~CUserPreferences()
{
    if (m_writeProtected != this)
        return;
    if (m_changedMembers)
        write();
    m_writeProtected = nullptr;
}

void CUserPreferences::copyPreferences(const CUserPreferences &other)
{
    m_canMaster = other.m_canMaster;
    m_canDataRate = other.m_canDataRate;
    m_dedicatedOstraAddr.clear();
    for (const CDedicatedOstraAddress &entry : other.m_dedicatedOstraAddr)
        m_dedicatedOstraAddr.append(entry);
    m_winkTime = other.m_winkTime;
    m_winkAmplifierBuzz = other.m_winkAmplifierBuzz;
    m_daysBetweenWebSearch = other.m_daysBetweenWebSearch;
    m_webUpdateMode = other.m_webUpdateMode;
    m_localFirmwarePath = other.m_localFirmwarePath;
    m_accessLevelSelected = other.m_accessLevelSelected;
    m_startMaximized = other.m_startMaximized;
    m_startView = other.m_startView;
    m_startShowMessage = other.m_startShowMessage;
    m_graphicsColorPalette = other.m_graphicsColorPalette;
    m_graphicsScreenSizeHor = other.m_graphicsScreenSizeHor;
    m_graphicsScreenSizeVer = other.m_graphicsScreenSizeVer;
    m_unitWeight = other.m_unitWeight;
    m_unitLength = other.m_unitLength;
    m_unitDelay = other.m_unitDelay;
    m_unitTemperature = other.m_unitTemperature;
    m_startMode = other.m_startMode;
    m_detailView = other.m_detailView;
}

template<typename T> void CUserPreferences::applyRule(int rule, T &field, quint64 requested)
{
    const SetterRule &r = kRules[rule];
    const T value = fromNumber<T>(r.accepts(requested) ? requested : r.fallback);
    const bool mark = r.markOnRequest ? requested != toNumber(field) : value != field;
    field = value;
    if (mark)
        m_changedMembers |= ChangedMember(r.bit);
}

template<typename T> void CUserPreferences::setPlain(T &field, const T &value, ChangedMember bit)
{
    if (field == value)
        return;
    field = value;
    m_changedMembers |= bit;
}

// ---- ranged setters

void CUserPreferences::setCanMaster(CanMaster master)
{
    applyRule(R_CanMaster, m_canMaster, toNumber(master));
}

void CUserPreferences::setCanDataRate(CanDataRate rate)
{
    applyRule(R_CanDataRate, m_canDataRate, toNumber(rate));
}

void CUserPreferences::setWinkTime(int seconds)
{
    applyRule(R_WinkTime, m_winkTime, toNumber(seconds));
}

void CUserPreferences::setDaysBetweenWebSearch(int days)
{
    applyRule(R_DaysBetweenWebSearch, m_daysBetweenWebSearch, toNumber(days));
}

void CUserPreferences::setWebUpdateMode(WebUpdateMode mode)
{
    applyRule(R_WebUpdateMode, m_webUpdateMode, toNumber(mode));
}

void CUserPreferences::setUnitWeight(UnitWeight unit)
{
    applyRule(R_UnitWeight, m_unitWeight, toNumber(unit));
}

void CUserPreferences::setUnitLength(UnitLength unit)
{
    applyRule(R_UnitLength, m_unitLength, toNumber(unit));
}

void CUserPreferences::setUnitDelay(UnitDelay unit)
{
    applyRule(R_UnitDelay, m_unitDelay, toNumber(unit));
}

void CUserPreferences::setUnitTemperature(UnitTemperature unit)
{
    applyRule(R_UnitTemperature, m_unitTemperature, toNumber(unit));
}

void CUserPreferences::setStartMode(StartMode mode)
{
    applyRule(R_StartMode, m_startMode, toNumber(mode));
}

void CUserPreferences::setStartView(quint64 view)
{
    applyRule(R_StartView, m_startView, view);
}

// ---- plain setters

void CUserPreferences::setWinkAmplifierBuzz(bool on)
{
    setPlain(m_winkAmplifierBuzz, on, CM_WinkAmplifierBuzz);
}

void CUserPreferences::setLocalFirmwarePath(const QString &path)
{
    setPlain(m_localFirmwarePath, path, CM_LocalFirmwarePath);
}

void CUserPreferences::setAccessLevelSelected(EAccessLevel level)
{
    setPlain(m_accessLevelSelected, level, CM_AccessLevelSelected);
}

void CUserPreferences::setStartMaximized(bool on)
{
    setPlain(m_startMaximized, on, CM_StartMaximized);
}

void CUserPreferences::setStartShowMessage(bool on)
{
    setPlain(m_startShowMessage, on, CM_StartShowMessage);
}

void CUserPreferences::setGraphicsColorPalette(P7742::ColorPalette palette)
{
    setPlain(m_graphicsColorPalette, palette, CM_GraphicsColorPalette);
}

void CUserPreferences::setGraphicsScreenSizeHor(int pixels)
{
    if (pixels > 0)
        setPlain(m_graphicsScreenSizeHor, pixels, CM_GraphicsScreenSizeHor);
}

void CUserPreferences::setGraphicsScreenSizeVer(int pixels)
{
    if (pixels > 0)
        setPlain(m_graphicsScreenSizeVer, pixels, CM_GraphicsScreenSizeVer);
}

void CUserPreferences::setDetailView(DetailViews views)
{
    setPlain(m_detailView, DetailViews(QFlag(int(views) & 0x3f)), CM_DetailView);
}

// ---- dedicated addresses

void CUserPreferences::setDedicatedOstraAddrList(const QList<CDedicatedOstraAddress> &list)
{
    m_dedicatedOstraAddr = list;
    m_changedMembers |= CM_DedicatedOstraAddr;
}

bool CUserPreferences::addDedicatedOstraAddr(const CDedicatedOstraAddress &entry)
{
    for (const CDedicatedOstraAddress &held : qAsConst(m_dedicatedOstraAddr))
        if (held.address() == entry.address())
            return false;
    m_dedicatedOstraAddr.append(entry);
    m_changedMembers |= CM_DedicatedOstraAddr;
    return true;
}

bool CUserPreferences::changeDedicatedOstraAddr(const QString &oldAddress,
                                                const CDedicatedOstraAddress &entry)
{
    int found = -1;
    for (int i = 0; i < m_dedicatedOstraAddr.size() && found < 0; ++i)
        if (m_dedicatedOstraAddr.at(i).address() == oldAddress)
            found = i;
    if (found < 0) {
        qWarning("CUserPreferences::changeDedicatedOstraAddr: IP %s not found in list!",
                 qPrintable(oldAddress));
        return false;
    }
    if (entry.address() != oldAddress) {
        for (int i = 0; i < m_dedicatedOstraAddr.size(); ++i) {
            if (i != found && m_dedicatedOstraAddr.at(i).address() == entry.address()) {
                qWarning(
                    "CUserPreferences::changeDedicatedOstraAddr: new IP %s already exists in list!",
                    qPrintable(entry.address()));
                return false;
            }
        }
    }
    m_dedicatedOstraAddr[found] = entry;
    m_changedMembers |= CM_DedicatedOstraAddr;
    return true;
}

bool CUserPreferences::removeDedicatedOstraAddr(const QString &address)
{
    for (int i = 0; i < m_dedicatedOstraAddr.size(); ++i) {
        if (m_dedicatedOstraAddr.at(i).address() == address) {
            m_dedicatedOstraAddr.removeAt(i);
            m_changedMembers |= CM_DedicatedOstraAddr;
            return true;
        }
    }
    return false;
}

void CUserPreferences::clearDedicatedOstraAddrList()
{
    m_dedicatedOstraAddr.clear();
    m_changedMembers |= CM_DedicatedOstraAddr;
}

// ---- store

void CUserPreferences::read()
{
    Controller::CAppSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    // The setters apply the same ranges and fallbacks as a user's edit.
    setCanDataRate(toInt(settings, "CanDataRate", 100));
    setCanMaster(toInt(settings, "CanMaster", 2));
    m_dedicatedOstraAddr.clear();
    const int count = settings.beginReadArray(QLatin1String(kArray));
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        addDedicatedOstraAddr(
            CDedicatedOstraAddress(settings.value(QStringLiteral("Address")).toString(),
                                   settings.value(QStringLiteral("Note")).toString()));
    }
    settings.endArray();
    setWinkAmplifierBuzz(toBool(settings, "WinkAmplifierBuzz"));
    setWinkTime(toInt(settings, "WinkTime", 3));
    setAccessLevelSelected(EAccessLevel(toInt(settings, "AccessLevel", 1)));
    setStartMaximized(toBool(settings, "StartMaximized"));
    setStartView(settings.value(QStringLiteral("StartView"), 1).toULongLong());
    setStartShowMessage(toBool(settings, "StartShowMessage"));
    setGraphicsColorPalette(P7742::ColorPalette(toInt(settings, "GraphicsColorPalette", 0)));
    if (settings.contains(QStringLiteral("GraphicsScreenSizeHor")) &&
        settings.contains(QStringLiteral("GraphicsScreenSizeVer"))) {
        setGraphicsScreenSizeHor(toInt(settings, "GraphicsScreenSizeHor", m_graphicsScreenSizeHor));
        setGraphicsScreenSizeVer(toInt(settings, "GraphicsScreenSizeVer", m_graphicsScreenSizeVer));
    } else {
        resetGraphicsScreenSize();
    }
    setUnitWeight(UnitWeight(toInt(settings, "UnitWeight", 0)));
    setUnitLength(UnitLength(toInt(settings, "UnitLength", 0)));
    setUnitDelay(UnitDelay(toInt(settings, "UnitDelay", 0)));
    setUnitTemperature(UnitTemperature(toInt(settings, "UnitTemperature", 1)));
    setStartMode(StartMode(toInt(settings, "StartMode", 0)));
    setDetailView(DetailViews(QFlag(toInt(settings, "DetailView", 0))));
    settings.endGroup();
    m_changedMembers = {};
}

void CUserPreferences::write()
{
    if (m_writeProtected != this) {
        qCritical("CUserPreferences::write() is currently protected! Writing is aborted.");
        return;
    }
    Controller::CAppSettings settings;
    settings.beginGroup(QLatin1String(kGroup));
    settings.setValue(QStringLiteral("CanMaster"), int(m_canMaster));
    settings.setValue(QStringLiteral("CanDataRate"), int(m_canDataRate));
    // Elements beyond the new size would stay in the file otherwise.
    settings.remove(QLatin1String(kArray));
    settings.beginWriteArray(QLatin1String(kArray), m_dedicatedOstraAddr.size());
    for (int i = 0; i < m_dedicatedOstraAddr.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("Address"), m_dedicatedOstraAddr.at(i).address());
        settings.setValue(QStringLiteral("Note"), m_dedicatedOstraAddr.at(i).note());
    }
    settings.endArray();
    settings.setValue(QStringLiteral("WinkTime"), m_winkTime);
    settings.setValue(QStringLiteral("WinkAmplifierBuzz"), m_winkAmplifierBuzz);
    settings.setValue(QStringLiteral("AccessLevel"), int(m_accessLevelSelected));
    settings.setValue(QStringLiteral("StartMaximized"), m_startMaximized);
    settings.setValue(QStringLiteral("StartView"), QVariant::fromValue(quint64(m_startView)));
    settings.setValue(QStringLiteral("StartShowMessage"), m_startShowMessage);
    settings.setValue(QStringLiteral("GraphicsColorPalette"), int(m_graphicsColorPalette));
    settings.setValue(QStringLiteral("GraphicsScreenSizeHor"), m_graphicsScreenSizeHor);
    settings.setValue(QStringLiteral("GraphicsScreenSizeVer"), m_graphicsScreenSizeVer);
    settings.setValue(QStringLiteral("UnitWeight"), int(m_unitWeight));
    settings.setValue(QStringLiteral("UnitLength"), int(m_unitLength));
    settings.setValue(QStringLiteral("UnitDelay"), int(m_unitDelay));
    settings.setValue(QStringLiteral("UnitTemperature"), int(m_unitTemperature));
    settings.setValue(QStringLiteral("StartMode"), int(m_startMode));
    settings.setValue(QStringLiteral("DetailView"), int(m_detailView));
    settings.endGroup();
    m_changedMembers = {};
}

void CUserPreferences::setPushButtonHeight(int pixels)
{
    m_pushButtonHeight = pixels;
}

int CUserPreferences::pushButtonHeight()
{
    return m_pushButtonHeight >= 0 ? m_pushButtonHeight
                                   : quorvel::Gui::CQuorvelStyle::m_minSizePushButton.height();
}

void CUserPreferences::resetGraphicsScreenSize()
{
    // The measurement reads the widget style: only in a widget application with a screen.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QStyle *style = QApplication::style();
    // The tool bar's push buttons and the square navigation buttons share one size.
    const int button = pushButtonHeight();

    const int hor = (area.right() - area.left()) - 2 * button -
        2 * style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    const int ver = (area.bottom() - area.top()) - 3 -
        style->pixelMetric(QStyle::PM_TitleBarHeight) - style->pixelMetric(kStyleHeaderMetric) -
        button - 2 * style->pixelMetric(QStyle::PM_ToolBarItemMargin) -
        2 * style->pixelMetric(QStyle::PM_ToolBarFrameWidth);
    setGraphicsScreenSizeHor(hor);
    setGraphicsScreenSizeVer(ver);
}

} // namespace P7742::DataModel
