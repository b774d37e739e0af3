#include "Gui/DetailsViews/CDetailsInfoBar.h"

#include <QFontMetrics>
#include <QPainter>

namespace P7742::GUI::DetailsViews {

CDetailsInfoBar::CDetailsInfoBar(TitleType type, QWidget *parent)
    : QWidget(parent)
    , m_titleType(type)
{
    m_noticeTimer.setSingleShot(true);
    connect(&m_noticeTimer, &QTimer::timeout, this, [this] {
        m_notice.clear();
        setToolTip(QString());
        update();
    });
}

CDetailsInfoBar::CDetailsInfoBar(const QString &channelDescription, DeviceType deviceType, const QString &remId,
                                 const QString &setupName, QWidget *parent)
    : QWidget(parent)
    , m_channelDescription(channelDescription)
    , m_deviceType(quorvel::CoreLib::deviceEnumToString(deviceType))
    , m_remId(remId)
    , m_setupName(setupName)
    , m_titleType(TT_Channel)
{
    m_noticeTimer.setSingleShot(true);
    connect(&m_noticeTimer, &QTimer::timeout, this, [this] {
        m_notice.clear();
        setToolTip(QString());
        update();
    });
    rebuild();
}

void CDetailsInfoBar::setChannelDescription(const QString &text)
{
    m_channelDescription = text;
    rebuild();
}

void CDetailsInfoBar::setName(const QString &text)
{
    m_name = text;
    rebuild();
}

void CDetailsInfoBar::setRemId(const QString &text)
{
    m_remId = text;
    rebuild();
}

void CDetailsInfoBar::setSetupName(const QString &text)
{
    m_setupName = text;
    rebuild();
}

void CDetailsInfoBar::setDeviceType(DeviceType type)
{
    m_deviceType = quorvel::CoreLib::deviceEnumToString(type);
    rebuild();
}

void CDetailsInfoBar::setOutputMode(OutputMode mode, int channelCount)
{
    m_outputMode.clear();
    if (channelCount > 1)
        m_outputMode = P7742Text::outputMode(int(mode), channelCount);
    rebuild();
}

void CDetailsInfoBar::rebuild()
{
    switch (m_titleType) {
    case TT_Channel:
        m_firstOutputText = m_name.isEmpty()
                                ? QStringLiteral("%1 (%2)").arg(m_setupName, m_channelDescription)
                                : QStringLiteral("%1 | %2 (%3)").arg(m_name, m_setupName, m_channelDescription);
        break;
    case TT_Device:
        m_firstOutputText = m_name.isEmpty() ? QStringLiteral("%1 - %2").arg(m_deviceType, m_remId)
                                             : QStringLiteral("%1 | %2 - %3").arg(m_name, m_deviceType, m_remId);
        m_secondOutputText = m_outputMode;
        break;
    default:
        return;
    }
    update();
}

void CDetailsInfoBar::showNotice(const QString &text)
{
    m_notice = text;
    // The whole text at the pointer when the bar is too narrow for it.
    setToolTip(text);
    m_noticeTimer.start(kNoticeMs);
    update();
}

void CDetailsInfoBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QRect text(10, 2, width() - 21, height() - 5);
    if (!m_notice.isEmpty()) {
        painter.setPen(QColor(0xE0, 0x8A, 0x00));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(m_notice, Qt::ElideRight, text.width()));
        return;
    }
    painter.setPen(palette().brush(palette().currentColorGroup(), QPalette::Text).color());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_firstOutputText);
    text.setLeft(text.left() + painter.fontMetrics().horizontalAdvance(m_firstOutputText) + 30);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_secondOutputText);
}

} // namespace P7742::GUI::DetailsViews
