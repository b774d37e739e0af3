#include "Gui/Dialogs/CServicePortInfoDialog.h"

#include "CWaitCursor.h"
#include "Controller/AGuiInterface.h"
#include "Gui/Dialogs/DialogSupport.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

namespace P7742::GUI::Dialogs {

CServicePortInfoDialog::CServicePortInfoDialog(const QString &portName, QWidget *parent)
    : CDialog(450, 480, true, parent)
    , m_portName(portName)
    , m_saver(QStringLiteral("ServicePorts"), QStringLiteral("PortInfoDir"), QStringLiteral("ServicePortInfo.txt"),
              { tr("Error: Cannot open file %1 to save service port information."), tr("Error writing to file %1.") })
{
    setWindowModality(Qt::ApplicationModal);
    setupUi();
    setHelpAnchor(QStringLiteral("/P7742_ServicePortsTab.htm"));
    DialogSupport::connectHelp(this);

    for (QPushButton *button : { m_closeButton, m_helpButton, m_saveButton })
        button->setEnabled(false);
    show();
    QCoreApplication::processEvents();
    {
        const quorvel::Gui::CWaitCursor busy;
        if (Controller::AGuiInterface *gui = DialogSupport::guiInterface())
            emit gui->servicePortRequestInfo(m_portName, m_success, m_information);
        if (m_success) {
            m_model->insertRows(0, m_information.size());
            for (int row = 0; row < m_information.size(); ++row) {
                m_model->setData(m_model->index(row, 0), m_information.at(row).first, Qt::EditRole);
                m_model->setData(m_model->index(row, 1), m_information.at(row).second, Qt::EditRole);
            }
            for (int column = 0; column < m_model->columnCount(); ++column)
                m_list->resizeColumnToContents(column);
        }
    }
    if (!m_success)
        DialogSupport::showError(tr("Failed to obtain service port information for '%1'!").arg(m_portName));
    m_closeButton->setEnabled(true);
    m_helpButton->setEnabled(true);
    m_saveButton->setEnabled(m_success);
}

CServicePortInfoDialog::~CServicePortInfoDialog() = default;

void CServicePortInfoDialog::setupUi()
{
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(10);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setAlignment(Qt::AlignTop);
    m_list = new QTreeView(this);
    m_list->setToolTip(tr("Information for service port %1.").arg(m_portName));
    m_list->setMinimumHeight(90);
    m_list->setMaximumHeight(300);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setAlternatingRowColors(false);
    m_list->setSortingEnabled(false);
    m_list->setFocusPolicy(Qt::NoFocus);
    DialogSupport::shadowAsButton(m_list);
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({ QStringLiteral("Description"), QStringLiteral("Value") });
    m_list->setModel(m_model);
    grid->addWidget(m_list, 1, 0);
    setLayout(grid);

    const auto buttons = DialogSupport::addButtons(
        this, { { tr("Close"), QDialogButtonBox::AcceptRole, tr("Close the dialog.") },
                { tr("Save"), QDialogButtonBox::ActionRole, tr("Save service port information to a file.") },
                { tr("Help"), QDialogButtonBox::HelpRole, tr("Open the corresponding Help topic.") } });
    m_closeButton = buttons[0];
    m_saveButton = buttons[1];
    m_helpButton = buttons[2];
    setTabOrder(m_closeButton, m_saveButton);
    setTabOrder(m_saveButton, m_helpButton);
    m_closeButton->setFocus();
    setWindowTitle(tr("Service port information"));
}

QString CServicePortInfoDialog::infoText() const
{
    QString text;
    for (const auto &[description, value] : m_information)
        text += description.leftJustified(26) + value + QLatin1Char('\n');
    return text;
}

void CServicePortInfoDialog::saveInfo()
{
    m_saver.save(this, infoText());
}

void CServicePortInfoDialog::onDialogButtonBoxClicked(QAbstractButton *button)
{
    if (buttonRole(button) == QDialogButtonBox::ActionRole) {
        saveInfo();
        return;
    }
    CDialog::onDialogButtonBoxClicked(button);
}

} // namespace P7742::GUI::Dialogs
