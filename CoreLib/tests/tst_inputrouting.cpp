#include "dataTypes/CInputMatrix.h"
#include "dataTypes/CInputRouting.h"

#include <QDataStream>
#include <QtTest>

#include <cmath>

using namespace quorvel::CoreLib::DataTypes;

namespace {

// Every cell carries its 1-based coordinates.
bool coordinatesHold(const CInputMatrix &matrix)
{
    for (int r = 1; r <= matrix.rowCount(); ++r) {
        for (int c = 1; c <= matrix.columnCount(); ++c) {
            const CInputChannel *cell = matrix.channelData(quint16(r), quint16(c));
            if (!cell || cell->m_row != r || cell->m_column != c) {
                return false;
            }
        }
    }
    return true;
}

CInputChannel channel(quint16 row, quint16 column, double value, bool on)
{
    CInputChannel cell;
    cell.m_row = row;
    cell.m_column = column;
    cell.m_value = value;
    cell.m_on = on;
    return cell;
}

QByteArray streamed(const CInputRouting &routing)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << routing;
    return bytes;
}

} // namespace

class TestInputRouting : public QObject
{
    Q_OBJECT

private slots:
    void channelEquality()
    {
        CInputChannel a = channel(1, 2, 0.5, true);
        QVERIFY(a == channel(1, 2, 0.5, true));
        QVERIFY(a != channel(1, 2, 0.5, false));
        QVERIFY(a != channel(2, 2, 0.5, true));
        a.clear();
        QVERIFY(a == CInputChannel());
        const CInputChannel nan = channel(1, 1, std::nan(""), false);
        QVERIFY(nan != nan);
    }

    void resizeKeepsCellsAndCoordinates()
    {
        CInputMatrix matrix(2, 3);
        QVERIFY(matrix.setChannel(channel(2, 3, 4.5, true)));
        matrix.resize(3, 3);
        QCOMPARE(matrix.rowCount(), 3);
        QCOMPARE(matrix.columnCount(), 3);
        QVERIFY(coordinatesHold(matrix));
        QCOMPARE(*matrix.channelData(2, 3), channel(2, 3, 4.5, true));
        QCOMPARE(*matrix.channelData(3, 2), channel(3, 2, 0.0, false));

        matrix.resize(3, 2);
        QCOMPARE(matrix.columnCount(), 2);
        QVERIFY(!matrix.channelData(2, 3));
        matrix.resize(4, 4);
        QCOMPARE(*matrix.channelData(2, 3), channel(2, 3, 0.0, false));
        QVERIFY(coordinatesHold(matrix));
    }

