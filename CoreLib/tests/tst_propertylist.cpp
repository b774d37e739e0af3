#include "macHelpers/MacHelpers.h"

#include <QtTest>

#include <cstring>
#include <memory>

class TestPropertyList : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_good;
    QString m_binary;
    QString m_malformed;

    QString write(const char *name, const QByteArray &content)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return QString();
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_good = write("good.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>Identifier</key>
    <string>com.example.tool</string>
    <key>Info</key>
    <dict>
        <key>Version</key>
        <string>2.20.2</string>
        <key>Build</key>
        <integer>42</integer>
        <key>Flags</key>
        <array><string>a</string><true/></array>
    </dict>
    <key>Long</key>
    <string>abcdefghijkl</string>
    <key>Nine</key>
    <string>123456789</string>
    <key>Umlauts</key>
    <string>ääääää</string>
    <key>Empty</key>
    <string/>
</dict>
</plist>
)");
        m_binary = write("binary.plist", QByteArray("bplist00\xd1\x01\x02QaQb", 14));
        m_malformed = write("malformed.plist",
                            "<plist version=\"1.0\"><dict><key>Identifier</key>"
                            "<string>x</string></dict>");
        QVERIFY(!m_good.isEmpty() && !m_binary.isEmpty() && !m_malformed.isEmpty());
    }

    void lookUp_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("bufferSize");
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("text");
        const auto row = [](const char *name, const QString &file, const char *key, int size,
                            int result, const char *text) {
            QTest::newRow(name) << file << QByteArray(key) << size << result << QByteArray(text);
        };
        row("top-level string", m_good, "Identifier", 64, 0, "com.example.tool");
        row("dotted path", m_good, "Info.Version", 64, 0, "2.20.2");
        row("empty string", m_good, "Empty", 1, 0, "");
        row("exact fit", m_good, "Nine", 10, 0, "123456789");
        row("missing key", m_good, "Nothing", 64, -2, nullptr);
        row("missing inner key", m_good, "Info.Nothing", 64, -2, nullptr);
        row("path through a string", m_good, "Identifier.x", 64, -2, nullptr);
        row("integer", m_good, "Info.Build", 64, -2, nullptr);
        row("dictionary", m_good, "Info", 64, -2, nullptr);
        row("array", m_good, "Info.Flags", 64, -2, nullptr);
        row("binary list", m_binary, "Identifier", 64, -2, nullptr);
        row("malformed list", m_malformed, "Identifier", 64, -2, nullptr);
        row("missing file", m_dir.filePath(QStringLiteral("none.plist")), "Identifier", 64, -1,
            nullptr);
        row("cut ASCII", m_good, "Long", 10, -3, "abcdefghi");
        row("cut between UTF-8 sequences", m_good, "Umlauts", 10, -3, "ääää");
        row("cut one byte short", m_good, "Umlauts", 12, -3, "äääää");
    }

    void lookUp()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, key);
        QFETCH(int, bufferSize);
        QFETCH(int, result);
        QFETCH(QByteArray, text);
        // Exactly sized, so that a write past the end shows under the address sanitizer.
        std::unique_ptr<char[]> buffer(new char[size_t(bufferSize)]);
        std::memset(buffer.get(), 'Z', size_t(bufferSize));
        QCOMPARE(getValueForKeyInPropertyList(QFile::encodeName(file).constData(), key.constData(),
                                              buffer.get(), bufferSize),
                 result);
        if (result == 0 || result == -3)
            QCOMPARE(QByteArray(buffer.get()), text);
        else
            QCOMPARE(buffer[0], 'Z');
    }

    void noRoomWritesNothing()
    {
        char sentinel = 'Z';
        QCOMPARE(getValueForKeyInPropertyList(QFile::encodeName(m_good).constData(), "Identifier",
                                              &sentinel, 0),
                 -3);
        QCOMPARE(sentinel, 'Z');
        QCOMPARE(getValueForKeyInPropertyList(QFile::encodeName(m_good).constData(), "Identifier",
                                              &sentinel, -5),
                 -3);
        QCOMPARE(sentinel, 'Z');
    }
};

QTEST_GUILESS_MAIN(TestPropertyList)
#include "tst_propertylist.moc"
