#pragma once
// The fallback and override editor of the four-channel family: the fallback mode and its
// active source above the line, the override mode, its active source, threshold and times
// below it. An active-source item is enabled only while its mode allows it.

#include "Gui/DetailsViews/CDeviceDetailsPageFallback.h"

#include <QList>

class QGraphicsLineItem;

namespace P7742::GUI::DetailsViews {

class CDeviceDetailsPageFallbackLx : public CDeviceDetailsPageFallback
{
    Q_OBJECT

public:
    enum : int {
        F_FallbackMode = 100, F_OverrideMode = 101, F_FallbackActive = 102, F_OverrideActive = 103,
        F_Threshold = 104, F_HoldTime = 105, F_AttackTime = 106, F_ReleaseTime = 107
    };

    CDeviceDetailsPageFallbackLx(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);

    // The active-source item whose enabled state a change of the property decides: fallback
    // or override active for the two mode properties, -1 for every other name.
    static int statusFunctionFor(const QString &propertyName);

    QGraphicsSimpleTextItem *overrideHeading() const { return m_overrideHeading; }
    QGraphicsSimpleTextItem *noteText() const { return m_note; }
    QGraphicsLineItem *separator() const { return m_separator; }
    const QList<QGraphicsSimpleTextItem *> &sourceLabels() const { return m_sourceLabels; }

    void layoutContent() override;

public Q_SLOTS:
    void onDevicePropertyChanged(QString id, qulonglong changes) override;

protected:
    void createContent() override;

private:
    QGraphicsLineItem *m_separator = nullptr;
    QGraphicsSimpleTextItem *m_overrideHeading = nullptr;
    QGraphicsSimpleTextItem *m_note = nullptr;
    QList<QGraphicsSimpleTextItem *> m_sourceLabels;
};

} // namespace P7742::GUI::DetailsViews
