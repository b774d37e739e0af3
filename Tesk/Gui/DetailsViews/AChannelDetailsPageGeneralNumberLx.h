#pragma once
// The input-mode reaction of the Ulvo and Wendo General pages: none, their input switches
// stay enabled in every input mode.

#include <QString>

namespace P7742::GUI {
class CChannelDetailsViewDefinition;
}

namespace P7742::GUI::DetailsViews {

class AChannelDetailsPage;

class AChannelDetailsPageGeneralNumberLx
{
public:
    // The page the switches belong to; not owned.
    explicit AChannelDetailsPageGeneralNumberLx(AChannelDetailsPage *page);

    void devicePropertyChangedHelper(const QString &id, CChannelDetailsViewDefinition *definition);

private:
    AChannelDetailsPage *m_page;
};

} // namespace P7742::GUI::DetailsViews
