#include "XmlDocument.h"

#include "ImportTexts.h"
#include "Windows1251.h"

#include "model/ShownText.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace olvec {

namespace {

// What went wrong while one document was parsed.
struct ParseReport {
    xmlParserCtxtPtr ctxt = nullptr;
    QString firstError;
    long firstErrorLine = 0;
    QString encodingError; // bytes not valid in the declared encoding
    QString encodingName;
    long encodingErrorLine = 0;
    bool entityDeclared = false;
    long entityLine = 0;
    bool attributeDeclared = false;
    long attributeLine = 0;
};

// The parser's messages quote names and values from the document.
constexpr int maxParserMessage = 160;

QString messageOf(const xmlError *e)
{
    return e && e->message ? shownValue(QString::fromUtf8(e->message).trimmed(), maxParserMessage) : QString();
}

long currentLine(xmlParserCtxtPtr ctxt)
{
    return ctxt && ctxt->input ? long(ctxt->input->line) : 0;
}

QString encodingOf(xmlParserCtxtPtr ctxt)
{
    // The name comes from the document's declaration.
    if (ctxt && ctxt->encoding)
        return shownValue(QString::fromUtf8(reinterpret_cast<const char *>(ctxt->encoding)));
    if (ctxt && ctxt->input && ctxt->input->encoding)
        return shownValue(QString::fromUtf8(reinterpret_cast<const char *>(ctxt->input->encoding)));
    return QStringLiteral("UTF-8");
}

void noteEncodingError(ParseReport *r, const xmlError *e)
{
    if (!r->encodingError.isEmpty())
        return;
    r->encodingError = messageOf(e);
    r->encodingName = encodingOf(r->ctxt);
    r->encodingErrorLine = currentLine(r->ctxt);
}

// Errors raised with the parser context.
void onParserError(void *userData, xmlErrorPtr e)
{
    auto *ctxt = static_cast<xmlParserCtxtPtr>(userData);
    auto *r = ctxt ? static_cast<ParseReport *>(ctxt->_private) : nullptr;
    if (!r || !e || e->level < XML_ERR_ERROR)
        return;
    if (e->domain == XML_FROM_I18N || e->code == XML_ERR_INVALID_CHAR || e->code == XML_ERR_INVALID_ENCODING) {
        noteEncodingError(r, e);
        return;
    }
    if (r->firstError.isEmpty()) {
        r->firstError = messageOf(e);
        r->firstErrorLine = e->line;
    }
}

// Errors raised without it (the encoding converters report this way).
void onOtherError(void *userData, xmlErrorPtr e)
{
    auto *r = static_cast<ParseReport *>(userData);
    if (!r || !e || e->level < XML_ERR_ERROR)
        return;
    if (e->domain == XML_FROM_I18N)
        noteEncodingError(r, e);
    else if (r->firstError.isEmpty()) {
        r->firstError = messageOf(e);
        r->firstErrorLine = currentLine(r->ctxt);
    }
}

// Any entity declaration ends the parse before it can be referenced.
void onEntityDecl(void *userData, const xmlChar *, int, const xmlChar *, const xmlChar *, xmlChar *)
{
    auto *ctxt = static_cast<xmlParserCtxtPtr>(userData);
    if (auto *r = static_cast<ParseReport *>(ctxt->_private)) {
        r->entityDeclared = true;
        r->entityLine = currentLine(ctxt);
    }
    xmlStopParser(ctxt);
}

// Any attribute declaration ends the parse too: default attributes from a
// DTD are added to every element they name, at a cost per element.
void onAttributeDecl(void *userData, const xmlChar *, const xmlChar *, int, int, const xmlChar *,
                     xmlEnumerationPtr tree)
{
    if (tree)
        xmlFreeEnumeration(tree); // the handler owns it
    auto *ctxt = static_cast<xmlParserCtxtPtr>(userData);
    if (auto *r = static_cast<ParseReport *>(ctxt->_private)) {
        if (!r->attributeDeclared) {
            r->attributeDeclared = true;
            r->attributeLine = currentLine(ctxt);
        }
    }
    xmlStopParser(ctxt);
}

// The parser checks each attribute of an element against all before it, so
// an element with very many costs the square of their number. Real
// documents give an element at most a few. Returns the line of the first
// tag with more than `most` attributes (counted as the '=' outside quoted
// values), or 0. Comments, CDATA sections and processing instructions are
// skipped; the bytes are scanned once, and lines counted only for a tag
// found.
long crowdedTagLine(const QByteArray &bytes, int most)
{
    const char *p = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    auto startsWith = [&](qsizetype at, const char *word) {
        for (qsizetype k = 0; word[k]; ++k)
            if (at + k >= n || p[at + k] != word[k])
                return false;
        return true;
    };
    // Moves past `end`; to the end of the bytes without one.
    auto skipPast = [&](const char *end) {
        const QByteArrayView rest(p + i, n - i);
        const qsizetype at = rest.indexOf(QByteArrayView(end));
        i = at < 0 ? n : i + at + qsizetype(std::strlen(end));
    };
    while (i < n) {
        const void *tag = std::memchr(p + i, '<', size_t(n - i));
        if (!tag)
            break;
        i = static_cast<const char *>(tag) - p;
        if (startsWith(i, "<!--")) {
            i += 4;
            skipPast("-->");
        } else if (startsWith(i, "<![CDATA[")) {
            i += 9;
            skipPast("]]>");
        } else if (startsWith(i, "<?")) {
            i += 2;
            skipPast("?>");
        } else {
            // A tag or a declaration, up to its '>' outside quoted values.
            const qsizetype tagStart = i;
            int equals = 0;
            char quote = 0;
            for (++i; i < n; ++i) {
                const char t = p[i];
                if (quote) {
                    if (t == quote)
                        quote = 0;
                } else if (t == '"' || t == '\'') {
                    quote = t;
                } else if (t == '=') {
                    if (++equals > most)
                        return 1 + long(std::count(p, p + tagStart, '\n'));
                } else if (t == '>' || t == '<') {
                    break;
                }
            }
            if (i < n && p[i] == '>')
                ++i;
        }
    }
    return 0;
}

// Routes errors raised outside the parser context to `report` for the
// duration of one parse, then restores whatever handler was set.
class ErrorRouting {
public:
    explicit ErrorRouting(ParseReport *report)
        : m_fn(xmlStructuredError), m_ctx(xmlStructuredErrorContext)
    {
        xmlSetStructuredErrorFunc(report, onOtherError);
    }
    ~ErrorRouting() { xmlSetStructuredErrorFunc(m_ctx, m_fn); }
    ErrorRouting(const ErrorRouting &) = delete;
    ErrorRouting &operator=(const ErrorRouting &) = delete;

private:
    xmlStructuredErrorFunc m_fn;
    void *m_ctx;
};

} // namespace

