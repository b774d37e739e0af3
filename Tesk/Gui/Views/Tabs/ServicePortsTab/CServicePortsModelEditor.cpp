// The Model cell's editor: the combo box of candidate models.
#include "CServicePortsModelEditor.h"

#include <QComboBox>
#include <QIcon>

namespace P7742::GUI::Views::Tabs::ServicePortsTab {

using quorvel::CoreLib::DeviceType;

CServicePortsModelEditor::CServicePortsModelEditor(QWidget *parent)
    : CDelegateEditor(parent)
{
}

CServicePortsModelEditor::~CServicePortsModelEditor() = default;

QWidget *CServicePortsModelEditor::control() const
{
    return m_combo;
}

QComboBox *CServicePortsModelEditor::comboBox() const
{
    return m_combo;
}

void CServicePortsModelEditor::setModels(const QList<DeviceType> &models, DeviceType current)
{
    clearCombo();
    m_models = models;
    if (m_models.count() < 2)
        return;
    createCombo();
    // Filled without reporting: only the user's choice is a change of the port.
    const QSignalBlocker blocker(m_combo);
    m_combo->setCurrentIndex(m_combo->findText(quorvel::CoreLib::deviceEnumToString(current), Qt::MatchExactly |
                                                                                                  Qt::MatchCaseSensitive));
}

void CServicePortsModelEditor::createCombo()
{
    if (!m_models.isEmpty()) {
        if (!m_combo) {
            m_combo = new QComboBox(this);
            m_combo->setToolTip(tr("Select the model of the connected amplifier."));
            connect(m_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    [this](int index) { onCurrentIndexChanged(m_combo->itemText(index)); });
        }
        const QSignalBlocker blocker(m_combo);
        m_combo->clear();
        for (DeviceType model : qAsConst(m_models))
            m_combo->addItem(QIcon(), quorvel::CoreLib::deviceEnumToString(model));
        m_combo->installEventFilter(this);
    }
    resizeControls();
}

void CServicePortsModelEditor::clearCombo()
{
    if (!m_combo)
        return;
    disconnect(m_combo, nullptr, this, nullptr);
    delete m_combo;
}

void CServicePortsModelEditor::resizeControls()
{
    if (!m_combo)
        return;
    m_combo->setGeometry(1, 2, width() - 3, height() - 4);
    m_combo->show();
}

void CServicePortsModelEditor::resizeEvent(QResizeEvent *event)
{
    CDelegateEditor::resizeEvent(event);
    resizeControls();
}

void CServicePortsModelEditor::onCurrentIndexChanged(const QString &text)
{
    emit currentIndexChanged(text, modelIndex());
}

} // namespace P7742::GUI::Views::Tabs::ServicePortsTab
