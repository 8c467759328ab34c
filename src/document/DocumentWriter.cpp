/*
 * Turns a sequence of open, attribute, text and close calls into the bytes of an indented XML
 * document. Markup gathers in m_pending and goes in blocks to libxml2's output buffer, which
 * encodes it, while m_open tracks the unclosed elements and so decides indentation and the form of
 * closing tags. Attributes must directly follow open(), since the next text or child ends the
 * start tag. A libxml2 failure sets m_failed for good, and finish() then returns an empty array.
 */
#include "DocumentWriter.h"

#include "Windows1251.h"

#include <libxml/encoding.h>

#include <algorithm>
#include <cstring>

namespace olvec {

namespace {

const char *const documentEncoding = "Windows-1251";
constexpr size_t pendingLimit = 16 * 1024;

// Characters libxml2's escapers would replace in a text or in an attribute
// value. Values without any (nearly all) are taken over as they are.
bool plainText(const char *s)
{
    // strcspn() stops at the first listed character or at the end, so a zero there means none was
    // found. A raw CR would be read back as a line end.
    return s[std::strcspn(s, "<>&\r")] == 0;
}

bool plainAttribute(const char *s)
{
    // Parsers turn a raw tab or line end in a value into a space, so these need escaping as well.
    return s[std::strcspn(s, "<>&\"\r\n\t")] == 0;
}

const xmlChar *X(const char *s)
{
    return reinterpret_cast<const xmlChar *>(s);
}

} // namespace

DocumentWriter::DocumentWriter()
{
    windows1251::useForLibxml();
    m_scratch = xmlBufferCreateSize(256);
    m_encoded = xmlNewDoc(X("1.0"));
    xmlCharEncodingHandlerPtr encoder = xmlFindCharEncodingHandler(documentEncoding);
    if (m_encoded)
        m_encoded->encoding = xmlStrdup(X(documentEncoding));
    if (encoder)
        m_out = xmlAllocOutputBuffer(encoder); // keeps the encoded bytes in memory
    // Without the encoder m_out stays null, so finish() returns nothing rather than text in
    // another encoding.
    m_failed = !m_out || !m_scratch || !m_encoded;
    m_open.reserve(8);
    m_pending.reserve(pendingLimit + 1024);
    write("<?xml version=\"1.0\" encoding=\"");
    write(documentEncoding);
    write("\"?>");
}

DocumentWriter::~DocumentWriter()
{
    if (m_out)
        xmlOutputBufferClose(m_out);
    xmlBufferFree(m_scratch);
    xmlFreeDoc(m_encoded);
}

// Markup collects here and reaches libxml2 in large pieces: a call of the
// output buffer per tag and text costs more than the encoding itself.
void DocumentWriter::write(const char *s, size_t n)
{
    m_pending.append(s, n);
    if (m_pending.size() >= pendingLimit)
        flushPending();
}

void DocumentWriter::flushPending()
{
    if (!m_failed && !m_pending.empty()
        && xmlOutputBufferWrite(m_out, int(m_pending.size()), m_pending.data()) < 0)
        m_failed = true;
    m_pending.clear();
}

void DocumentWriter::write(const char *s)
{
    write(s, std::strlen(s));
}

void DocumentWriter::newLine(size_t depth)
{
    static const char tabs[] = "\r\n\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
    // sizeof counts CR, LF and the closing zero, hence the 3; depth 2 writes four characters, and
    // deeper levels stop at the last tab.
    write(tabs, 2 + std::min(depth, sizeof tabs - 3));
}

void DocumentWriter::endStartTag()
{
    if (m_tagOpen) {
        write(">", 1);
        m_tagOpen = false;
    }
}

void DocumentWriter::open(const char *name)
{
    endStartTag();
    if (!m_open.empty())
        m_open.back().hasContent = true;
    newLine(m_open.size());
    write("<", 1);
    write(name);
    // Only the pointer is kept: `name` must stay valid until close().
    m_open.push_back({name, false, false});
    m_tagOpen = true;
}

void DocumentWriter::attribute(const char *name, const char *value)
{
    if (m_failed)
        return;
    write(" ", 1);
    write(name);
    write("=\"", 2);
    if (plainAttribute(value)) {
        write(value);
    } else {
        xmlBufferEmpty(m_scratch);
        xmlAttrSerializeTxtContent(m_scratch, m_encoded, nullptr, X(value));
        write(reinterpret_cast<const char *>(xmlBufferContent(m_scratch)), size_t(xmlBufferLength(m_scratch)));
    }
    write("\"", 1);
}

// A LF of a text is a line end like any other: CR LF.
void DocumentWriter::text(const char *value)
{
    endStartTag();
    Open &e = m_open.back();
    // Set for an empty value too, which then gets a separate closing tag.
    e.hasContent = e.hasText = true;
    if (m_failed)
        return;
    for (const char *p = value;;) {
        const char *lf = std::strchr(p, '\n');
        if (!lf) {
            escapedText(p);
            return;
        }
        m_segment.assign(p, size_t(lf - p));
        escapedText(m_segment.c_str());
        write("\r\n", 2);
        p = lf + 1;
    }
}

void DocumentWriter::escapedText(const char *s)
{
    if (plainText(s)) {
        write(s);
        return;
    }
    // The escaper writes straight to m_out, so the markup collected earlier has to get there
    // first.
    flushPending();
    if (!m_failed && xmlOutputBufferWriteEscape(m_out, X(s), nullptr) < 0)
        m_failed = true;
}

void DocumentWriter::close()
{
    const Open e = m_open.back();
    m_open.pop_back();
    if (!e.hasContent) {
        write("/>", 2);
        m_tagOpen = false;
        return;
    }
    // After the pop the size is the depth at which this element was opened.
    if (!e.hasText)
        newLine(m_open.size());
    write("</", 2);
    write(e.name);
    write(">", 1);
}

QByteArray DocumentWriter::finish()
{
    while (!m_open.empty())
        close();
    write("\r\n", 2);
    flushPending();
    if (m_failed || xmlOutputBufferFlush(m_out) < 0)
        return {};
    // With an encoder the finished bytes gather in `conv`, not in the buffer that takes the input.
    if (!m_out->conv)
        return {};
    return QByteArray(reinterpret_cast<const char *>(xmlBufContent(m_out->conv)), qsizetype(xmlBufUse(m_out->conv)));
}

} // namespace olvec