XmlDocument::XmlDocument(const QByteArray &bytes, Language lang)
{
    if (bytes.size() > INT_MAX) {
        m_error = importTexts::unreadable(lang);
        return;
    }
    if (const long line = crowdedTagLine(bytes, maxAttributes)) {
        m_error = importTexts::tooManyAttributes(lang).arg(QString::number(line), QString::number(maxAttributes));
        return;
    }
    windows1251::useForLibxml();
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        m_error = importTexts::unreadable(lang);
        return;
    }
    ParseReport report;
    report.ctxt = ctxt;
    ctxt->_private = &report;
    ctxt->sax->entityDecl = onEntityDecl;
    ctxt->sax->attributeDecl = onAttributeDecl;
    ctxt->sax->serror = onParserError;
    ctxt->sax->initialized = XML_SAX2_MAGIC;
    xmlDocPtr doc = nullptr;
    {
        ErrorRouting routing(&report);
        // Never XML_PARSE_NOENT, XML_PARSE_DTDLOAD or XML_PARSE_HUGE: no
        // substitution, no external fetches, the parser's depth limit holds.
        // XML_PARSE_COMPACT: short texts live in their nodes, not in
        // blocks of their own; the tree is only ever read.
        doc = xmlCtxtReadMemory(ctxt, bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_BIG_LINES | XML_PARSE_COMPACT);
    }
    const bool wellFormed = ctxt->wellFormed != 0;
    ctxt->_private = nullptr;
    xmlFreeParserCtxt(ctxt);

    if (report.entityDeclared) {
        m_error = importTexts::entitiesRefused(lang).arg(report.entityLine);
    } else if (report.attributeDeclared) {
        m_error = importTexts::attributesRefused(lang).arg(report.attributeLine);
    } else if (!report.encodingError.isEmpty()) {
        const long line = report.firstErrorLine > 0 ? report.firstErrorLine : report.encodingErrorLine;
        // One pass: a '%' in the declared name must not take the next value.
        m_error = importTexts::encodingError(lang).arg(report.encodingName, QString::number(line),
                                                       report.encodingError);
    } else if (!doc || !wellFormed) {
        m_error = report.firstError.isEmpty()
                      ? importTexts::unreadable(lang)
                      : importTexts::parseError(lang).arg(report.firstErrorLine).arg(report.firstError);
    } else if (!xmlDocGetRootElement(doc)) {
        m_error = importTexts::unreadable(lang);
    }
    if (!m_error.isEmpty()) {
        if (doc)
            xmlFreeDoc(doc);
        return;
    }
    m_doc = doc;
}

