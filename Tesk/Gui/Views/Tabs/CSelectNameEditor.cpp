// The name choice of an interface row.
#include "CSelectNameEditor.h"

#include "InterfaceRecords.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "DataModel/interface.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace P7742::GUI::Views::Tabs::InterfacesTab {

using DataModel::CInterfaceRecord;

CSelectNameEditor::CSelectNameEditor(QWidget *parent)
    : CDelegateEditor(parent)
{
}

CSelectNameEditor::~CSelectNameEditor()
{
    clearCombo();
}

void CSelectNameEditor::setNames(const QStringList &names, const QString &current)
{
    if (names.size() < 2) {
        clearCombo();
        return;
    }
    if (m_combo) {
        ++m_changeGuard;
        m_combo->clear();
        m_names = names;
        m_combo->addItems(names);
        --m_changeGuard;
    } else {
        m_names = names;
        createCombo();
    }
    selectCurrent(current);
}

void CSelectNameEditor::selectCurrent(const QString &current)
{
    if (!m_combo)
        return;
    const QSignalBlocker blocker(m_combo);
    m_combo->setCurrentIndex(m_combo->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void CSelectNameEditor::createCombo()
{
    if (m_names.isEmpty())
        return;
    ++m_changeGuard;
    if (!m_combo) {
        m_combo = new QComboBox(this);
        connect(m_combo.data(), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this](int index) { onCurrentIndexChanged(m_combo ? m_combo->itemText(index) : QString()); });
    }
    m_combo->clear();
    m_combo->addItems(m_names);
    --m_changeGuard;
    m_combo->installEventFilter(this);
    resizeControls();
    m_combo->show();
}

void CSelectNameEditor::clearCombo()
{
    if (!m_combo)
        return;
    m_combo->removeEventFilter(this);
    disconnect(m_combo.data(), nullptr, this, nullptr);
    delete m_combo.data();
}

void CSelectNameEditor::resizeControls()
{
    if (m_combo)
        m_combo->setGeometry(1, 2, qMax(0, width() - 4), qMax(0, height() - 5));
}

QWidget *CSelectNameEditor::control() const
{
    return m_combo;
}

void CSelectNameEditor::onInterfaceDataChanged(const QString &id)
{
    CInterfaceRecord record;
    if (!readInterfaceRecord(record, id, CInterfaceRecord::VM_ActiveIndex | DataModel::VM_Name | DataModel::VM_Data))
        return;
    if (record.displayNames() != m_names)
        setNames(record.displayNames(), record.displayName());
    if (m_combo && m_combo->currentIndex() != record.activeIndex()) {
        const QSignalBlocker blocker(m_combo);
        m_combo->setCurrentIndex(record.activeIndex());
    }
}

void CSelectNameEditor::onCurrentIndexChanged(const QString &text)
{
    if (m_changeGuard == 0)
        emit currentIndexChanged(text, modelIndex());
}

void CSelectNameEditor::resizeEvent(QResizeEvent *event)
{
    CDelegateEditor::resizeEvent(event);
    resizeControls();
}

} // namespace P7742::GUI::Views::Tabs::InterfacesTab
