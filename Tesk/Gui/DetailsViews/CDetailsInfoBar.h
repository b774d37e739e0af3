#pragma once
// The line of text at the bottom of a details window naming the channel or device it shows:
// a channel title ("Left | Tx (A/B)") or a device title ("Name | Tovan - 1.05") on the left,
// the device's output mode on the right. A notice (a write the amplifier refused) stands in
// their place for a while, the whole of it: one too long for the bar's line is shown wrapped
// in a panel over the bar and the strip above it, which the window's layout never gives room
// for (nothing moves) and through which clicks reach the page.

#include "Controller/P7742Text.h"
#include "DriverTypes.h"
#include "dataTypes/DeviceType.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace P7742::GUI::DetailsViews {

class CDetailsInfoBar : public QWidget
{
    Q_OBJECT

public:
    using DeviceType = quorvel::CoreLib::DeviceType;
    using OutputMode = quorvel::RemLib::RemoteDriver::OutputMode;
    enum TitleType : int { TT_None = 0, TT_Channel = 1, TT_Device = 2 };

    explicit CDetailsInfoBar(TitleType type = TT_None, QWidget *parent = nullptr);
    // A channel title of the texts.
    CDetailsInfoBar(const QString &channelDescription, DeviceType deviceType, const QString &remId,
                    const QString &setupName, QWidget *parent = nullptr);

    void setChannelDescription(const QString &text);
    void setName(const QString &text);
    void setRemId(const QString &text);
    void setSetupName(const QString &text);
    void setDeviceType(DeviceType type);
    // Empty for one channel, else the application's text of the mode.
    void setOutputMode(OutputMode mode, int channelCount);
    // Stores the type only: the texts follow at the next setter.
    void setTitleType(TitleType type) { m_titleType = type; }

    QString channelDescription() const { return m_channelDescription; }
    QString deviceType() const { return m_deviceType; }
    QString outputMode() const { return m_outputMode; }
    QString remId() const { return m_remId; }
    QString setupName() const { return m_setupName; }
    TitleType titleType() const { return m_titleType; }
    // The texts drawn left and right.
    QString firstOutputText() const { return m_firstOutputText; }
    QString secondOutputText() const { return m_secondOutputText; }

    // How long a notice stands.
    static constexpr int kNoticeMs = 10000;
    // Shows the text in place of the titles, in the warning colour, for kNoticeMs; a later
    // notice takes its place.
    void showNotice(const QString &text);
    // The notice shown now; empty for none.
    QString notice() const { return m_notice; }

    QSize sizeHint() const override { return QSize(50, 25); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void rebuild();
    void endNotice();
    // The notice's line: where the bar draws its texts.
    QRect textRect() const;
    bool noticeFitsTheLine() const;
    // Shows, places or hides the wrapped notice as the notice and the bar's place ask.
    void updateNoticePanel();

    QString m_channelDescription;
    QString m_deviceType;
    QString m_firstOutputText;
    QString m_name;
    QString m_outputMode;
    QString m_remId;
    QString m_secondOutputText;
    QString m_setupName;
    QString m_notice;
    QTimer m_noticeTimer;
    // The wrapped notice over the bar: a child of the bar's parent named "detailsNoticePanel",
    // shown while a notice too long for the bar's line stands.
    QPointer<QLabel> m_noticePanel;
    TitleType m_titleType = TT_None;
};

} // namespace P7742::GUI::DetailsViews
