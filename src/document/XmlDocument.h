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

    // Element children of a node, walked in document order without a list
    // made of them.
    class Elements {
    public:
        class iterator {
        public:
            iterator(xmlNodePtr node, const char *name) : m_node(node), m_name(name) {}
            xmlNodePtr operator*() const { return m_node; }
            iterator &operator++();
            bool operator!=(const iterator &o) const { return m_node != o.m_node; }

        private:
            xmlNodePtr m_node;
            const char *m_name;
        };
        Elements(xmlNodePtr first, const char *name) : m_first(next(first, name)), m_name(name) {}
        iterator begin() const { return {m_first, m_name}; }
        iterator end() const { return {nullptr, m_name}; }

    private:
        friend class iterator;
        // `n` or the first element after it that counts.
        static xmlNodePtr next(xmlNodePtr n, const char *name);
        xmlNodePtr m_first;
        const char *m_name;
    };
    // Element children of `parent`, in document order; only those named
    // `name` when it is given. Comments, text and other nodes are skipped.
    static Elements elements(xmlNodePtr parent, const char *name = nullptr);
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
