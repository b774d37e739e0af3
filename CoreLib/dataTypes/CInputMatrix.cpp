#include "CInputMatrix.h"

#include <algorithm>

namespace quorvel::CoreLib::DataTypes {

CInputMatrix::CInputMatrix(quint16 rows, quint16 columns)
{
    registerClass();
    resize(rows, columns);
}

bool CInputMatrix::operator==(const CInputMatrix &other) const
{
    // Rows all have the same length, so equal rows mean equal sizes as well.
    return m_rows == other.m_rows;
}

int CInputMatrix::rowCount() const
{
    return m_rows.size();
}

int CInputMatrix::columnCount() const
{
    return m_rows.isEmpty() ? 0 : m_rows.first().size();
}

void CInputMatrix::resize(quint16 rows, quint16 columns)
{
    m_rows.resize(rows);
    for (QVector<CInputChannel> &row : m_rows) {
        row.resize(columns);
    }
    prepareChannelData(0, rows - 1);
}

CInputChannel *CInputMatrix::channelData(quint16 row, quint16 column)
{
    if (row == 0 || column == 0 || row > rowCount() || column > columnCount()) {
        return nullptr;
    }
    return &m_rows[row - 1][column - 1];
}

const CInputChannel *CInputMatrix::channelData(quint16 row, quint16 column) const
{
    if (row == 0 || column == 0 || row > rowCount() || column > columnCount()) {
        return nullptr;
    }
    return &m_rows.at(row - 1).at(column - 1);
}

CInputChannel *CInputMatrix::clearChannel(quint16 row, quint16 column)
{
    CInputChannel *cell = channelData(row, column);
    if (cell) {
        cell->clear();
        cell->m_row = row;
        cell->m_column = column;
    }
    return cell;
}

bool CInputMatrix::setChannel(const CInputChannel &channel)
{
    if (channel.m_row == 0 || channel.m_column == 0) {
        return false;
    }
    if (channel.m_row > rowCount() || channel.m_column > columnCount()) {
        resize(std::max<quint16>(channel.m_row, quint16(rowCount())),
               std::max<quint16>(channel.m_column, quint16(columnCount())));
    }
    *channelData(channel.m_row, channel.m_column) = channel;
    return true;
}

void CInputMatrix::prepareChannelData(int firstRow, int lastRow)
{
    lastRow = std::min(lastRow, rowCount() - 1);
    for (int r = std::max(firstRow, 0); r <= lastRow; ++r) {
        QVector<CInputChannel> &row = m_rows[r];
        for (int c = 0; c < row.size(); ++c) {
            row[c].m_row = quint16(r + 1);
            row[c].m_column = quint16(c + 1);
        }
    }
}

void CInputMatrix::registerClass()
{
    static const int id = qRegisterMetaType<CInputMatrix>("CInputMatrix");
    Q_UNUSED(id);
}

} // namespace quorvel::CoreLib::DataTypes