XmlDocument::~XmlDocument()
{
    if (m_doc)
        xmlFreeDoc(m_doc);
}

xmlNodePtr XmlDocument::root() const
{
    return m_doc ? xmlDocGetRootElement(m_doc) : nullptr;
}

XmlDocument::Elements::iterator &XmlDocument::Elements::iterator::operator++()
{
    m_node = next(m_node->next, m_name);
    return *this;
}

xmlNodePtr XmlDocument::Elements::next(xmlNodePtr n, const char *name)
{
    while (n && !(n->type == XML_ELEMENT_NODE && (!name || isNamed(n, name))))
        n = n->next;
    return n;
}

XmlDocument::Elements XmlDocument::elements(xmlNodePtr parent, const char *name)
{
    return Elements(parent ? parent->children : nullptr, name);
}

bool XmlDocument::isNamed(xmlNodePtr node, const char *name)
{
    return node && node->name && xmlStrcmp(node->name, reinterpret_cast<const xmlChar *>(name)) == 0;
}

namespace {
bool isText(xmlNodePtr n)
{
    return n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE;
}
} // namespace

QString XmlDocument::text(xmlNodePtr element)
{
    if (!element)
        return {};
    // Nearly every element holds one text: nothing to join.
    if (const xmlNodePtr only = element->children; only && !only->next && isText(only) && only->content)
        return QString::fromUtf8(reinterpret_cast<const char *>(only->content));
    QByteArray utf8;
    for (xmlNodePtr n = element->children; n; n = n->next)
        if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->content)
            utf8.append(reinterpret_cast<const char *>(n->content));
    return QString::fromUtf8(utf8);
}

namespace {
xmlAttrPtr findAttribute(xmlNodePtr element, const char *name)
{
    if (!element || element->type != XML_ELEMENT_NODE)
        return nullptr;
    for (xmlAttrPtr a = element->properties; a; a = a->next)
        if (!a->ns && a->name && xmlStrcmp(a->name, reinterpret_cast<const xmlChar *>(name)) == 0)
            return a;
    return nullptr;
}
} // namespace

bool XmlDocument::hasAttribute(xmlNodePtr element, const char *name)
{
    return findAttribute(element, name) != nullptr;
}

QString XmlDocument::attribute(xmlNodePtr element, const char *name)
{
    const xmlAttrPtr a = findAttribute(element, name);
    if (!a)
        return {};
    if (const xmlNodePtr only = a->children; only && !only->next && only->type == XML_TEXT_NODE && only->content)
        return QString::fromUtf8(reinterpret_cast<const char *>(only->content));
    QByteArray utf8;
    for (xmlNodePtr n = a->children; n; n = n->next)
        if (n->type == XML_TEXT_NODE && n->content)
            utf8.append(reinterpret_cast<const char *>(n->content));
    return QString::fromUtf8(utf8);
}

QString XmlDocument::name(xmlNodePtr node)
{
    return node && node->name ? QString::fromUtf8(reinterpret_cast<const char *>(node->name)) : QString();
}

long XmlDocument::line(xmlNodePtr node)
{
    return node ? xmlGetLineNo(node) : 0;
}

} // namespace olvec
