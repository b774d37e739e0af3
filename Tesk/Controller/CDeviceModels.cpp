#include "Controller/CDeviceModels.h"

#include "DataModel/deviceProperty.h"

#include <type_traits>

namespace P7742::Controller {

using DataModel::CDevicePropertyRecord;
using quorvel::RemLib::RemoteDriver::SimpleControlType;

namespace {

// The class a row's base column names.
template<DeviceModelBase B>
struct BaseClassOf;
template<>
struct BaseClassOf<DMB_Device> { using type = ADevice; };
template<>
struct BaseClassOf<DMB_TwoChannels> { using type = ADevice2Channels; };
template<>
struct BaseClassOf<DMB_Family> { using type = ADeviceLx; };
template<>
struct BaseClassOf<DMB_FamilyLetterNumber> { using type = ADeviceLxLNumber; };
template<>
struct BaseClassOf<DMB_FamilyNumberLetter> { using type = ADeviceLxNumberL; };

// Makes the row's class; the build fails when the class does not derive from the base its
// row names.
template<class T, DeviceModelBase B>
ADevice *make(const CDeviceModelRow *row, ADevice::CDeviceGuid newest, quint8 lowestVersion)
{
    static_assert(std::is_base_of_v<typename BaseClassOf<B>::type, T>, "model class and its row's base differ");
    return new T(row, newest, lowestVersion);
}

// One row: the class is named once, for its name, its base check and its maker.
#define TESK_MODEL_ROW(Class, model, first, last, pinned, lowest, name, base, channels, inputs, names, switches)   \
    { #Class, model, first, last, pinned, lowest, name, base, channels, inputs, names, switches, make<Class, base> }

constexpr quint32 kOlderFamily = DMS_TarvexLimiting;
constexpr quint32 kSmallModel = DMS_PresetsRefused;

// Speaker selection of a channel: the pair's mode and the channel's place in the pair.
enum PairMode : int { PM_Dual = 0, PM_Mix = 1, PM_Active = 2 };

void showAsList(CDevicePropertyRecord *record)
{
    if (record && int(record->controlType()) == 0)
        record->setControlType(SimpleControlType(3));
}

// The flags of one channel of a pair; sets the record's control type as the mode asks.
void pairFlags(PairMode mode, bool firstOfPair, CDevicePropertyRecord *record,
               ADevice::SpeakerClassification &classification)
{
    switch (mode) {
    case PM_Dual:
        classification = 3;
        showAsList(record);
        break;
    case PM_Mix:
        classification = firstOfPair ? 1 : 2;
        showAsList(record);
        break;
    case PM_Active:
        classification = firstOfPair ? 4 : 0;
        break;
    }
}

} // namespace

const std::array<CDeviceModelRow, 13> &deviceModelRows()
{
    static const std::array<CDeviceModelRow, 13> rows = { {
        TESK_MODEL_ROW(CDeviceHolma4, 0x04, 0, 0xFF, false, 0, "Holma", DMB_Device, 1, 1, DIN_AlwaysA,
                       kSmallModel | DMS_ChannelNameSupported),
        TESK_MODEL_ROW(CDeviceMirra, 0x05, 0, 0xFF, false, 0, "Mirra", DMB_TwoChannels, 2, 2, DIN_AB,
                       DMS_OutputModeChecksSpeakers),
        TESK_MODEL_ROW(CDeviceKelo, 0x06, 0, 0xFF, false, 0, "Kelo", DMB_TwoChannels, 2, 2, DIN_AB, 0),
        TESK_MODEL_ROW(CDeviceTovan, 0x07, 7, 0xFF, false, 7, "Tovan", DMB_FamilyLetterNumber, 4, 8, DIN_Family, 0),
        TESK_MODEL_ROW(CDeviceTovanV6, 0x07, 0, 6, true, 0, "Tovan", DMB_FamilyLetterNumber, 4, 8, DIN_Family,
                       kOlderFamily),
        TESK_MODEL_ROW(CDeviceLx, 0x08, 0, 0xFF, false, 0, nullptr, DMB_Family, 4, 8, DIN_Family,
                       DMS_SupportIgnoresChannel),
        TESK_MODEL_ROW(CDevicePessa, 0x09, 2, 0xFF, false, 2, "Pessa", DMB_FamilyLetterNumber, 4, 8, DIN_Family,
                       DMS_StandbyInputCheck),
        TESK_MODEL_ROW(CDevicePessaV1, 0x09, 0, 1, true, 0, "Pessa", DMB_FamilyLetterNumber, 4, 8, DIN_Family,
                       kOlderFamily | DMS_StandbyInputCheck),
        TESK_MODEL_ROW(CDeviceUlvo, 0x0A, 3, 0xFF, false, 3, "Ulvo", DMB_FamilyNumberLetter, 4, 8, DIN_Family, 0),
        TESK_MODEL_ROW(CDeviceUlvoV2, 0x0A, 0, 2, true, 0, "Ulvo", DMB_FamilyNumberLetter, 4, 8, DIN_Family,
                       kOlderFamily),
        TESK_MODEL_ROW(CDeviceWendo, 0x0B, 3, 0xFF, false, 3, "Wendo", DMB_FamilyNumberLetter, 4, 8, DIN_Family, 0),
        TESK_MODEL_ROW(CDeviceWendoV2, 0x0B, 0, 2, true, 0, "Wendo", DMB_FamilyNumberLetter, 4, 8, DIN_Family,
                       kOlderFamily),
        TESK_MODEL_ROW(CDeviceVantor, 0xA1, 0, 0xFF, false, 0, "Vantor", DMB_Device, 1, 0, DIN_AlwaysA, kSmallModel),
    } };
    return rows;
}

#undef TESK_MODEL_ROW

QString deviceInputName(DeviceInputNames rule, int input)
{
    switch (rule) {
    case DIN_AlwaysA:
        return QStringLiteral("A");
    case DIN_AB:
        return input == 1 ? QStringLiteral("A") : input == 2 ? QStringLiteral("B") : QString();
    case DIN_Family:
        if (input >= 1 && input <= 4)
            return QStringLiteral("A%1").arg(input);
        if (input >= 5 && input <= 8)
            return QStringLiteral("D%1").arg(input - 4);
        return QString();
    }
    return QString();
}

bool ADevice2Channels::prepareSpeakerPropertyRecordHelper(int channel, CDevicePropertyRecord *record,
                                                          SpeakerClassification &classification,
                                                          OutputMode &mode) const
{
    const bool odd = (channel % 2) == 1;
    switch (int(mode)) {
    case PM_Active:
        classification = odd ? 4 : 0;
        if (record && record->constKey().channelNumber() == 2)
            record->setControlType(SimpleControlType(0));
        break;
    case PM_Mix:
    case PM_Dual:
        pairFlags(PairMode(int(mode)), odd, record, classification);
        break;
    default:
        break;
    }
    return true;
}

bool ADevice4Channels::prepareSpeakerPropertyRecordHelper(int channel, CDevicePropertyRecord *record,
                                                          SpeakerClassification &classification,
                                                          OutputMode &mode) const
{
    // Pair A (channels 1, 2) and pair B (channels 3, 4) by output mode 0..8.
    static constexpr PairMode kPairA[9] = { PM_Dual, PM_Mix, PM_Active, PM_Dual, PM_Dual,
                                            PM_Mix,  PM_Active, PM_Mix, PM_Active };
    static constexpr PairMode kPairB[9] = { PM_Dual, PM_Dual, PM_Dual, PM_Mix, PM_Active,
                                            PM_Mix,  PM_Mix, PM_Active, PM_Active };
    const int outputMode = int(mode);
    if (outputMode < 0 || outputMode > 8) {
        qWarning("Unknown output mode %d !", outputMode);
        return true;
    }
    const PairMode pair = channel <= 2 ? kPairA[outputMode] : kPairB[outputMode];
    mode = OutputMode(pair);
    const bool first = (channel % 2) == 1;
    pairFlags(pair, first, record, classification);
    if (pair == PM_Active && !first && record)
        record->setControlType(SimpleControlType(0));
    return true;
}

bool CDeviceVantor::prepareSpeakerPropertyRecordHelper(int, CDevicePropertyRecord *, SpeakerClassification &,
                                                       OutputMode &) const
{
    return true;
}

bool CDeviceHolma4::prepareSpeakerPropertyRecordHelper(int, CDevicePropertyRecord *record,
                                                       SpeakerClassification &classification,
                                                       OutputMode &mode) const
{
    classification = 3;
    mode = OutputMode(0);
    showAsList(record);
    return true;
}

} // namespace P7742::Controller
