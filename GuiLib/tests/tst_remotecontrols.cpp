// Widget remote controls: ids, factory, lifecycle, binary forms, lists, drag data and the
// decorations (caption label, status overlay, edit frame, pixmaps).
#include "CQuorvelStyle.h"
#include "GuiTestSupport.h"
#include "remoteControl/ARemoteControl.h"
#include "remoteControl/CRemoteChannelControl.h"
#include "remoteControl/CRemoteControlsDragData.h"
#include "remoteControl/CRemoteControlsList.h"
#include "remoteControl/CRemotePushButton.h"
#include "remoteControl/CRemoteSpinBox.h"

#include <QApplication>
#include <QDataStream>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace quorvel::Gui;
using namespace quorvel::Gui::Test;

namespace {

// The base section exactly as the binary form lists it.
void writeBase(QDataStream &s, const ARemoteControl &c, qint32 typeOverride = -1, qint32 hasList = 0)
{
    s << QStringLiteral("ARemoteControl") << qint32(1)
      << qint32(typeOverride >= 0 ? typeOverride : c.type()) << qint64(c.uniqueId())
      << qint32(c.colorIndex()) << qint32(c.colorIndex2()) << qint32(c.colorIndex3())
      << qint32(c.labelColorIndex()) << qint32(c.labelFontIndex()) << qint32(c.flags())
      << qint32(c.workMode()) << c.uniqueUserName() << c.text() << c.geometry()
      << qint16(c.value16()) << c.viewId() << qint32(c.actionType()) << c.functionKey()
      << qint32(c.stateFlags()) << hasList;
}

void writePushButton(QDataStream &s, const CRemotePushButton &b)
{
    writeBase(s, b);
    s << QStringLiteral("CRemotePushButton") << qint32(1) << qint32(b.splitButtonIcon());
}

// A push button with every field of the base section set to something other than its default.
std::unique_ptr<CRemotePushButton> filledButton(quint64 id)
{
    auto b = std::make_unique<CRemotePushButton>(false, nullptr, QStringLiteral("Mute A"),
                                                 QStringLiteral("0.01/1/Config_Mute/3"), 7);
    b->setUniqueId(id);
    b->setColorIndex2(11);
    b->setColorIndex3(12);
    b->setLabelColorIndex_(3);
    b->setLabelFontIndex_(5);
    b->setUniqueUserName(QStringLiteral("mute%1").arg(id));
    b->setGeometry(QRect(4, 5, 60, 22));
    b->setValue16(-12345);
    b->setViewId(QStringLiteral("view-1"));
    b->setToolTip(QStringLiteral("tip"));
    b->setChecked(true);
    b->setStateFlags(SF_Warning | SF_NotRead);
    b->setSplitButtonIcon(CRemotePushButton::SBI_Speaker);
    return b;
}

QByteArray bytesOf(const std::function<void(QDataStream &)> &write)
{
    QByteArray array;
    QDataStream s(&array, QIODevice::WriteOnly);
    write(s);
    return array;
}

bool sameFields(const ARemoteControl &a, const ARemoteControl &b)
{
    return bytesOf([&](QDataStream &s) { writeBase(s, a); })
        == bytesOf([&](QDataStream &s) { writeBase(s, b); });
}

QString writePng(const QTemporaryDir &dir, const QString &name, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

} // namespace

class TestRemoteControls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { installStyle(CQuorvelStyle::CM_Night); }

    void idsAndActionType()
    {
        const quint64 start = ARemoteControl::nextUniqueId(false);
        QCOMPARE(ARemoteControl::nextUniqueId(false), start);
        CRemoteSpinBox a(true, nullptr, QStringLiteral("k"), AT_AppCommand);
        CRemoteSpinBox b(true, nullptr, QStringLiteral("k"), AT_Value);
        QCOMPARE(a.uniqueId(), start);
        QCOMPARE(b.uniqueId(), start + 1);
        QCOMPARE(ARemoteControl::nextUniqueId(false), start + 2);
        QCOMPARE(a.actionType(), AT_None);
        CRemoteSpinBox c(false, nullptr, QString(), AT_Value);
        QCOMPARE(c.uniqueId(), quint64(0));
        QCOMPARE(c.flags(), ControlFlags(CF_Enabled));
        QCOMPARE(c.workMode(), int(ARemoteControl::WM_Operate));
    }

