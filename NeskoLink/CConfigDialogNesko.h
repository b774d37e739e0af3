#pragma once

#include "CConfigParamNesko.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QVBoxLayout;

namespace quorvel::Carnit {

// Modal dialog that edits a copy of one USB box's settings. Any typed baud rate is taken;
// the interface and the box check rates.
class CConfigDialogNesko : public QDialog
{
    Q_OBJECT
public:
    CConfigDialogNesko(const CConfigParamNesko &param, QWidget *parent = nullptr,
                       Qt::WindowFlags flags = Qt::WindowFlags());
    ~CConfigDialogNesko() override;

    CConfigParamNesko configParam() const;

public slots:
    void accepted();
    void rejected();

private:
    void setupUi();
    void retranslateUi();

    CConfigParamNesko m_configParam;
    QVBoxLayout *m_mainLayout = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QGridLayout *m_gridLayout = nullptr;
    QLabel *m_portNameLabel = nullptr;
    QLabel *m_conTypeLabel = nullptr;
    QLabel *m_baudrateLabel = nullptr;
    QLabel *m_busloadLabel = nullptr;
    QLineEdit *m_portNameEdit = nullptr;
    QComboBox *m_conTypeCombo = nullptr;
    QComboBox *m_baudrateCombo = nullptr;
    QSpinBox *m_busloadSpin = nullptr;
};

} // namespace quorvel::Carnit
