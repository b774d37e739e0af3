#pragma once

// CAdvancedDisclaimerWdgt: the notice that further settings are on the box's own web pages,
// with a link in the style's link colour, and "Open in Webbrowser".

#include "COstraPropertiesBaseWdgt.h"

class QLabel;
class QPushButton;

namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra {

class CAdvancedDisclaimerWdgt : public COstraPropertiesBaseWdgt
{
    Q_OBJECT

public:
    explicit CAdvancedDisclaimerWdgt(QWidget *parent = nullptr);

    // Also builds the box's URL "http://<host>/" and the link; a host that is not an IP
    // address gets neither, and "Open in Webbrowser" stays disabled.
    void SetHost(const QString &host) override;
    // "http://<address>/" for an IP address in its usual text form; empty for anything else.
    static QString webConfigUrl(const QString &host);
    void UpdateElements() override;

    QString url() const { return m_url; }
    QString linkColor() const { return m_linkColor; }
    QLabel *noticeLabel() const { return m_notice; }
    QPushButton *openButton() const { return m_open; }
    // "#rrggbb", lower case.
    static QString colorText(const QColor &color);

public slots:
    void OnOpenWebConfig();
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;

private:
    void buildLink();

    QString m_url;
    QString m_link;
    QString m_linkColor;
    QLabel *m_notice;
    QPushButton *m_open;
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra
