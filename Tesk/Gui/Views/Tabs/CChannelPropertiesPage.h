#pragma once

// CChannelPropertiesPage: the details page of the channel properties tab: a caption and an
// edit field for the channel name, a caption and a list for the loudspeaker setup, between
// two empty bars; a separator line at 40 % of the width. The tab fills the controls; the
// user's changes leave as the page's tryAction.

#include "Gui/DetailsViews/ADetailsPage.h"

#include <QList>
#include <QPair>

namespace quorvel::Gui::Graphics::Items {
class CGraphicsSimpleTextLayoutItem;
}

namespace P7742::GUI::DetailsViews {
class CDetailsControlBar;
}

namespace P7742::GUI::Views::Tabs::ChannelsTabs {

class CChannelPropertiesPage : public DetailsViews::ADetailsPage
{
    Q_OBJECT

public:
    using TextItem = quorvel::Gui::Graphics::Items::CGraphicsSimpleTextLayoutItem;
    using SpeakerList = QList<QPair<QString, unsigned short>>;

    // The item slots; a slot number is also its control's function key.
    enum Function : int { F_ChannelName = 0, F_Speaker = 1, F_Count };

    CChannelPropertiesPage(QWidget *parent, ADetailsViewDefinition *definition, const CPageInfo &pageInfo);
    ~CChannelPropertiesPage() override;

    void setChannelName(const QString &name);
    void setSpeaker(unsigned short speakerId);
    void setSpeakerList(const SpeakerList &speakers);
    void setChannelNameEditingEnabled(bool enabled);
    void setSpeakerEditingEnabled(bool enabled);
    void setEditingDisabled();
    void setChannelNameDifferentValues(bool different);
    void setSpeakerDifferentValues(bool different);
    // The control's unique id; 0 for another value.
    quint64 uniqueId(Function function) const;
    // The control in the slot, or null.
    CControlData *control(Function function) const;

    TextItem *nameCaption() const { return m_nameCaption; }
    TextItem *speakerCaption() const { return m_speakerCaption; }

    void layoutContent() override;

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void createItems();
    void createContent();
    void createTopBar();
    void createBottomBar();

private:
    void setEnabledFlag(Function function, bool enabled);
    // The width the loudspeaker list needs for its longest entry, by its style.
    int speakerListWidth() const;

    DetailsViews::CDetailsControlBar *m_topBar = nullptr;    // in the scene
    DetailsViews::CDetailsControlBar *m_bottomBar = nullptr; // in the scene
    TextItem *m_nameCaption = nullptr;
    TextItem *m_speakerCaption = nullptr;
    int m_columnWidth = 0; // the fields' column, in the content's coordinates
};

} // namespace P7742::GUI::Views::Tabs::ChannelsTabs
