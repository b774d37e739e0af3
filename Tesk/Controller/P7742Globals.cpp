#include "Controller/P7742Globals.h"

#include "dataTypes/CKey.h"

#include <algorithm>
#include <iterator>

#include <QIcon>

#include <map>
#include <memory>

namespace P7742 {

using namespace quorvel::CoreLib::DataTypes;

ApplicationOperationMode appOpMode = AOM_Undefined;
ApplicationOnlineOperationMode appOnlineMode = AOOM_Undefined;

UnitDelay unitDelay = UnitDelay::Ms;
UnitLength unitLength = UnitLength::Meter;
UnitTemperature unitTemperature = UnitTemperature::Celsius;

namespace {

// The key of the first kind that parses the text and names a property, else of the second.
CKey *parseKey(const QString &text, KeyType withProperty, KeyType plain)
{
    std::unique_ptr<CKey> key(CKey::createObject(withProperty));
    if (key && key->fromString(text, withProperty) && key->isValid() && !key->propertyName().isEmpty())
        return key.release();
    if (plain == KeyType::None)
        return nullptr;
    key.reset(CKey::createObject(plain));
    if (key && key->fromString(text, plain) && key->isValid())
        return key.release();
    return nullptr;
}

} // namespace

CKey *keyFromString(const QString &text, quorvel::Gui::TargetType type)
{
    switch (int(type)) {
    case 0:
        return parseKey(text, KeyType::GroupProperty, KeyType::Group);
    case 2:
        return parseKey(text, KeyType::DeviceProperty, KeyType::DeviceChannel);
    case 3:
    case 4: {
        std::unique_ptr<CKey> key(CKey::createObject(KeyType::Snapshot));
        return key->fromString(text, KeyType::Snapshot) && key->isValid() ? key.release() : nullptr;
    }
    case 5: {
        std::unique_ptr<CKey> key(CKey::createObject(KeyType::View));
        return key->fromString(text, KeyType::View) && key->isValid() ? key.release() : nullptr;
    }
    default:
        return nullptr;
    }
}

namespace {

struct IconImages
{
    CachedIcon key;
    const char *on;
    const char *off; // null: one image
};
constexpr IconImages kIconImages[] = {
    { CI_DeviceConnection, "DeviceConnected", "DeviceDisconnected" },
    { CI_DeviceFound, "DeviceFound", nullptr },
    { CI_DeviceTimeout, "TimeoutSymbol", nullptr },
    { CI_Warning, "WarningSymbol", nullptr },
    { CI_DeviceConflict, "ConflictSymbol", nullptr },
    { CI_BrokenFirmwareUpdate, "BrokenFirmwareUpdate", nullptr },
    { CI_DeviceConnected, "DeviceConnected", "DeviceDisconnected" },
    { CI_TimeoutSymbol, "TimeoutSymbol", nullptr },
    { CI_ConflictSymbol, "ConflictSymbol", nullptr },
    { CI_AmpPresetActivated, "AmpPresetActivated", nullptr },
    { CI_AmpPresetModified, "AmpPresetModified", nullptr },
};

QString statusImage(const char *name)
{
    return QStringLiteral(":/images/Status/%1.png").arg(QLatin1String(name));
}

} // namespace

QIcon *cachedIcon(CachedIcon key)
{
    // Main thread only, like every caller.
    static std::map<int, std::unique_ptr<QIcon>> icons;
    const auto row = std::find_if(std::begin(kIconImages), std::end(kIconImages),
                                  [key](const IconImages &r) { return r.key == key; });
    if (row == std::end(kIconImages)) {
        qWarning("Invalid key: %d", int(key));
        return nullptr;
    }
    std::unique_ptr<QIcon> &icon = icons[key];
    if (!icon) {
        icon = std::make_unique<QIcon>();
        icon->addFile(statusImage(row->on), QSize(), QIcon::Normal, row->off ? QIcon::On : QIcon::Off);
        if (row->off)
            icon->addFile(statusImage(row->off), QSize(), QIcon::Normal, QIcon::Off);
    }
    return icon.get();
}

bool startsWithDigit(const QString &text)
{
    for (const QChar c : text) {
        if (c.isDigit())
            return true;
        if (c.isLetter())
            return false;
    }
    return false;
}

namespace GUI {

QString mimeFormat(MimeFormat format)
{
    switch (format) {
    case MF_AmpObjectValues:
        return QStringLiteral("qvAmpObjectValues");
    case MF_AmpPropertyValues:
        return QStringLiteral("qvAmpPropertyValues");
    case MF_GroupNodes:
        return QStringLiteral("GroupNodes");
    case MF_DeviceChannel:
        return QStringLiteral("DeviceChannel");
    case MF_EqKeloParameterValues:
        return QStringLiteral("qvEQKeloParameterValues");
    case MF_EqXParameterValues:
        return QStringLiteral("qvEQXParameterValues");
    }
    return QString();
}

} // namespace GUI

} // namespace P7742