    void factory_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("made");
        QTest::addColumn<bool>("warns");
        QTest::newRow("channel") << 1 << true << false;
        QTest::newRow("fader") << 2 << false << false;
        QTest::newRow("digital") << 3 << true << false;
        QTest::newRow("switch") << 4 << true << false;
        QTest::newRow("list") << 5 << false << true;
        QTest::newRow("meter") << 7 << false << true;
        QTest::newRow("frame") << 12 << false << true;
        QTest::newRow("line") << 13 << false << false;
        QTest::newRow("negative") << -1 << false << false;
    }
    void factory()
    {
        QFETCH(int, type);
        QFETCH(bool, made);
        QFETCH(bool, warns);
        MessageCapture capture;
        std::unique_ptr<ARemoteControl> control(
            ARemoteControl::createObject(RemoteControlType(type)));
        QCOMPARE(bool(control), made);
        if (control)
            QCOMPARE(control->type(), type);
        const QStringList warnings = capture.texts(QtWarningMsg);
        QCOMPARE(warnings.size(), warns ? 1 : 0);
        if (warns) {
            const QRegularExpression pattern(QStringLiteral(
                "^Unknown remote control type %1! \\(.*ARemoteControl\\.cpp, \\d+\\)$")
                                                 .arg(type));
            QVERIFY2(pattern.match(warnings.first()).hasMatch(), qPrintable(warnings.first()));
        }
    }

    void copyFromFactory()
    {
        QWidget parent;
        auto source = filledButton(77);
        CRemotePushButton shown(false, &parent, QStringLiteral("x"), QStringLiteral("k"), 1);
        shown.show();
        QVERIFY(shown.widget());
        std::unique_ptr<ARemoteControl> copy(ARemoteControl::createObject(RCT_Switch, source.get()));
        QCOMPARE(copy->uniqueId(), quint64(77));
        QVERIFY(!copy->widget());
        QVERIFY(!copy->flags().testFlag(CF_Visible));
        QVERIFY(sameFields(*copy, *source));
        QCOMPARE(static_cast<CRemotePushButton *>(copy.get())->splitButtonIcon(),
                 CRemotePushButton::SBI_Speaker);
        // Assigning over a shown control deletes its widget.
        QPointer<QWidget> widget = shown.widget();
        shown = *source;
        QVERIFY(!widget);
        QVERIFY(!shown.flags().testFlag(CF_Visible));
    }

    void actionDataEquality()
    {
        CRemoteActionData a;
        QCOMPARE(a.result, 0);
        QCOMPARE(a.index, -1);
        a.functionKey = QStringLiteral("k");
        a.value = 1.0;
        CRemoteActionData b = a;
        b.senderId = 42; // not compared
        b.index = 3;     // not compared
        QVERIFY(a == b);
        const std::function<void(CRemoteActionData &)> changes[] = {
            [](CRemoteActionData &d) { d.result = 6; },
            [](CRemoteActionData &d) { d.actionType = 1; },
            [](CRemoteActionData &d) { d.flags = 2; },
            [](CRemoteActionData &d) { d.previousValue = 0.5; },
            [](CRemoteActionData &d) { d.additionalValue = 1; },
            [](CRemoteActionData &d) { d.functionKey.clear(); },
            [](CRemoteActionData &d) { d.value = 2.0; },
        };
        for (const auto &change : changes) {
            CRemoteActionData c = a;
            change(c);
            QVERIFY(!(a == c));
        }
    }

    void channelControl()
    {
        QWidget parent;
        CRemoteChannelControl channel(false, &parent, QString(), AT_None);
        QCOMPARE(channel.type(), int(RCT_Channel));
        const auto buttons = channel.subControls()->controls();
        QCOMPARE(buttons.size(), 2);
        struct Expected { const char *text, *key; int color; quint64 id; };
        const Expected expected[] = {{"MUTE", "0.01/1/Config_Mute/0", 2, 1},
                                     {"POWER", "0.01/0/Config_Power/0", 4, 2}};
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(buttons[i]->text(), QString::fromLatin1(expected[i].text));
            QCOMPARE(buttons[i]->functionKey(), QString::fromLatin1(expected[i].key));
            QCOMPARE(buttons[i]->colorIndex(), expected[i].color);
            QCOMPARE(buttons[i]->uniqueId(), expected[i].id);
        }
        QCOMPARE(channel.functionKeys(),
                 QStringList({"0.01/1/Config_Mute/0", "0.01/0/Config_Power/0"}));

        QList<CRemoteActionData> received;
        connect(&channel, &ARemoteControl::tryAction,
                [&](CRemoteActionData &data) { received << data; });
        channel.show();
        parent.show();
        auto *mute = static_cast<CRemotePushButton *>(buttons[0]);
        QVERIFY(mute->widget());
        QCOMPARE(mute->widget()->parentWidget(), channel.widget());
        QVERIFY(mute->widget()->isVisible());
        QTest::mouseClick(mute->widget(), Qt::LeftButton);
        QTest::mouseClick(mute->widget(), Qt::LeftButton);
        QCOMPARE(received.size(), 2);
        QCOMPARE(received[0].functionKey, QStringLiteral("0.01/1/Config_Mute/0"));
        QCOMPARE(received[0].value, QVariant(true));
        QCOMPARE(received[0].actionType, int(AT_None)); // never set on widget controls
        QCOMPARE(received[1].value, QVariant(false));

        // A copy re-emits its own buttons' actions too.
        std::unique_ptr<CRemoteChannelControl> copy(CRemoteChannelControl::createObject(&channel));
        int copied = 0;
        connect(copy.get(), &ARemoteControl::tryAction, [&](CRemoteActionData &) { ++copied; });
        static_cast<CRemotePushButton *>(copy->subControls()->controls()[0])->onClicked(true);
        QCOMPARE(copied, 1);
    }

    void lifecycleAndGeometry()
    {
        QWidget parent;
        parent.resize(400, 300);
        parent.show();
        CRemotePushButton button(false, &parent, QStringLiteral("On"), QStringLiteral("k"), 3);
        button.setGeometry(QRect(20, 30, 80, 25));
        button.setToolTip(QStringLiteral("hint"));
        button.setEnabled(false);
        button.show();
        QPointer<QWidget> widget = button.widget();
        QVERIFY(widget);
        QVERIFY(widget->isVisible());
        QCOMPARE(widget->geometry(), QRect(20, 30, 80, 25));
        QVERIFY(!widget->isEnabled());
        QCOMPARE(widget->toolTip(), QStringLiteral("hint"));
        QVERIFY(button.flags().testFlag(CF_Visible));
        button.show(); // no second widget
        QCOMPARE(button.widget(), widget.data());

        widget->move(widget->pos() + QPoint(10, 5));
        QCOMPARE(button.geometry(), QRect(30, 35, 80, 25));
        widget->resize(100, 40);
        QCOMPARE(button.geometry(), QRect(30, 35, 100, 40));

        button.hide();
        QVERIFY(!widget);
        QVERIFY(!button.flags().testFlag(CF_Visible));
        button.setVisible(true);
        QVERIFY(button.widget());
    }

    void binaryForm()
    {
        auto button = filledButton(42);
        const QByteArray expected = bytesOf([&](QDataStream &s) { writePushButton(s, *button); });
        QCOMPARE(bytesOf([&](QDataStream &s) { button->serializeBinary(s, false); }), expected);

        std::unique_ptr<CRemotePushButton> read(CRemotePushButton::createObject());
        QDataStream in(expected);
        read->serializeBinary(in, true);
        QCOMPARE(in.status(), QDataStream::Ok);
        QVERIFY(in.atEnd());
        QVERIFY(sameFields(*read, *button));
        QCOMPARE(read->splitButtonIcon(), CRemotePushButton::SBI_Speaker);

        // Stored as shown: no widget, and show does nothing until hide clears the flag.
        button->setFlags(button->flags() | CF_Visible);
        const QByteArray shown = bytesOf([&](QDataStream &s) { button->serializeBinary(s, false); });
        QWidget parent;
        CRemotePushButton visible(false, &parent, QString(), QString(), 0);
        QDataStream shownIn(shown);
        visible.serializeBinary(shownIn, true);
        QVERIFY(visible.flags().testFlag(CF_Visible));
        visible.show();
        QVERIFY(!visible.widget());
        visible.hide();
        visible.show();
        QVERIFY(visible.widget());
    }

    void binaryFormStops_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("splitIcon");
        QTest::addColumn<bool>("baseRead");
        auto button = filledButton(42);
        QTest::newRow("foreign type") << bytesOf([&](QDataStream &s) {
            s << QStringLiteral("CGraphicsButton") << qint32(1) << qint32(4);
        }) << 1 << false;
        QTest::newRow("base version 2") << bytesOf([&](QDataStream &s) {
            s << QStringLiteral("ARemoteControl") << qint32(2) << qint32(4);
        }) << 1 << false;
        QTest::newRow("button version 2") << bytesOf([&](QDataStream &s) {
            writeBase(s, *button);
            s << QStringLiteral("CRemotePushButton") << qint32(2) << qint32(0);
        }) << 1 << true;
        QTest::newRow("truncated") << bytesOf([&](QDataStream &s) {
            writePushButton(s, *button);
        }).left(60) << 1 << false;
    }
    void binaryFormStops()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, splitIcon);
        QFETCH(bool, baseRead);
        std::unique_ptr<CRemotePushButton> read(CRemotePushButton::createObject());
        std::unique_ptr<CRemotePushButton> fresh(CRemotePushButton::createObject());
        QDataStream in(bytes);
        read->serializeBinary(in, true);
        QCOMPARE(int(read->splitButtonIcon()), splitIcon);
        QCOMPARE(read->uniqueId() == 42, baseRead);
        if (!baseRead)
            QVERIFY(sameFields(*read, *fresh));
    }

    void listBinaryForm()
    {
        CRemoteControlsList list;
        auto a = filledButton(5);
        list.addControl(a.release());
        auto *spin = new CRemoteSpinBox(false, nullptr, QStringLiteral("0.01/2/Gain/0"), AT_None);
        spin->setUniqueId(6);
        list.addControl(spin);
        const QByteArray expected = bytesOf([&](QDataStream &s) {
            s << QStringLiteral("CRemoteControlsList") << qint32(1) << qint32(2);
            s << qint32(4);
            writePushButton(s, *static_cast<CRemotePushButton *>(list.controls()[0]));
            s << qint32(3);
            writeBase(s, *spin);
        });
        QCOMPARE(bytesOf([&](QDataStream &s) { list.serializeBinary(s, false); }), expected);

        CRemoteControlsList read;
        QDataStream in(expected);
        read.serializeBinary(in, true);
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(read.controls().size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(read.controls()[i]->type(), list.controls()[i]->type());
            QVERIFY(sameFields(*read.controls()[i], *list.controls()[i]));
            QCOMPARE(read.controls()[i]->owningList(), &read);
        }
        // Reading again adds nothing: the ids are taken, the refused copies are deleted.
        QDataStream again(expected);
        read.serializeBinary(again, true);
        QCOMPARE(read.controls().size(), 2);

        // A channel control writes its buttons as a sub-list and reads them back.
        CRemoteChannelControl channel(false, nullptr, QString(), AT_None);
        const QByteArray channelBytes =
            bytesOf([&](QDataStream &s) { channel.serializeBinary(s, false); });
        std::unique_ptr<ARemoteControl> channelRead(ARemoteControl::createObject(RCT_Channel));
        QDataStream channelIn(channelBytes);
        channelRead->serializeBinary(channelIn, true);
        QVERIFY(channelIn.atEnd());
        QCOMPARE(channelRead->subControls()->controls().size(), 2);
    }

    void malformedStreams_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("status");
        auto button = filledButton(9);
        QTest::newRow("unknown type stops")
            << bytesOf([&](QDataStream &s) {
                   s << QStringLiteral("CRemoteControlsList") << qint32(1) << qint32(2)
                     << qint32(7);
                   writeBase(s, *button, 7);
               })
            << 0 << int(QDataStream::ReadCorruptData);
        QTest::newRow("huge count") << bytesOf([&](QDataStream &s) {
            s << QStringLiteral("CRemoteControlsList") << qint32(1) << qint32(2147483647)
              << qint32(4);
        }) << 0 << int(QDataStream::ReadCorruptData);
        QTest::newRow("good then truncated")
            << bytesOf([&](QDataStream &s) {
                   s << QStringLiteral("CRemoteControlsList") << qint32(1) << qint32(2)
                     << qint32(4);
                   writePushButton(s, *button);
                   s << qint32(4) << QStringLiteral("ARemoteControl");
               })
            << 1 << int(QDataStream::ReadPastEnd);
    }
    void malformedStreams()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kept);
        QFETCH(int, status);
        CRemoteControlsList list;
        QDataStream in(bytes);
        list.serializeBinary(in, true);
        QCOMPARE(int(in.status()), status);
        QCOMPARE(list.controls().size(), kept);
    }

    // Lists nested in controls' sub-lists are read to a bounded depth: deeper ones are refused
    // like a count above the limit, nothing of them kept, and 20,000 levels (drag data any
    // program can drop) cost no more stack than the limit.
    void deepNestingRefused()
    {
        CRemoteSpinBox spin(false, nullptr, QString(), AT_None);
        spin.setUniqueId(3);
        // levels lists in all, each holding one spin box, the inner ones as sub-lists.
        const auto nested = [&](int levels, bool withSection) {
            return bytesOf([&](QDataStream &s) {
                for (int level = 0; level < levels; ++level) {
                    if (withSection || level > 0)
                        s << QStringLiteral("CRemoteControlsList") << qint32(1);
                    s << qint32(1) << qint32(RCT_Digital);
                    writeBase(s, spin, -1, level + 1 < levels ? 1 : 0);
                }
            });
        };
        for (const auto &[levels, readable] : { std::pair { CRemoteControlsList::maxStreamDepth, true },
                                                std::pair { CRemoteControlsList::maxStreamDepth + 1, false } }) {
            CRemoteControlsList list;
            QDataStream in(nested(levels, true));
            list.serializeBinary(in, true);
            QCOMPARE(in.status(), readable ? QDataStream::Ok : QDataStream::ReadCorruptData);
            QCOMPARE(list.controls().size(), readable ? 1 : 0);
        }
        QPointer<ARemoteControl> outer;
        {
            const QByteArray deep = bytesOf([&](QDataStream &s) { s << QPoint(1, 2) << qint64(3); })
                + nested(20000, false);
            QVERIFY(deep.size() > 1000000);
            CRemoteControlsDragData read(deep);
            QVERIFY(read.remoteControls().isEmpty());
            QVERIFY(!read.hotSpotControl());
            // Data within the limit is read; its copies go with the drag data.
            read.setData(bytesOf([&](QDataStream &s) { s << QPoint(1, 2) << qint64(3); }) + nested(3, false));
            QCOMPARE(read.remoteControls().size(), 1);
            outer = read.remoteControls().first();
            QCOMPARE(outer->subControls()->controls().size(), 1);
        }
        QVERIFY(outer.isNull());
    }

    void listIndexes()
    {
        CRemoteControlsList list;
        auto make = [](quint64 id, const QString &name, const QString &view) {
            auto *c = new CRemoteSpinBox(false, nullptr, QStringLiteral("key%1").arg(id % 2),
                                         AT_None);
            c->setUniqueId(id);
            c->setUniqueUserName(name);
            c->setViewId(view);
            return c;
        };
        ARemoteControl *a = make(1, QStringLiteral("a"), QStringLiteral("v1"));
        ARemoteControl *b = make(2, QString(), QStringLiteral("v1"));
        ARemoteControl *c = make(3, QString(), QStringLiteral("v2"));
        QVERIFY(list.addControl(a));
        QVERIFY(list.addControl(b));
        QVERIFY(list.addControl(c)); // two empty names
        QVERIFY(!list.addControl(a));
        QVERIFY(!list.addControl(nullptr));
        std::unique_ptr<ARemoteControl> sameId(make(2, QStringLiteral("z"), QString()));
        std::unique_ptr<ARemoteControl> sameName(make(4, QStringLiteral("a"), QString()));
        QVERIFY(!list.addControl(sameId.get()));
        QVERIFY(!list.addControl(sameName.get()));
        QCOMPARE(list.controls().size(), 3);
        QVERIFY(!sameId->owningList());

        a->setUniqueUserName(QStringLiteral("renamed"));
        QCOMPARE(list.controlByName(QStringLiteral("renamed")), a);
        QVERIFY(!list.controlByName(QStringLiteral("a")));
        QVERIFY(list.addControl(sameName.release()));
        a->setUniqueId(10);
        QCOMPARE(list.control(10), a);
        QVERIFY(!list.control(1));

        a->setSelected(true);
        b->setSelected(true);
        c->setSelected(true);
        QCOMPARE(list.selectedControls(QStringLiteral("v1")), QList<ARemoteControl *>({b, a}));
        QCOMPARE(list.functionKeys(), QStringList({"key1", "key0"}));

        // valueChanged reaches every control under the key, and only those.
        list.valueChanged(QStringLiteral("key1"), 2.5);
        QCOMPARE(a->value(), QVariant(2.5));
        QCOMPARE(c->value(), QVariant(2.5));
        QVERIFY(b->value().isNull());

        delete b;
        QCOMPARE(list.controls().size(), 3);
        QVERIFY(!list.control(2));
        list.removeControls(QStringLiteral("key1"));
        QCOMPARE(list.controls().size(), 1);
        QVERIFY(!a->owningList());
        delete a;
        delete c;
    }

    void dragData()
    {
        auto a = filledButton(20);
        CRemoteSpinBox b(false, nullptr, QStringLiteral("k"), AT_None);
        b.setUniqueId(21);
        CRemoteControlsDragData drag;
        drag.addControl(a.get());
        drag.addControl(&b);
        drag.addControl(nullptr);
        drag.setDragStartPoint(QPoint(3, -4));
        drag.setHotSpotControl(&b);
        QCOMPARE(drag.hotSpotControl(), drag.remoteControls()[1]);
        CRemoteSpinBox stranger(false, nullptr, QString(), AT_None);
        stranger.setUniqueId(999);
        drag.setHotSpotControl(&stranger);
        QCOMPARE(drag.hotSpotControl(), drag.remoteControls()[1]);

        const QByteArray expected = bytesOf([&](QDataStream &s) {
            s << QPoint(3, -4) << qint64(21) << qint32(2) << qint32(4);
            writePushButton(s, *a);
            s << qint32(3);
            writeBase(s, b);
        });
        QCOMPARE(drag.data(), expected);

        CRemoteControlsDragData read(expected);
        QCOMPARE(read.remoteControls().size(), 2);
        QCOMPARE(read.dragStartPoint(), QPoint(3, -4));
        QCOMPARE(read.hotSpotControl(), read.remoteControls()[1]);
        QVERIFY(sameFields(*read.remoteControls()[0], *a));

        drag.setHotSpotControl(nullptr);
        QCOMPARE(drag.data().mid(8, 8), QByteArray(8, '\0'));
        read.setData(drag.data());
        QVERIFY(!read.hotSpotControl());
        // With a control of id 0 inside, that control becomes the hot spot.
        b.setUniqueId(0);
        drag.clear();
        drag.addControl(&b);
        read.setData(drag.data());
        QCOMPARE(read.hotSpotControl(), read.remoteControls()[0]);

        // Data that breaks off keeps no partial controls.
        read.setData(expected.left(expected.size() - 3));
        QVERIFY(read.remoteControls().isEmpty());
        QVERIFY(!read.hotSpotControl());
        read.setData(bytesOf([](QDataStream &s) {
            s << QPoint() << qint64(0) << qint32(2147483647) << qint32(4);
        }));
        QVERIFY(read.remoteControls().isEmpty());
        read.clear();
        drag.clear();
    }

    void statusOverlay()
    {
        QTemporaryDir dir;
        const QString warning = writePng(dir, QStringLiteral("warning.png"), QSize(15, 15));
        const QString timeout = writePng(dir, QStringLiteral("timeout.png"), QSize(12, 12));
        QWidget parent;
        parent.resize(300, 200);
        CRemoteSpinBox control(false, &parent, QStringLiteral("k"), AT_None);
        control.setGeometry(QRect(10, 10, 100, 30));
        control.imageList() = {{timeout, SF_TimeOut}, {warning, SF_Warning}};
        control.show();
        parent.show();

        QSignalSpy changed(&control, &ARemoteControl::stateChanged);
        control.setStateFlags(SF_Warning | SF_TimeOut);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(control.currentSignalState(), SF_TimeOut);
        QVERIFY(control.signalWindow());
        QCOMPARE(control.signalWindow()->size(), QSize(12, 12));
        control.setStateFlags(SF_Warning);
        QCOMPARE(control.signalWindow()->size(), QSize(15, 15));
        QCOMPARE(control.signalWindow()->pos(), QPoint(10 + 85, 10));
        control.widget()->resize(120, 30);
        QCOMPARE(control.signalWindow()->pos(), QPoint(10 + 105, 10));
        control.widget()->move(40, 50);
        QCOMPARE(control.signalWindow()->pos(), QPoint(40 + 105, 50));
        control.signalWindow()->setLayoutDirection(Qt::RightToLeft);
        control.signalWindow()->positionSignal();
        QCOMPARE(control.signalWindow()->pos(), QPoint(40, 50));

        control.setStateFlags(SF_Critical); // no image for it
        QVERIFY(!control.signalWindow());
        control.setStateFlags(SF_Warning);
        QVERIFY(control.signalWindow());
        control.setStateFlags(StateFlags());
        QVERIFY(!control.signalWindow());

        // Hiding with an overlay present, then a state change and deletion: nothing freed is
        // touched; showing brings the overlay back.
        control.setStateFlags(SF_Warning);
        control.hide();
        QVERIFY(!control.signalWindow());
        control.setStateFlags(SF_Warning | SF_Question);
        QVERIFY(!control.signalWindow());
        control.show();
        QVERIFY(control.signalWindow());
        control.hide();
        control.setStateFlags(SF_TimeOut);
    }

    void captionLabel()
    {
        QWidget parent;
        CRemoteSpinBox control(false, &parent, QStringLiteral("k"), AT_None);
        control.setGeometry(QRect(10, 20, 80, 30));
        control.show();
        parent.resize(300, 200);
        parent.show();
        control.setLabelFontIndex_(5);
        control.setLabelColorIndex_(4);
        control.createControlLabel();
        QLabel *label = control.controlLabel();
        QVERIFY(label);
        QCOMPARE(label->parentWidget(), &parent);
        QVERIFY(label->isHidden());
        QCOMPARE(label->buddy(), control.widget());
        auto *style = qobject_cast<CQuorvelStyle *>(QApplication::style());
        const QFont font5 = style->font(5);
        QCOMPARE(label->font().family(), font5.family());
        QCOMPARE(label->font().pixelSize(), font5.pixelSize());
        QCOMPARE(label->font().pointSizeF(), font5.pointSizeF());
        QCOMPARE(label->font().weight(), font5.weight());
        QCOMPARE(label->palette().color(QPalette::WindowText),
                 style->colorPalette()->textColor(4, true));

        label->setText(QStringLiteral("Gain"));
        control.showControlLabel(true);
        const QSize s = QFontMetrics(label->font()).size(Qt::TextShowMnemonic, label->text());
        QCOMPARE(label->geometry(),
                 QRect(qFloor(10 + 40 - 0.5 * s.width() + 0.5), 60, s.width(), s.height()));

        control.widget()->move(100, 20);
        QCOMPARE(label->y(), 60);
        QCOMPARE(label->x(), qFloor(100 + 40 - 0.5 * s.width() + 0.5));

        // toPixmap centres the widget over the label.
        control.widget()->move(10, 20);
        const QRect b = control.boundingRect();
        const QPixmap pixmap = control.toPixmap();
        QCOMPARE(pixmap.size(), b.size());
        // The widget sits centred at the top, the label at the bottom left.
        const QImage image = pixmap.toImage();
        const int widgetLeft = (b.width() - 1) / 2 - control.widget()->width() / 2;
        QVERIFY(qAlpha(image.pixel(widgetLeft + 40, 15)) > 0);
        if (widgetLeft > 0)
            QCOMPARE(qAlpha(image.pixel(widgetLeft - 1, 15)), 0);
        QVERIFY(!control.controlToPixmap().isNull());
        QCOMPARE(control.labelToPixmap().size(), label->size());
        control.destroyControlLabel();
        QVERIFY(!control.controlLabel());
        QCOMPARE(control.toPixmap().size(), control.controlToPixmap().size());
    }

    // A work mode outside edit and operate changes nothing: an edit frame stays, none is made.
    void workModeOutsideTheNames_data()
    {
        addOutsideTheNamesRows("mode", { 2 });
    }
    void workModeOutsideTheNames()
    {
        QFETCH(int, mode);
        QWidget parent;
        parent.resize(300, 200);
        CRemoteSpinBox control(false, &parent, QStringLiteral("k"), AT_None);
        control.setGeometry(QRect(10, 10, 100, 30));
        control.show();
        parent.show();
        control.onWorkModeChanging(ARemoteControl::WM_Edit);
        QPointer<CEditModeWidget> frame = control.editWidget();
        QVERIFY(frame);
        control.onWorkModeChanging(ARemoteControl::WorkMode(mode));
        QCOMPARE(control.editWidget(), frame.data());
        control.onWorkModeChanging(ARemoteControl::WM_Operate);
        QVERIFY(!control.editWidget());
        control.onWorkModeChanging(ARemoteControl::WorkMode(mode));
        QVERIFY(!control.editWidget());
    }

    void editFrame()
    {
        QWidget parent;
        parent.resize(300, 200);
        CRemoteSpinBox control(false, &parent, QStringLiteral("k"), AT_None);
        control.setGeometry(QRect(10, 10, 100, 30));
        // Without a widget, edit mode does nothing.
        control.onWorkModeChanging(ARemoteControl::WM_Edit);
        QVERIFY(!control.editWidget());
        control.show();
        parent.show();
        control.setCurrentValue(1.5);
        control.widget()->setFocusPolicy(Qt::ClickFocus);
        control.onWorkModeChanging(ARemoteControl::WM_Edit);
        CEditModeWidget *frame = control.editWidget();
        QVERIFY(frame);
        QCOMPARE(control.widget()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(frame->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(frame->geometry(), control.widget()->frameGeometry());
        QCOMPARE(frame->frameStyle(), int(QFrame::Panel));
        QCOMPARE(frame->foregroundRole(), QPalette::Window);
        control.setCurrentValue(7.0);

        QSignalSpy drags(&control, &ARemoteControl::dragRequest);
        const int distance = QApplication::startDragDistance();
        const QPoint start(20, 10);
        QTest::mousePress(frame, Qt::LeftButton, Qt::NoModifier, start);
        QMouseEvent shortMove(QEvent::MouseMove, start + QPoint(distance - 1, 0),
                              frame->mapToGlobal(start + QPoint(distance - 1, 0)), Qt::NoButton,
                              Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &shortMove);
        QCOMPARE(drags.count(), 0);
        QMouseEvent exactMove(QEvent::MouseMove, start + QPoint(0, distance),
                              frame->mapToGlobal(start + QPoint(0, distance)), Qt::NoButton,
                              Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &exactMove);
        QCOMPARE(drags.count(), 1);
        QCOMPARE(drags[0][0].value<ARemoteControl *>(), &control);
        QCOMPARE(drags[0][1].toPoint(), start + QPoint(0, distance));

        control.onWorkModeChanging(ARemoteControl::WM_Operate);
        QVERIFY(!control.editWidget());
        QCOMPARE(control.widget()->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(control.value(), QVariant(1.5));
    }
};

PENVIK_GUI_TEST_MAIN(TestRemoteControls)
#include "tst_remotecontrols.moc"