    void channelDataBounds_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("found");
        QTest::newRow("last cell") << 2 << 3 << true;
        QTest::newRow("first cell") << 1 << 1 << true;
        QTest::newRow("row 0") << 0 << 1 << false;
        QTest::newRow("column 0") << 1 << 0 << false;
        QTest::newRow("row past end") << 3 << 1 << false;
        QTest::newRow("column past end") << 1 << 4 << false;
    }

    void channelDataBounds()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, found);
        CInputMatrix matrix(2, 3);
        const CInputMatrix &constMatrix = matrix;
        QCOMPARE(matrix.channelData(quint16(row), quint16(column)) != nullptr, found);
        QCOMPARE(constMatrix.channelData(quint16(row), quint16(column)) != nullptr, found);
        CInputChannel *cleared = matrix.clearChannel(quint16(row), quint16(column));
        QCOMPARE(cleared != nullptr, found);
        if (found) {
            QCOMPARE(*cleared, channel(quint16(row), quint16(column), 0.0, false));
        }
    }

    void setChannelGrowsNeverShrinks()
    {
        CInputMatrix matrix(2, 3);
        QVERIFY(matrix.setChannel(channel(1, 1, 7.0, true)));
        QVERIFY(matrix.setChannel(channel(4, 2, -1.0, true)));
        QCOMPARE(matrix.rowCount(), 4);
        QCOMPARE(matrix.columnCount(), 3);
        QCOMPARE(*matrix.channelData(1, 1), channel(1, 1, 7.0, true));
        QCOMPARE(*matrix.channelData(4, 2), channel(4, 2, -1.0, true));
        QVERIFY(coordinatesHold(matrix));

        QVERIFY(matrix.setChannel(channel(1, 5, 2.0, false)));
        QCOMPARE(matrix.rowCount(), 4);
        QCOMPARE(matrix.columnCount(), 5);

        const CInputMatrix before = matrix;
        QVERIFY(!matrix.setChannel(channel(0, 2, 1.0, true)));
        QVERIFY(!matrix.setChannel(channel(2, 0, 1.0, true)));
        QCOMPARE(matrix, before);

        CInputMatrix empty;
        QVERIFY(empty.setChannel(channel(2, 2, 1.0, true)));
        QCOMPARE(empty.rowCount(), 2);
        QVERIFY(coordinatesHold(empty));
    }

    void prepareChannelDataSetsCoordinates()
    {
        CInputMatrix matrix(3, 2);
        matrix.channelData(2, 1)->m_row = 0;
        matrix.channelData(3, 2)->m_column = 0;
        matrix.prepareChannelData(1, 99);
        QVERIFY(coordinatesHold(matrix));
        matrix.channelData(1, 1)->m_row = 9;
        matrix.prepareChannelData(1, 2);
        QCOMPARE(matrix.channelData(1, 1)->m_row, quint16(9));
    }

    void matrixEquality()
    {
        QVERIFY(CInputMatrix(2, 3) != CInputMatrix(3, 3));
        QVERIFY(CInputMatrix(2, 3) != CInputMatrix(2, 2));
        QVERIFY(CInputMatrix() == CInputMatrix());
        CInputMatrix a(2, 3);
        CInputMatrix b(a);
        QVERIFY(a == b);
        b.channelData(1, 2)->m_on = true;
        QVERIFY(a != b);
        a = b;
        QVERIFY(a == b);
    }

    void inputModeMasks_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("mask");
        QTest::newRow("none") << 0 << 0x00;
        QTest::newRow("analog") << 1 << 0x0F;
        QTest::newRow("digital 1-2, analog 3-4") << 2 << 0x3C;
        QTest::newRow("analog 1-2, digital 3-4") << 3 << 0xC3;
        QTest::newRow("digital") << 4 << 0xF0;
        QTest::newRow("digital legacy") << 5 << 0xF0;
        QTest::newRow("unknown 6") << 6 << 0x00;
        QTest::newRow("negative") << -1 << 0x00;
    }

    // Switching every input on leaves exactly the mode's mask; each allowed input
    // reports a change once.
    void inputModeMasks()
    {
        QFETCH(int, mode);
        QFETCH(int, mask);
        CInputRouting routing(InputModes(mode), 0);
        for (int n = 1; n <= 8; ++n) {
            const bool allowed = (mask >> (n - 1)) & 1;
            QCOMPARE(routing.setInput(n, true), allowed);
            QCOMPARE(routing.setInput(n, true), false);
        }
        QCOMPARE(int(routing.inputs()), mask);

        CInputRouting all(InputModes(mode), 0xFF);
        QVERIFY(all.updateInputBits());
        QCOMPARE(int(all.inputs()), mask);
    }

    void inputsFollowMode()
    {
        CInputRouting routing(InputModeAnalog, 0x11);
        QVERIFY(routing.input(1));
        QVERIFY(routing.input(5));
        QVERIFY(!routing.input(0));
        QVERIFY(!routing.input(9));
        routing.updateInputBits();
        QVERIFY(routing.input(1));
        QVERIFY(!routing.input(5));

        QVERIFY(!routing.setInput(5, true));
        QVERIFY(routing.setInput(3, true));
        QVERIFY(!routing.setInput(3, true));
        QVERIFY(routing.setInput(3, false));
        QVERIFY(!routing.setInput(0, true));
        QVERIFY(!routing.setInput(9, true));

        // A new mode clears what it forbids; setting the same mode changes nothing.
        CInputRouting same(InputModeAnalog, 0x11);
        same.setInputMode(InputModeAnalog);
        QCOMPARE(int(same.inputs()), 0x11);
        same.setInputMode(InputModeAnalog12Digital34);
        QCOMPARE(int(same.inputs()), 0x01);
        QCOMPARE(same.inputMode(), InputModeAnalog12Digital34);

        QVERIFY(CInputRouting(InputModeDigital, 0x10) == CInputRouting(InputModeDigital, 0x10));
        QVERIFY(CInputRouting(InputModeDigital, 0x10) != CInputRouting(InputModeDigital, 0x20));
        QVERIFY(CInputRouting(InputModeDigital, 0x10) !=
                CInputRouting(InputModeDigitalLegacy, 0x10));
        QVERIFY(CInputRouting() == CInputRouting(InputModeNone, 0));
    }

    void streamForm()
    {
        const CInputRouting routing(InputModeAnalog12Digital34, 0x81);
        const QByteArray bytes = streamed(routing);
        QCOMPARE(bytes.toHex(),
                 QByteArray("00000001"
                            "00000003"
                            "0100000000000001"));
        CInputRouting read;
        QDataStream in(bytes);
        in >> read;
        QCOMPARE(in.status(), QDataStream::Ok);
        QVERIFY(read == routing);
    }

    void streamReading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("inputs");
        QTest::addColumn<int>("consumed");

        // The target starts in mode 1 with input 2 on.
        QTest::newRow("version 2 reads only the version")
            << QByteArray::fromHex("00000002000000030101010101010101") << 1 << 0x02 << 4;
        QTest::newRow("version 0") << QByteArray::fromHex("00000000") << 1 << 0x02 << 4;
        QTest::newRow("forbidden inputs ignored")
            << QByteArray::fromHex("00000001000000010101010101010101") << 1 << 0x0F << 16;
        QTest::newRow("same mode clears inputs")
            << QByteArray::fromHex("00000001000000010000000000000000") << 1 << 0x00 << 16;
        QTest::newRow("new mode") << QByteArray::fromHex("00000001000000040000000001010000") << 4
                                  << 0x30 << 16;
        QTest::newRow("unknown mode allows nothing")
            << QByteArray::fromHex("00000001000000070101010101010101") << 7 << 0x00 << 16;
        QTest::newRow("truncated")
            << QByteArray::fromHex("0000000100000004010101") << 1 << 0x02 << 11;
    }

    void streamReading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, mode);
        QFETCH(int, inputs);
        QFETCH(int, consumed);
        CInputRouting routing(InputModeAnalog, 0x02);
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QDataStream in(&buffer);
        in >> routing;
        QCOMPARE(int(routing.inputMode()), mode);
        QCOMPARE(int(routing.inputs()), inputs);
        QCOMPARE(int(buffer.pos()), consumed);
    }

    void metaTypesRegistered()
    {
        CInputRouting::registerClass();
        CInputMatrix::registerClass();
        const int routingId = QMetaType::type("CInputRouting");
        const int matrixId = QMetaType::type("CInputMatrix");
        QVERIFY(routingId != QMetaType::UnknownType);
        QVERIFY(matrixId != QMetaType::UnknownType);
        QCOMPARE(routingId, qMetaTypeId<CInputRouting>());
        QCOMPARE(matrixId, qMetaTypeId<CInputMatrix>());

        const CInputRouting routing(InputModeDigital, 0x30);
        const QVariant variant = QVariant::fromValue(routing);
        QVERIFY(variant.value<CInputRouting>() == routing);
        CInputMatrix matrix(2, 2);
        matrix.channelData(2, 2)->m_value = 3.0;
        QVERIFY(QVariant::fromValue(matrix).value<CInputMatrix>() == matrix);
    }
};

QTEST_GUILESS_MAIN(TestInputRouting)
#include "tst_inputrouting.moc"
