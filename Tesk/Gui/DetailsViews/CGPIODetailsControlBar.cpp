#include "Gui/DetailsViews/CGPIODetailsControlBar.h"

#include "CLabel.h"
#include "CQuorvelStyle.h"

#include <QApplication>
#include <QGraphicsLinearLayout>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QPixmap>
#include <QStyle>

namespace P7742::GUI::DetailsViews {

CGPIODetailsControlBar::CGPIODetailsControlBar(QGraphicsItem *parent)
    : CDetailsControlBar(parent)
{
    setupUi();
}

void CGPIODetailsControlBar::setupUi()
{
    auto *outer = new QGraphicsLinearLayout(Qt::Horizontal);
    outer->setContentsMargins(4, 0, 4, 0);
    outer->setSpacing(4);
    auto *inner = new QGraphicsLinearLayout(Qt::Horizontal);
    m_iconLabel = new QLabel;
    m_textLabel = new quorvel::Gui::CLabel;
    auto *iconProxy = new QGraphicsProxyWidget(this);
    iconProxy->setWidget(m_iconLabel);
    auto *textProxy = new QGraphicsProxyWidget(this);
    textProxy->setWidget(m_textLabel);
    inner->addItem(iconProxy);
    inner->addItem(textProxy);
    inner->setStretchFactor(textProxy, 1);
    outer->addItem(inner);
    setLayout(outer);
    updateStyleSettings(qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()));
}

void CGPIODetailsControlBar::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    CDetailsControlBar::updateStyleSettings(style);
    if (m_iconLabel)
        m_iconLabel->setPalette(palette());
    if (m_textLabel) {
        m_textLabel->setPalette(palette());
        m_textLabel->setFont(style ? QFont(style->font(11)) : QFont());
    }
}

QString CGPIODetailsControlBar::iconPath(int type)
{
    switch (type) {
    case MessageType::MT_Message:
    case MessageType::MT_Information:
        return QStringLiteral(":/quorvel/icons/images/ic_status_information_15x15.png");
    case MessageType::MT_Critical:
        return QStringLiteral(":/quorvel/icons/images/ic_status_critical_15x15.png");
    case MessageType::MT_Question:
        return QStringLiteral(":/quorvel/icons/images/ic_status_question_15x15.png");
    case MessageType::MT_Warning:
        return QStringLiteral(":/quorvel/icons/images/ic_status_warning_15x15.png");
    default:
        return QString();
    }
}

QString CGPIODetailsControlBar::hintText() const
{
    return m_textLabel ? m_textLabel->originalText() : QString();
}

void CGPIODetailsControlBar::setUserHint(const QString &text, MessageType type)
{
    if (!m_textLabel || !m_iconLabel || text == m_textLabel->originalText())
        return;
    const int edge = QApplication::style()->pixelMetric(QStyle::PM_ToolBarIconSize);
    const QString path = iconPath(type);
    // The icons have one variant for both colour modes.
    QPixmap icon;
    if (!path.isEmpty())
        icon.load(quorvel::Gui::CQuorvelStyle::resourcePath(path, quorvel::Gui::CQuorvelStyle::CM_Night));
    if (!icon.isNull())
        icon = icon.scaled(edge, edge, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_textLabel->setText(text);
    m_iconLabel->setPixmap(icon);
    m_iconLabel->update();
    m_shownIcon = path;
}

} // namespace P7742::GUI::DetailsViews
