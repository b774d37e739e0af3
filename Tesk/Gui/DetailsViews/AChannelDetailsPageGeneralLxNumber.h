#pragma once
// The input-mode reaction of the Tovan and Pessa General pages: the input switches that the
// device model's rule refuses in the current input mode are disabled.

#include <QString>

namespace P7742::GUI {
class CChannelDetailsViewDefinition;
}

namespace P7742::GUI::DetailsViews {

class AChannelDetailsPage;

class AChannelDetailsPageGeneralLxNumber
{
public:
    // The page the switches belong to; not owned.
    explicit AChannelDetailsPageGeneralLxNumber(AChannelDetailsPage *page);

    // For a change of "Settings_InputModes" (id: the property key text): enables each input
    // switch unless the model answers -14 for its input in the new mode.
    void devicePropertyChangedHelper(const QString &id, CChannelDetailsViewDefinition *definition);

private:
    AChannelDetailsPage *m_page;
};

} // namespace P7742::GUI::DetailsViews
