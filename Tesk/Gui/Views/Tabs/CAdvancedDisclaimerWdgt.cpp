// The box page's notice of the box's own web pages.
#include "CAdvancedDisclaimerWdgt.h"

#include "CQuorvelStyle.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra {

CAdvancedDisclaimerWdgt::CAdvancedDisclaimerWdgt(QWidget *parent)
    : COstraPropertiesBaseWdgt(parent, tr("Advanced"))
    , m_notice(new QLabel(this))
    , m_open(new QPushButton(tr("Open in Webbrowser"), this))
{
    m_notice->setTextFormat(Qt::RichText);
    m_notice->setWordWrap(true);
    m_notice->setOpenExternalLinks(true);
    m_notice->setTextInteractionFlags(Qt::TextBrowserInteraction);
    auto *content = new QVBoxLayout;
    content->addWidget(m_notice);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QWidget(this), 60);
    buttons->addWidget(m_open, 40);
    content->addLayout(buttons);
    setContentLayout(content);
    connect(m_open, &QPushButton::clicked, this, &CAdvancedDisclaimerWdgt::OnOpenWebConfig);
    // The link takes the style's colour from the start, not only from the first style change
    // (an empty colour would leave "color:" without a value in the link).
    if (auto *style = qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()))
        m_linkColor = colorText(style->font(1).color());
    UpdateElements();
}

QString CAdvancedDisclaimerWdgt::colorText(const QColor &color)
{
    return QStringLiteral("#%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'));
}

QString CAdvancedDisclaimerWdgt::webConfigUrl(const QString &host)
{
    // Only an address in its usual text form: anything else (a name, a path, a port, another
    // scheme, an abbreviated IPv4 form) makes no link the browser would follow elsewhere.
    QHostAddress address;
    if (!address.setAddress(host) || address.toString() != host || !address.scopeId().isEmpty())
        return QString();
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(address.toString());
    url.setPath(QStringLiteral("/"));
    return url.toString();
}

void CAdvancedDisclaimerWdgt::SetHost(const QString &host)
{
    m_url = webConfigUrl(host);
    buildLink();
    COstraPropertiesBaseWdgt::SetHost(host);
}

void CAdvancedDisclaimerWdgt::buildLink()
{
    const QString url = m_url.toHtmlEscaped();
    m_link = url.isEmpty() ? QString()
                           : QStringLiteral("<a href=\"%1\" style=\"color:%2\">%3</a>").arg(url, m_linkColor, url);
}

void CAdvancedDisclaimerWdgt::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    COstraPropertiesBaseWdgt::updateStyleSettings(style);
    auto *quorvel = style ? style : qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style());
    if (quorvel)
        m_linkColor = colorText(quorvel->font(1).color());
    buildLink();
    UpdateElements();
}

void CAdvancedDisclaimerWdgt::UpdateElements()
{
    m_notice->setText(tr("For additional parameters of Ostra, please use a web browser and navigate to ") + m_link);
    m_open->setEnabled(interactionEnabled() && !m_url.isEmpty());
}

void CAdvancedDisclaimerWdgt::OnOpenWebConfig()
{
    if (!m_url.isEmpty())
        QDesktopServices::openUrl(QUrl(m_url));
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra
