#pragma once

// CRemIdSelectionDialog: resolves a remote-id clash of a device that is to be added. It
// proposes a free remote id in a remote-id spin box; OK takes it, Ignore skips the device.
// Both end the dialog as accepted: the selected button tells them apart. The spin box never
// rests on a blocked id while OK is offered.

#include "Gui/CMessageBox.h"
#include "dataTypes/CRemId.h"

#include <QSet>

class QLabel;

namespace P7742::GUI {
class CRemIdSpinBox;
}

namespace P7742::GUI::Dialogs {

class CRemIdSelectionDialog : public CMessageBox
{
    Q_OBJECT

public:
    using CRemId = quorvel::CoreLib::DataTypes::CRemId;

    // The dialog the application uses: blocked ids, content for remId, mode, then remId set.
    CRemIdSelectionDialog(const CRemId &remId, CRemId::RemIdMode mode, QWidget *parent = nullptr);
    // For the invalid id (255.63) and no mode; the caller sets mode and id.
    explicit CRemIdSelectionDialog(QWidget *parent = nullptr);

    // Stores the mode and gives the spin box its range and input mask.
    void setMode(CRemId::RemIdMode mode);
    CRemId::RemIdMode mode() const { return m_mode; }
    // Puts the id into the spin box and moves it off a blocked id.
    void setRemId(const CRemId &remId);
    // The spin box's id.
    void remId(CRemId &remId) const;
    // The valid remote ids of the project's devices, as 14-bit values.
    const QSet<quint16> &blockedIds() const { return m_blockedIds; }

private slots:
    // A blocked value moves to the next free id above it, else to the nearest free id below;
    // with no free id OK is disabled (Ignore stays).
    void onSpinValueChanged(int value);

private:
    void createBlockedIdsList();
    void setupRemIdSelection(const CRemId &remId);
    bool isBlocked(const CRemId &id) const { return m_blockedIds.contains(id.id()); }
    // The first free id stepping from id in the direction; invalid when none.
    CRemId findFree(const CRemId &id, bool upward) const;
    void setOkEnabled(bool enabled);

    QSet<quint16> m_blockedIds;
    CRemId::RemIdMode m_mode = CRemId::RemIdMode::None;
    CRemIdSpinBox *m_spinBox = nullptr; // child
    QLabel *m_label = nullptr;          // child
};

} // namespace P7742::GUI::Dialogs
