#pragma once

#include <QByteArray>

#include <libxml/tree.h>
#include <libxml/xmlIO.h>

#include <string>
#include <vector>

namespace olvec {

// Writes the configuration document straight into memory through libxml2's
// output buffer with its Windows-1251 encoder: no tree to build and free.
// The layout is the one libxml2's indenting serialiser gives the same tree
// (one tab per level, an element holding text stays on one line, an element
// without content closes itself), with CR LF line ends. Texts and attribute
// values are escaped by libxml2; characters outside the code page become
// character references in the encoder.
class DocumentWriter {
public:
    DocumentWriter();
    ~DocumentWriter();
    DocumentWriter(const DocumentWriter &) = delete;
    DocumentWriter &operator=(const DocumentWriter &) = delete;

    // Starts an element; attributes may follow until content is written.
    void open(const char *name);
    // Values are UTF-8 without the characters XML cannot carry.
    void attribute(const char *name, const char *value);
    void text(const char *value);
    // Closes the element opened last.
    void close();

    // Ends the document; empty when libxml2 failed.
    QByteArray finish();

private:
    void write(const char *s, size_t n);
    void write(const char *s);
    void flushPending();
    void escapedText(const char *s);
    void endStartTag();
    void newLine(size_t depth);

    struct Open {
        const char *name;
        bool hasContent;
        bool hasText;
    };
    xmlOutputBufferPtr m_out = nullptr;
    xmlBufferPtr m_scratch = nullptr;
    xmlDocPtr m_encoded = nullptr; // tells the attribute escaper the output has an encoding
    std::vector<Open> m_open;
    std::string m_segment;
    std::string m_pending; // markup not yet handed to the encoder
    bool m_tagOpen = false;
    bool m_failed = false;
};

} // namespace olvec
