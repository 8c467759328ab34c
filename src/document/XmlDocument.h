#pragma once

#include "model/Language.h"

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

#include <vector>

namespace olvec {

// A configuration document parsed for reading only, and safely: no network,
// no DTD loading, no entity substitution, and a document whose DOCTYPE
// declares entities or attributes is refused before any of them is used
// (real configuration documents never declare any), as is one with an
// element of very many attributes. The declared encoding is
// honoured (UTF-8 without a declaration); bytes that are not valid in it
// are reported. Errors are worded in `lang`.
class XmlDocument {
public:
    XmlDocument(const QByteArray &bytes, Language lang);
    // Most attributes one element may carry; real documents use at most three.
    static constexpr int maxAttributes = 256;
    ~XmlDocument();
    XmlDocument(const XmlDocument &) = delete;
    XmlDocument &operator=(const XmlDocument &) = delete;

    bool ok() const { return m_doc != nullptr && m_error.isEmpty(); }
    // The parser's message with its line, or why the document was refused.
    const QString &error() const { return m_error; }
    xmlNodePtr root() const;

    // Element children of `parent`, in document order; only those named
    // `name` when it is given. Comments, text and other nodes are skipped.
    static std::vector<xmlNodePtr> elements(xmlNodePtr parent, const char *name = nullptr);
    static bool isNamed(xmlNodePtr node, const char *name);
    // The element's own text: its text and CDATA children joined. Entity
    // references are never expanded.
    static QString text(xmlNodePtr element);
    static bool hasAttribute(xmlNodePtr element, const char *name);
    // Value of the attribute without namespace named `name`; empty when absent.
    static QString attribute(xmlNodePtr element, const char *name);
    static QString name(xmlNodePtr node);
    static long line(xmlNodePtr node);

private:
    xmlDocPtr m_doc = nullptr;
    QString m_error;
};

} // namespace olvec
