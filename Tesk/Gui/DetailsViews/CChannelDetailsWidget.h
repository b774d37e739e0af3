#pragma once
// The floating details window of one channel: its pages chosen by page id and amplifier
// model, the EQ page's sub-page as part of its index, title and info bar from the channel's
// names, and the device's Lock and Error properties polled for the window's life.

#include "Gui/DetailsViews/ADetailsWidget.h"
#include "dataTypes/DeviceType.h"

namespace P7742::GUI {
class CChannelDetailsViewDefinition;
}

namespace P7742::GUI::DetailsViews {

class AChannelDetailsPage;

class CChannelDetailsWidget : public ADetailsWidget
{
    Q_OBJECT

public:
    // A channel page of the window's definition; the factory table's cells.
    using PageMaker = AChannelDetailsPage *(*)(QWidget *parent, CChannelDetailsViewDefinition *definition,
                                               const CPageInfo &pageInfo);

    explicit CChannelDetailsWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::Tool);
    // The definition is ignored: a window gets its definition through setDetailsInfo.
    CChannelDetailsWidget(CChannelDetailsViewDefinition *definition, QWidget *parent = nullptr,
                          Qt::WindowFlags flags = Qt::Tool);

    CChannelDetailsViewDefinition *info() const;

    // The tab and the EQ page's sub-page; (0, 0) for a window without an EQ page (page id 9).
    CPageIndexes currentIndex() const override;

    // The maker of the page id for the device type (Tarvex setup or not); null for a page id
    // without channel page.
    static PageMaker pageMaker(int pageId, quorvel::CoreLib::DeviceType type, bool tarvexSetup);
    // The channel description: the channel's letter and one more per further way ("A/B").
    static QString channelDescription(int channelNumber, int wayCount);

public Q_SLOTS:
    void setCurrentIndex(P7742::GUI::DetailsViews::CPageIndexes index) override;

protected Q_SLOTS:
    void updateInfo() override;

protected:
    QWidget *createPage(const CPageInfo &pageInfo) override;
};

} // namespace P7742::GUI::DetailsViews
