#pragma once

// ANoiseGenChannelTableModel: the channel table with the "Noise" column (CCOL_Noise), whose
// cells hold the play buttons of the pink-noise generator. The base of the system-check and
// array-verification tables.

#include "CChannelTableModel.h"

#include "dataTypes/CDeviceChannelKey.h"

namespace P7742::GUI::Views::ChannelTable {

class ANoiseGenChannelTableModel : public CChannelTableModel
{
    Q_OBJECT

public:
    // 2 plays pink noise, 0 is off.
    static constexpr int PinkNoiseMode = 2;

    explicit ANoiseGenChannelTableModel(const QStringList &ids, QObject *parent = nullptr);
    ~ANoiseGenChannelTableModel() override;

    // CCOL_Noise: the generator mode plus 1 as text ("0" when the mode cannot be read or the
    // amplifier is not connected or in timeout); other kinds as the channel table.
    QString sortingString(int row, int kind) const override;
    // "Noise" for CCOL_Noise.
    QString kindCaption(int kind) const override;

    // Whether the row is drawn with the attention colour when selected; none here.
    virtual bool isRowMarked(int row) const;

    // The channel key of a row identifier ("device/channel"); invalid when it does not parse.
    static quorvel::CoreLib::DataTypes::CDeviceChannelKey channelKey(const QString &text);
    // The device property of the channel (record 0); false when it cannot be read.
    static bool readChannelProperty(const QString &text, bool deviceLevel, const QString &name, QVariant &value);
    // Whether the channel's amplifier is connected and not in timeout.
    static bool amplifierReachable(const QString &text);
};

} // namespace P7742::GUI::Views::ChannelTable
