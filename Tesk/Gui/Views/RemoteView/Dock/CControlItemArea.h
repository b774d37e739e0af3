#pragma once

// CControlItemArea: the "Controls / Templates" dock's content: the control palette and the
// templates dock, each in a scroll area. The palette's area is never lower than the palette
// (its rows show whole; a dock below gives way). The main window feeds its two signals from
// the central widget; they reach the templates dock.

#include "ADockArea.h"

#include <QPointer>

namespace P7742::GUI::Views::RemoteView::Dock {

class CControlsDockElement;
class CTemplatesDockElement;

class CControlItemArea : public ADockArea
{
    Q_OBJECT

public:
    explicit CControlItemArea(QWidget *parent = nullptr);

    void setupUi();
    void retranslateUi();

    CControlsDockElement *controlsDock() const;
    CTemplatesDockElement *templatesDock() const;

signals:
    void activeViewChanged(quint64 oldViewId, quint64 newViewId);
    void remoteItemSelectionChanged(const QList<quint64> &ids);

public slots:
    void onDataAdded(P7742::DataType, const QVariant &, QVariant) override {}
    void onDataChanged(P7742::DataType, const QVariant &, quint64, QVariant) override {}
    void onDataRemoved(P7742::DataType, const QVariant &, QVariant) override {}

protected:
    bool event(QEvent *event) override;

private:
    // The palette's scroll area as high as the palette needs.
    void keepPaletteWhole();

    QPointer<QWidget> m_controlsArea; // the first tab's content
    QPointer<CControlsDockElement> m_controls; // in the first scroll area
    QPointer<CTemplatesDockElement> m_templates; // in the second scroll area
};

} // namespace P7742::GUI::Views::RemoteView::Dock
