#include "Controller/CSettingsChanges.h"

#include <QSettings>

namespace P7742::Controller {

void CSettingsChanges::beginGroup(const QString &prefix) { m_edits.append({ Kind::BeginGroup, prefix, {} }); }
void CSettingsChanges::endGroup() { m_edits.append({ Kind::EndGroup, {}, {} }); }
void CSettingsChanges::beginWriteArray(const QString &prefix) { m_edits.append({ Kind::BeginWriteArray, prefix, {} }); }
void CSettingsChanges::setArrayIndex(int i) { m_edits.append({ Kind::SetArrayIndex, {}, i }); }
void CSettingsChanges::endArray() { m_edits.append({ Kind::EndArray, {}, {} }); }
void CSettingsChanges::setValue(const QString &key, const QVariant &value) { m_edits.append({ Kind::SetValue, key, value }); }
void CSettingsChanges::remove(const QString &key) { m_edits.append({ Kind::Remove, key, {} }); }

void CSettingsChanges::applyTo(QSettings &settings) const
{
    // What is still open is ended here, innermost first, so that the next changes begin at
    // the top again.
    QVector<Kind> open;
    const auto end = [&settings](Kind kind) {
        if (kind == Kind::BeginGroup)
            settings.endGroup();
        else
            settings.endArray();
    };
    for (const Edit &edit : m_edits) {
        switch (edit.kind) {
        case Kind::BeginGroup:
            settings.beginGroup(edit.key);
            open.append(edit.kind);
            break;
        case Kind::BeginWriteArray:
            settings.beginWriteArray(edit.key);
            open.append(edit.kind);
            break;
        case Kind::EndGroup:
        case Kind::EndArray:
            if (!open.isEmpty())
                end(open.takeLast());
            break;
        case Kind::SetArrayIndex:
            settings.setArrayIndex(edit.value.toInt());
            break;
        case Kind::SetValue:
            settings.setValue(edit.key, edit.value);
            break;
        case Kind::Remove:
            settings.remove(edit.key);
            break;
        }
    }
    while (!open.isEmpty())
        end(open.takeLast());
}

} // namespace P7742::Controller
