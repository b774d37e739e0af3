#pragma once

#include "CConfigParamOstra.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace quorvel::Carnit {

// Modal dialog that edits a copy of one Ethernet box's settings; OK checks the port and
// both addresses and stays open, listing every invalid field, until they are valid.
class CConfigDialogOstra : public QDialog
{
    Q_OBJECT
public:
    static const char *const m_objName;

    CConfigDialogOstra(const CConfigParamOstra &param, QWidget *parent = nullptr,
                       Qt::WindowFlags flags = Qt::WindowFlags());
    ~CConfigDialogOstra() override;

    // Settings as entered (DHCP off, MAC zero: the box reports them again).
    CConfigParamOstra configParam() const;
    bool validateInputs();
    static void validateIpv4Address(const QString &name, const QString &text, QString &message,
                                    bool &ok);

public slots:
    void accepted();
    void rejected();

private:
    void setupUi();
    void retranslateUi();

    CConfigParamOstra m_param;
    QLabel *m_hostnameLabel = nullptr;
    QLineEdit *m_hostnameEdit = nullptr;
    QLabel *m_serviceLabel = nullptr;
    QComboBox *m_serviceCombo = nullptr;
    QLabel *m_protocolLabel = nullptr;
    QComboBox *m_protocolCombo = nullptr;
    QLabel *m_ipLabel = nullptr;
    QLineEdit *m_ipEdit = nullptr;
    QLabel *m_autoIpLabel = nullptr;
    QCheckBox *m_autoIpCheck = nullptr;
    QLabel *m_portLabel = nullptr;
    QLineEdit *m_portEdit = nullptr;
    QLabel *m_localIpLabel = nullptr;
    QLineEdit *m_localIpEdit = nullptr;
    QLabel *m_anyIpLabel = nullptr;
    QCheckBox *m_anyIpCheck = nullptr;
    QLabel *m_baudLabel = nullptr;
    QComboBox *m_baudCombo = nullptr;
    QLabel *m_pollLabel = nullptr;
    QSpinBox *m_pollSpin = nullptr;
    QLabel *m_intervalLabel = nullptr;
    QSpinBox *m_intervalSpin = nullptr;
};

} // namespace quorvel::Carnit
