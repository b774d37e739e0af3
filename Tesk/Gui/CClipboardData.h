#pragma once

// CClipboardData: what the clipboard payloads share: their kind (the MIME format they carry),
// the bytes read from the clipboard, the version they write and the one clipboard action of
// the application. A payload builds an XML document from records it reads from the open
// project, puts it on the system clipboard with a plain-text form beside it, and reads such a
// document back into records. Documents from the clipboard are outside input: a reader refuses
// them before parsing when they are too large, declare a DTD, nest too deep or hold too many
// elements, and then leaves the payload empty.

#include "Controller/P7742Globals.h"

#include <QByteArray>
#include <QMimeData>
#include <QObject>

class QDomDocument;
class QDomElement;

namespace P7742::Controller {
class CController;
}

namespace P7742::GUI {

class CClipboardData : public QObject
{
    Q_OBJECT

public:
    enum ClipboardAction : int {
        CA_None = 0,
        CA_Copy = 1,
        CA_Cut = 2,
    };

    // The limits of a document read from the clipboard.
    static constexpr qint64 kMaxDocumentBytes = 16 * 1024 * 1024;
    static constexpr int kMaxNesting = 64;
    static constexpr int kMaxElements = 100000;

    // Whether dropped bytes may be parsed: within the limits below, and with no document
    // type, or (bareDocumentType) one that declares nothing, as drag payloads carry.
    static bool isAcceptableDocument(const QByteArray &data, bool bareDocumentType);

    // controller is not owned: the payload reads its records through it.
    explicit CClipboardData(Controller::CController *controller, QObject *parent = nullptr);
    // Kind, version and the bytes the other payload holds under its kind's format.
    CClipboardData(const CClipboardData &other);
    ~CClipboardData() override;

    // Puts the document and the text form on the system clipboard; nothing for kind 0 or
    // without a clipboard.
    void toClipboard();
    // Reads the first of the formats 1 to 4 on the clipboard; true with an empty payload when
    // the clipboard holds nothing, false for none of the four or a document that does not read.
    bool fromClipboard();
    // Empties the payload and the system clipboard.
    void clearClipboard();
    unsigned int mime() const { return m_kind; }
    int version() const { return m_version; }
    static ClipboardAction clipboardAction() { return m_cbAction; }
    static void setClipboardAction(ClipboardAction action) { m_cbAction = action; }

    virtual QString textString() = 0;
    virtual const QMimeData *mimeData() = 0;
    // The payload's document as text (see documentText).
    virtual QString xmlString();
    virtual QByteArray xmlData();
    // Kind 0, held data cleared, version 0.
    virtual void clearData();
    virtual bool setXmlData(const QByteArray &data) = 0;

protected:
    // The document the payload's records make (empty for kind 0).
    virtual QDomDocument document() const = 0;
    // Parses data into document when it is acceptable; an unacceptable one clears the payload.
    bool readDocument(const QByteArray &data, QDomDocument &document);
    // The document's root element of that name, null when absent or of a version above 1.
    static QDomElement versionOneRoot(const QDomDocument &document, const QString &name);
    // Whether a document may be parsed: within the size, element and nesting limits and
    // without a document type (so no entity is ever expanded).
    static bool isAcceptableDocument(const QByteArray &data);
    // A new document with the root element named and carrying "version" and "action".
    QDomElement createRoot(QDomDocument &document, const QString &name) const;
    // The root's "version" attribute as a number ("0" when absent, 0 when not a number).
    static int documentVersion(const QDomElement &root);
    // The document's text, indented by one space per level, without an XML declaration.
    // Attributes are written in a fixed order ("version", "action", "id", "m_remId",
    // "m_minValue", "m_maxValue", "m_step", then by name): the same records always give the
    // same bytes (the DOM's own writer orders them by hash, differently in every run).
    static QString documentText(const QDomDocument &document);

    Controller::CController *controller() const { return m_controller; }
    void setKind(unsigned int kind) { m_kind = kind; }
    void setVersion(int version) { m_version = version; }
    QMimeData &heldData() { return m_data; }

private:
    static ClipboardAction m_cbAction;

    Controller::CController *m_controller;
    unsigned int m_kind = 0;
    QMimeData m_data;
    int m_version = 0;
};

} // namespace P7742::GUI
