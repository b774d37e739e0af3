#pragma once
// Which tab of a details window is current, and which sub-page of its EQ page: passed by
// value between the windows, their manager and the saved window state. The 32-bit form holds
// the active page in bits 0 to 15 and the active EQ page in bits 16 to 31.

#include <QtGlobal>

namespace P7742::GUI::DetailsViews {

class CPageIndexes
{
public:
    constexpr CPageIndexes(qint16 activePage = 0, qint16 activeEqPage = 0)
        : m_activePage(activePage)
        , m_activeEqPage(activeEqPage)
    {
    }

    qint16 activePage() const { return m_activePage; }
    qint16 activeEqPage() const { return m_activeEqPage; }
    void setActivePage(qint16 page) { m_activePage = page; }
    void setActiveEqPage(qint16 page) { m_activeEqPage = page; }

    quint32 indexes() const { return quint32(quint16(m_activePage)) | (quint32(quint16(m_activeEqPage)) << 16); }
    void setIndexes(quint32 indexes)
    {
        m_activePage = qint16(quint16(indexes & 0xFFFF));
        m_activeEqPage = qint16(quint16(indexes >> 16));
    }

    bool operator==(const CPageIndexes &other) const
    {
        return m_activePage == other.m_activePage && m_activeEqPage == other.m_activeEqPage;
    }
    bool operator!=(const CPageIndexes &other) const { return !(*this == other); }

private:
    qint16 m_activePage;
    qint16 m_activeEqPage;
};

} // namespace P7742::GUI::DetailsViews
