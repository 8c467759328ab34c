#pragma once

#include "model/Language.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace olvec {

// A language catalog: an INI file of UTF-8 lines "text=translation" under
// the sections "Ukr", "Rus" and "Eng". Keys are the texts exactly as a
// window shows them, matched case-sensitively; blanks around the key, the
// "=" and the value do not count. Lines that are neither a section, an
// entry nor a comment (";" or "#") are damaged: they are ignored but kept
// when the file is written back. Of two entries with the same key the first
// counts. Keys added while translating are written beside the last entry of
// their section; the rest of the file is kept byte for byte.
//
// In keys and values a backslash escapes what a line cannot hold as it is:
// "\n" a line break, "\r" a carriage return, "\t" a tab, "\s" a blank
// (kept where blanks around a key or value would not count), "\=" an "="
// (in a key), "\[", "\;" and "\#" at the start of a key, "\uXXXX" the
// character of that hexadecimal code (another blank at an edge, a byte
// order mark first), "\\" a
// backslash. Any other backslash is itself.
class CatalogFile {
public:
    // Larger files are not read (nor written): a catalog is a few kilobytes.
    static constexpr qint64 maxFileSize = 8 * 1024 * 1024;

    // Reads the file at `path`. A missing file yields an empty catalog that
    // may be written as a new file.
    explicit CatalogFile(const QString &path);
    // A catalog read from bytes; `path` is where save() writes.
    static CatalogFile fromData(const QByteArray &data, const QString &path = {});

    QString path() const { return m_path; }
    // Whether a file was found at the path.
    bool exists() const { return m_exists; }
    // Whether the file was read; a file that exists but could not be read
    // is never written, so that nothing in it is lost.
    bool readable() const { return m_readable; }

    // The value of `key` in `section`, empty when there is none.
    QString value(const QString &section, const QString &key) const;
    bool contains(const QString &section, const QString &key) const;
    // Keys of a section in file order, each once.
    QStringList keys(const QString &section) const;

    // Adds `key` with an empty value unless the section has it already.
    // False when the text cannot be a key (see canBeKey), or when the file
    // would then grow past maxFileSize: a catalog too large to read is
    // never written.
    bool addKey(const QString &section, const QString &key);

    // The translation of `text`: the value of its key when not empty, the
    // text itself otherwise. Blanks around the text are kept around the
    // translation. A text without a translation is added as a key with an
    // empty value, unless it begins with "Not applicable" or cannot be a key.
    QString translate(const QString &text, const QString &section);

    // A text can be a key when, without its outer blanks, it is not empty,
    // holds no "=" and no line break or other control character, and does
    // not begin with "[", ";" or "#".
    static bool canBeKey(const QString &text);

    // Keys were added since the file was read.
    bool modified() const { return !m_added.empty(); }
    // The file's bytes with the added keys.
    QByteArray toData() const;
    // Writes the file when keys were added, creating its folder if need be;
    // true when there was nothing to write or the write succeeded.
    bool save();

    // A key or value as a line carries it, and back.
    static QString escaped(const QString &text, bool key);
    static QString unescaped(const QString &text);

    // "Ukr", "Rus", "Eng" and "main.ukr", "main.rus", "main.eng".
    static QString sectionName(Language lang);
    static QString fileName(Language lang);

private:
    CatalogFile() = default;
    void parse(const QByteArray &data);

    struct Section {
        QString name;
        QHash<QString, QString> values;
        QStringList order;
        int lastLine = -1; // the header or entry after which added keys go
    };
    struct Added {
        int section; // index into m_sections
        QString key;
    };

    Section *findSection(const QString &name);
    const Section *findSection(const QString &name) const;
    Section &addSection(const QString &name, int lastLine);

    QString m_path;
    bool m_exists = false;
    bool m_readable = true;
    std::vector<QByteArray> m_lines; // raw lines without their "\n"
    bool m_finalNewline = true;
    bool m_crlf = false;
    std::vector<Section> m_sections;
    // Index into m_sections by the name's case fold: a catalog of many
    // sections is read and looked up in time of its size.
    QHash<QByteArray, int> m_sectionIndex;
    std::vector<Added> m_added;
    // What toData() can come to, at most: the bytes read, a line break the
    // last line may need, and each added key and new section header with
    // the longest line break.
    qint64 m_sizeBound = 0;
};

} // namespace olvec
