#pragma once

// COnlineErrorStatusWdgt: five of the box's error flags as critical or activated icons, and
// "Clear Errors".

#include "COstraPropertiesBaseWdgt.h"

#include "ostraHttp/COstraConfigDevInfo.h"

class QPushButton;

namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra {

class CKeepAspectRatioLabel;

class COnlineErrorStatusWdgt : public COstraPropertiesBaseWdgt
{
    Q_OBJECT

public:
    static constexpr int FlagCount = 5;

    explicit COnlineErrorStatusWdgt(QWidget *parent = nullptr);

    // The flags from the hexadecimal error status (not a number: 0).
    void SetData(const quorvel::CoreLib::OstraHttpCom::COstraConfigDevInfo &info);
    void UpdateElements() override;

    // The flag texts of the set bits, in table order.
    QStringList criticalTexts() const;
    QString iconPath(bool critical) const { return critical ? m_criticalPath : m_activatedPath; }
    CKeepAspectRatioLabel *iconLabel(int flag) const { return m_icons[flag]; }
    QPushButton *clearButton() const { return m_clear; }

signals:
    void clearErrorsTriggered();

public slots:
    void OnClearErrorsButtonClicked();

private:
    bool m_flags[FlagCount] = {};
    QString m_criticalPath;
    QString m_activatedPath;
    CKeepAspectRatioLabel *m_icons[FlagCount];
    QPushButton *m_clear;
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTabs::InterfacesPropertiesOstra
