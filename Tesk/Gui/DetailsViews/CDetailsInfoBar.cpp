#include "Gui/DetailsViews/CDetailsInfoBar.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace P7742::GUI::DetailsViews {

CDetailsInfoBar::CDetailsInfoBar(TitleType type, QWidget *parent)
    : QWidget(parent)
    , m_titleType(type)
{
    m_noticeTimer.setSingleShot(true);
    connect(&m_noticeTimer, &QTimer::timeout, this, &CDetailsInfoBar::endNotice);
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
    connect(&m_noticeTimer, &QTimer::timeout, this, &CDetailsInfoBar::endNotice);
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
    // The whole text at the pointer too.
    setToolTip(text);
    m_noticeTimer.start(kNoticeMs);
    updateNoticePanel();
    update();
}

void CDetailsInfoBar::endNotice()
{
    m_notice.clear();
    setToolTip(QString());
    updateNoticePanel();
    update();
}

QRect CDetailsInfoBar::textRect() const
{
    return QRect(10, 2, width() - 21, height() - 5);
}

bool CDetailsInfoBar::noticeFitsTheLine() const
{
    return fontMetrics().horizontalAdvance(m_notice) <= textRect().width();
}

void CDetailsInfoBar::updateNoticePanel()
{
    QWidget *window = parentWidget();
    if (m_notice.isEmpty() || noticeFitsTheLine() || window == nullptr) {
        if (m_noticePanel)
            m_noticePanel->hide();
        return;
    }
    if (!m_noticePanel) {
        m_noticePanel = new QLabel(window);
        m_noticePanel->setObjectName(QStringLiteral("detailsNoticePanel"));
        m_noticePanel->setWordWrap(true);
        m_noticePanel->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_noticePanel->setAutoFillBackground(true);
        m_noticePanel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    }
    QPalette palette = window->palette();
    palette.setColor(QPalette::WindowText, QColor(0xE0, 0x8A, 0x00));
    m_noticePanel->setPalette(palette);
    m_noticePanel->setFont(font());
    const QRect line = textRect();
    m_noticePanel->setContentsMargins(line.left(), line.top(), width() - line.right() - 1, height() - line.bottom() - 1);
    m_noticePanel->setText(m_notice);
    // Its bottom on the bar's, as tall as the wrapped text; never above the window's top.
    const int tall = std::max(height(), m_noticePanel->heightForWidth(width()));
    const QRect bar = geometry();
    m_noticePanel->setGeometry(bar.left(), std::max(0, bar.bottom() + 1 - tall), bar.width(), std::min(tall, bar.bottom() + 1));
    m_noticePanel->raise();
    m_noticePanel->show();
}

void CDetailsInfoBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateNoticePanel();
}

void CDetailsInfoBar::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    updateNoticePanel();
}

void CDetailsInfoBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QRect text = textRect();
    if (!m_notice.isEmpty()) {
        // One too long for the line is the panel's to show.
        if (noticeFitsTheLine()) {
            painter.setPen(QColor(0xE0, 0x8A, 0x00));
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_notice);
        }
        return;
    }
    painter.setPen(palette().brush(palette().currentColorGroup(), QPalette::Text).color());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_firstOutputText);
    text.setLeft(text.left() + painter.fontMetrics().horizontalAdvance(m_firstOutputText) + 30);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, m_secondOutputText);
}

} // namespace P7742::GUI::DetailsViews
