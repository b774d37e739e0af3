#pragma once

#include "CInputChannel.h"
#include "strund_global.h"

#include <QMetaType>
#include <QVector>

namespace quorvel::CoreLib::DataTypes {

// Rectangular matrix of input cells addressed by 1-based row and column; every cell
// carries its own coordinates.
class STRUND_EXPORT CInputMatrix
{
public:
    static constexpr int streamVersion = 1;

    explicit CInputMatrix(quint16 rows = 0, quint16 columns = 0);

    bool operator==(const CInputMatrix &other) const;
    bool operator!=(const CInputMatrix &other) const { return !(*this == other); }

    int rowCount() const;
    int columnCount() const;

    // Cells inside both sizes keep their content; new cells are zero.
    void resize(quint16 rows, quint16 columns);
    // The cell at the 1-based position; null when out of range.
    CInputChannel *channelData(quint16 row, quint16 column);
    const CInputChannel *channelData(quint16 row, quint16 column) const;
    // Zeroes value and switch of the cell and returns it; null when out of range.
    CInputChannel *clearChannel(quint16 row, quint16 column);
    // Stores the channel at its own position, growing the matrix to reach it. A channel
    // with row or column 0 is not stored (false).
    bool setChannel(const CInputChannel &channel);
    // Sets the coordinates of the cells in the 0-based rows first to last.
    void prepareChannelData(int firstRow, int lastRow);

    static void registerClass();

private:
    QVector<QVector<CInputChannel>> m_rows;
};

} // namespace quorvel::CoreLib::DataTypes

Q_DECLARE_METATYPE(quorvel::CoreLib::DataTypes::CInputMatrix)
