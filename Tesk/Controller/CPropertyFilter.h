#pragma once

// CPropertyFilter: a named set of amplifier property names, from the driver database or
// defined by the user.

#include <QObject>
#include <QSet>
#include <QStringList>

namespace P7742::Controller {

enum AmpPropertyFilterType : int {
    APFT_Database = 0,
    APFT_UserDefined = 1,
};

class CPropertyFilter : public QObject
{
    Q_OBJECT

public:
    explicit CPropertyFilter(QObject *parent = nullptr);
    // With properties given, setProperties with them.
    CPropertyFilter(const QString &name, const QStringList *properties, AmpPropertyFilterType type,
                    QObject *parent = nullptr);

    // Each name once.
    void setProperties(const QStringList &properties);
    void addProperties(const QStringList &properties);
    bool removeProperty(const QString &property) { return m_properties.remove(property); }
    bool filterProperty(const QString &name) const { return m_properties.contains(name); }

    AmpPropertyFilterType type() const { return m_type; }
    QString name() const { return m_name; }
    QStringList properties() const { return m_properties.values(); }

private:
    AmpPropertyFilterType m_type = APFT_Database;
    QSet<QString> m_properties;
    QString m_name;
};

} // namespace P7742::Controller
