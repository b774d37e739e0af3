#pragma once

#include "OcaActuator.h"
#include "OcaSettingPatterns.h"

// A switch over the positions minimum to maximum, with a name and an enabled flag for each.
// Entry i of each list belongs to position minimum + i; the lists are kept at the length
// they were constructed with, and no access reaches past their end.
class ASTREL_EXPORT OcaSwitch : public OcaSettingPatterns<OcaActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 1, 4 } };

    OcaSwitch(unsigned int objectNumber, bool lockable, OcaString const &role,
              OcaList<OcaPort> const &ports, unsigned short minimumPosition,
              unsigned short maximumPosition, OcaList<OcaString> const &positionNames,
              OcaList<bool> const &positionEnables);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetPositionValue(unsigned short &position) const;
    virtual OcaStatus SetPositionValue(unsigned short position) = 0;
    // 7 for a position outside the bounds or beyond the list.
    virtual OcaStatus GetPositionNameValue(unsigned short position, OcaString &name) const;
    virtual OcaStatus SetPositionNameValue(unsigned short position, OcaString const &name) = 0;
    virtual OcaStatus GetPositionNamesValue(OcaList<OcaString> &names) const;
    virtual OcaStatus SetPositionNamesValue(OcaList<OcaString> const &names) = 0;
    // 7 for a position outside the bounds or beyond the list.
    virtual OcaStatus GetPositionEnabledValue(unsigned short position, bool &enabled) const;
    virtual OcaStatus SetPositionEnabledValue(unsigned short position, bool enabled) = 0;
    virtual OcaStatus GetPositionEnabledsValue(OcaList<bool> &enableds) const;
    virtual OcaStatus SetPositionEnabledsValue(OcaList<bool> const &enableds) = 0;

    OcaStatus GetPosition(unsigned short &position, unsigned short &minimum,
                          unsigned short &maximum) const;
    OcaStatus SetPosition(unsigned short position);
    OcaStatus GetPositionName(unsigned short position, OcaString &name) const;
    OcaStatus SetPositionName(unsigned short position, OcaString const &name);
    OcaStatus GetPositionNames(OcaList<OcaString> &names) const;
    OcaStatus SetPositionNames(OcaList<OcaString> const &names);
    OcaStatus GetPositionEnabled(unsigned short position, bool &enabled) const;
    OcaStatus SetPositionEnabled(unsigned short position, bool enabled);
    OcaStatus GetPositionEnableds(OcaList<bool> &enableds) const;
    OcaStatus SetPositionEnableds(OcaList<bool> const &enableds);

    static OcaPropertyDescriptor const &GetPositionPropertyDescriptor();
    static OcaPropertyDescriptor const &GetPositionNamesPropertyDescriptor();
    static OcaPropertyDescriptor const &GetPositionEnablePropertyDescriptor();

private:
    // Entry of the list for the position, or none when outside the bounds or the list.
    template<typename E> E const *Entry(OcaList<E> const &list, unsigned short position) const;

    unsigned short m_position;
    unsigned short const m_minimumPosition;
    unsigned short const m_maximumPosition;
    OcaList<OcaString> m_positionNames;
    OcaList<bool> m_positionEnables;
};
