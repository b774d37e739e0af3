#include "Controller/P7742Globals.h"

#include "dataTypes/CKey.h"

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
