#include "ADeviceInfo.h"

#include "driverCache/CDriverCache.h"

#include "dataTypes/CPropertyBaseKey.h"

namespace quorvel::RemLib::RemoteDriver {

using namespace DeviceInfoRules;

namespace {

const SpeakerRule *findRule(const Table<SpeakerRule> &rules, int mode, int channel)
{
    for (int i = 0; i < rules.count; ++i) {
        const SpeakerRule &rule = rules.rows[i];
        if ((rule.mode == AnyMode || rule.mode == mode) &&
            matches(rule.test, rule.channel, channel))
            return &rule;
    }
    return nullptr;
}

} // namespace

bool DeviceInfoRules::matches(ChannelTest test, int ruleChannel, int channel)
{
    switch (test) {
    case ChannelTest::Any:
        return true;
    case ChannelTest::Equal:
        return channel == ruleChannel;
    case ChannelTest::Below:
        return channel < ruleChannel;
    case ChannelTest::AtMost:
        return channel <= ruleChannel;
    case ChannelTest::Above:
        return channel > ruleChannel;
    case ChannelTest::AtLeast:
        return channel >= ruleChannel;
    case ChannelTest::Odd:
        return channel % 2 != 0;
    }
    return false;
}

ADeviceInfo::ADeviceInfo(const Model &model)
    : m_model(model)
{
    initSmallEq();
    if (m_model.fourChannelDefaults)
        init();
    m_channelCount = m_model.channelCount;
}

QVariant ADeviceInfo::defaultPropertyValue(const CDriverPropertyTarget &target,
                                           const CDriverCache *cache) const
{
    const auto byName = m_defaultValues.constFind(target.m_propertyName);
    if (byName != m_defaultValues.constEnd())
        return byName.value();
    CoreLib::DataTypes::CPropertyBaseKey key;
    key.setPropertyName(target.m_propertyName);
    key.setRecordNumber(target.m_record);
    const auto byKey = m_defaultValues.constFind(key.toString());
    if (byKey != m_defaultValues.constEnd())
        return byKey.value();
    CDriverCacheObjectItem *item = nullptr;
    if (cache &&
        cache->driverObject(item, target.m_guid, target.m_speakerId, target.m_propertyName) ==
            CDriverCacheObjectItemList::Found &&
        item)
        return item->m_objectDef.m_defaultValue;
    return QVariant();
}

QVariant ADeviceInfo::defaultSpeakerId(const CDriverPropertyTarget &target, OutputMode mode,
                                       const CDriverCache *cache) const
{
    const SpeakerRule *rule = findRule(m_model.speakerRules, mode, target.m_channel);
    if (!rule)
        rule = findRule(m_model.familySpeakerRules, mode, target.m_channel);
    if (rule)
        return QVariant(rule->speakerId);
    return defaultPropertyValue(target, cache);
}

QVariant ADeviceInfo::validateSpeakerId(const CDriverPropertyTarget &target, OutputMode mode,
                                        const CDriverCache *cache) const
{
    switch (m_model.validation) {
    case Validation::AlwaysZero:
        return QVariant(0);
    case Validation::SpeakerIdOrDefault:
        if (target.m_speakerId != 0)
            return QVariant(int(target.m_speakerId));
        return defaultPropertyValue(target, cache);
    case Validation::SpeakerList:
        break;
    }
    OutputMode pairMode = mode;
    SpeakerTypes types;
    pairModeAndTypes(mode, target.m_channel, pairMode, types);
    QList<quint16> ids;
    if (cache)
        cache->listSpeakersForDevice(target.m_guid, ids, types, pairMode);
    if (ids.contains(target.m_speakerId))
        return QVariant(int(target.m_speakerId));
    return defaultSpeakerId(target, mode, cache);
}

void ADeviceInfo::pairModeAndTypes(OutputMode mode, int channel, OutputMode &pairMode,
                                   SpeakerTypes &types) const
{
    pairMode = mode;
    types = SpeakerTypes();
    for (int i = 0; i < m_model.pairRules.count; ++i) {
        const PairRule &rule = m_model.pairRules.rows[i];
        if (rule.mode == mode && (rule.channel == 0 || rule.channel == channel)) {
            pairMode = OutputMode(rule.pairMode);
            types = SpeakerTypes(rule.types);
            return;
        }
    }
}

void ADeviceInfo::init()
{
    m_channelCount = -1;
    initSmallEq();
    if (m_model.fourChannelDefaults)
        initFourChannelDefaults();
}

void ADeviceInfo::initSmallEq()
{
    m_defaultValues.insert(QStringLiteral("Eq_Fg"), 1000.0);
    m_defaultValues.insert(QStringLiteral("Eq_Q"), 0.7);
    m_defaultValues.insert(QStringLiteral("Eq_Vdb"), 0.0);
}

void ADeviceInfo::initFourChannelDefaults()
{
    m_channelCount = 4;
    initSmallEq();
    m_defaultValues.insert(QStringLiteral("Eq_Order"), 1);
    m_defaultValues.insert(QStringLiteral("Eq_Fg2"), 2000.0);
    m_defaultValues.insert(QStringLiteral("Eq_Order2"), 1);
}

} // namespace quorvel::RemLib::RemoteDriver
