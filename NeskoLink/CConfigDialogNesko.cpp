// Configuration dialog of the USB box.
#include "CConfigDialogNesko.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace quorvel::Carnit {

CConfigDialogNesko::CConfigDialogNesko(const CConfigParamNesko &param, QWidget *parent,
                                       Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_configParam(param)
{
    setupUi();
    retranslateUi();
}

CConfigDialogNesko::~CConfigDialogNesko() = default;

void CConfigDialogNesko::setupUi()
{
    resize(300, 200);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CConfigDialogNesko"));
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setSpacing(6);
    m_mainLayout->setContentsMargins(9, 9, 9, 9);
    m_mainLayout->setObjectName(QStringLiteral("dialogMainVBoxLayout"));
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    m_portNameLabel = new QLabel(this);
    m_portNameEdit = new QLineEdit(m_configParam.portName(), this);

    m_conTypeLabel = new QLabel(this);
    m_conTypeCombo = new QComboBox(this);
    for (int i = 0; i < 2; ++i) {
        QString text;
        CConfigParamNesko::ifConTypeEnumToStr(EInterfaceConType(i), text);
        m_conTypeCombo->addItem(text);
    }
    const int type = m_configParam.ifConType();
    if (type == InterfaceConTypeUSB || type == InterfaceConTypeRS232)
        m_conTypeCombo->setCurrentIndex(type);

    m_baudrateLabel = new QLabel(this);
    m_baudrateCombo = new QComboBox(this);
    m_baudrateCombo->setEditable(true);
    for (unsigned int rate : CConfigParamNesko::supportedBaudrate)
        m_baudrateCombo->addItem(QString::number(rate));
    m_baudrateCombo->setCurrentIndex(m_baudrateCombo->findText(
        QString::number(m_configParam.canBaudrate()), Qt::MatchExactly | Qt::MatchCaseSensitive));
    if (m_baudrateCombo->currentIndex() < 0)
        m_baudrateCombo->setEditText(QString());

    m_busloadLabel = new QLabel(this);
    m_busloadSpin = new QSpinBox(this);
    m_busloadSpin->setRange(100, 3000);
    m_busloadSpin->setSingleStep(1);
    m_busloadSpin->setValue(int(qMin<quint32>(m_configParam.busloadCalcTime(), 3000)));

    m_gridLayout = new QGridLayout;
    m_gridLayout->addWidget(m_portNameLabel, 0, 0);
    m_gridLayout->addWidget(m_portNameEdit, 0, 1);
    m_gridLayout->addWidget(m_conTypeLabel, 1, 0);
    m_gridLayout->addWidget(m_conTypeCombo, 1, 1);
    m_gridLayout->addWidget(m_baudrateLabel, 2, 0);
    m_gridLayout->addWidget(m_baudrateCombo, 2, 1);
    m_gridLayout->addWidget(m_busloadLabel, 3, 0);
    m_gridLayout->addWidget(m_busloadSpin, 3, 1);

    m_mainLayout->addLayout(m_gridLayout);
    m_mainLayout->addStretch(1);
    m_mainLayout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &CConfigDialogNesko::accepted);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &CConfigDialogNesko::rejected);
}

void CConfigDialogNesko::retranslateUi()
{
    setWindowTitle(tr("Nesko configuration dialog"));
    m_portNameLabel->setText(tr("Port name"));
    m_conTypeLabel->setText(tr("Connection type"));
    m_baudrateLabel->setText(tr("CAN baudrate [kbit/s]"));
    m_busloadLabel->setText(tr("Busload calculation interval [ms]"));
    m_portNameEdit->setToolTip(tr("Port name, e.g. '/dev/cu.usbserial-00001004'"));
}

CConfigParamNesko CConfigDialogNesko::configParam() const
{
    CConfigParamNesko param;
    param.setPortName(m_portNameEdit->text());
    const int type = m_conTypeCombo->currentIndex();
    param.setIfConType(type == InterfaceConTypeUSB || type == InterfaceConTypeRS232
                           ? EInterfaceConType(type)
                           : m_configParam.ifConType());
    param.setBusloadCalcTime(quint32(m_busloadSpin->value()));
    bool ok = false;
    const uint rate = m_baudrateCombo->currentText().toUInt(&ok, 10);
    if (ok)
        param.setCanBaudrate(rate);
    return param;
}

void CConfigDialogNesko::accepted()
{
    done(QDialog::Accepted);
}

void CConfigDialogNesko::rejected()
{
    done(QDialog::Rejected);
}

} // namespace quorvel::Carnit
