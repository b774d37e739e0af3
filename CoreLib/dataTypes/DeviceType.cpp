#include "DeviceType.h"

namespace quorvel::CoreLib {

QHash<QString, DeviceType> g_modelHash;
bool g_modelHashInit = false;

namespace {

struct ModelName
{
    const char *name;
    DeviceType type;
};

// The model table, in the order the name hash is filled.
constexpr ModelName kModels[] = {
    { "Kelo", DeviceType::Kelo },     { "Mirra", DeviceType::Mirra },
    { "Holma", DeviceType::Holma },   { "Tovan", DeviceType::Tovan },
    { "Pessa", DeviceType::Pessa },   { "Ulvo", DeviceType::Ulvo },
    { "Wendo", DeviceType::Wendo },   { "Lx", DeviceType::Lx },
    { "Vantor", DeviceType::Vantor },
};

} // namespace

void initModelHash()
{
    for (const ModelName &model : kModels) {
        g_modelHash.insert(QString::fromLatin1(model.name), model.type);
    }
    g_modelHashInit = true;
}

DeviceType deviceStringToEnum(const QString &name)
{
    // The first lookup fills the table; a function-local static makes that thread-safe.
    static const bool ready = [] {
        if (!g_modelHashInit) {
            initModelHash();
        }
        return true;
    }();
    Q_UNUSED(ready)
    return g_modelHash.value(name, DeviceType::Unknown);
}

QString deviceEnumToString(DeviceType type)
{
    for (const ModelName &model : kModels) {
        if (model.type == type) {
            return QString::fromLatin1(model.name);
        }
    }
    return QString();
}

} // namespace quorvel::CoreLib
