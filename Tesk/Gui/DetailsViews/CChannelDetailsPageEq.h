#pragma once
// The EQ page of a channel window: one 4-band EQ on the Holma, Mirra and Kelo; on the
// amplifier family two 16-band EQs with A/B curve selection and an overview of both, one of
// the three views shown at a time.

#include "Gui/DetailsViews/AChannelDetailsPage.h"
#include "DataModel/deviceProperty.h"

#include <QHash>

namespace quorvel::Gui::Graphics::Items {
class AGraphicsEq;
class CGraphicsEq16BandCurveSelection;
class CGraphicsEq64BandOverview;
class CGraphicsEqControl;
}

namespace quorvel::Gui {
class CRemoteActionData;
}

namespace P7742::GUI::DetailsViews {

class CChannelDetailsPageEq : public AChannelDetailsPage
{
    Q_OBJECT

public:
    using Flags = DataModel::DevicePropertyFlags;
    enum EqView : qint16 { EV_Overview = 0, EV_Eq1 = 1, EV_Eq2 = 2 };
    // Which controls an index shows.
    struct Visibility
    {
        bool control1 = false;
        bool control2 = false;
        bool overview = false;
    };
    static Visibility visibility(int index, bool hasOverview);
    // The EQ (1 or 2) a control's property name stands for: "X_Eq1" and "X_Eq1AB" are EQ1,
    // any other name EQ2.
    static int eqOfPropertyName(const QString &name);
    // The value a "ShowLargeEq" command carries on the family page for the shown view.
    static QString largeEqView(int activeIndex);
    // Whether every entry of a flag table has the loaded flag.
    static bool allLoaded(const QHash<QString, Flags> &table);

    CChannelDetailsPageEq(QWidget *parent, CChannelDetailsViewDefinition *definition, const CPageInfo &pageInfo);
    ~CChannelDetailsPageEq() override;

    qint16 activePageIndex() const { return m_activeEqPage; }
    void setActivePageIndex(qint16 index);
    quorvel::Gui::Graphics::Items::AGraphicsEq *createEq(RemoteControlType type);

    quorvel::Gui::Graphics::Items::CGraphicsEq16BandCurveSelection *curveItem1() const { return m_curve1; }
    quorvel::Gui::Graphics::Items::CGraphicsEq16BandCurveSelection *curveItem2() const { return m_curve2; }
    quorvel::Gui::Graphics::Items::CGraphicsEq64BandOverview *overviewItem() const { return m_overview; }
    quorvel::Gui::Graphics::Items::CGraphicsEqControl *eqControl1() const { return m_control1; }
    quorvel::Gui::Graphics::Items::CGraphicsEqControl *eqControl2() const { return m_control2; }
    quorvel::Gui::Graphics::Items::CGraphicsEqControl *overviewControl() const { return m_overviewControl; }
    const QHash<QString, Flags> &eq1Flags() const { return m_eq1Flags; }
    const QHash<QString, Flags> &eq2Flags() const { return m_eq2Flags; }

    void layoutContent() override;

public Q_SLOTS:
    void onDevicePropertyChanged(QString id, qulonglong changes) override;

protected Q_SLOTS:
    void onTryAction(quorvel::Gui::CRemoteActionData &data) override;
    void onFunctionKeysChanged(qulonglong uniqueId);
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style) override;
    void updateStyleSettings() { updateStyleSettings(nullptr); }

protected:
    void createItems() override;
    // Step 1 of the attempted actions: a "ShowLargeEq" command gets the view's name.
    void nameLargeEqCommand(quorvel::Gui::CRemoteActionData &data, const QString &view) const;
    // The view's standard handling of an attempted action (the base slot, which emits itself).
    void standardTryAction(quorvel::Gui::CRemoteActionData &data) { AChannelDetailsPage::onTryAction(data); }

private:
    void createFamilyItems();
    void createSingleItems();
    // EQ control of the property in the slot, set up as the page's controls are; null when none.
    quorvel::Gui::Graphics::Items::CGraphicsEqControl *createControl(const QString &property, int function);

    qint16 m_activeEqPage = 0;
    quorvel::Gui::Graphics::Items::CGraphicsEq16BandCurveSelection *m_curve1 = nullptr;
    quorvel::Gui::Graphics::Items::CGraphicsEq16BandCurveSelection *m_curve2 = nullptr;
    quorvel::Gui::Graphics::Items::CGraphicsEq64BandOverview *m_overview = nullptr;
    quorvel::Gui::Graphics::Items::CGraphicsEqControl *m_control1 = nullptr;
    quorvel::Gui::Graphics::Items::CGraphicsEqControl *m_control2 = nullptr;
    quorvel::Gui::Graphics::Items::CGraphicsEqControl *m_overviewControl = nullptr;
    QHash<QString, Flags> m_eq1Flags;
    QHash<QString, Flags> m_eq2Flags;
};

} // namespace P7742::GUI::DetailsViews
