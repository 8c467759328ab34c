/*
 * Parses a language catalog, looks texts up in it and writes it back with keys it lacked. parse()
 * keeps the raw lines beside the decoded sections, so toData() can copy old lines unchanged and
 * slot new keys in by line number. translate() turns lookups into additions: a miss can go to
 * addKey(), which notes it in m_added for save(). A successful save() parses its own output again,
 * which empties m_added and renews the line numbers. Sections are referred to by index, because
 * the vector holding them may move as it grows.
 */
#include "CatalogFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace olvec {

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF");
const QString notApplicable = QStringLiteral("Not applicable");

// Section names are compared without regard to case as QString::compare
// does it: code unit by code unit, each folded, a low surrogate together
// with the high one before it. Equal keys, equal names.
QByteArray sectionKey(const QString &name)
{
    // Each code unit adds the four bytes of its folded value, so "ENG" and "eng" both give the
    // same twelve bytes. The bytes follow the machine's byte order and serve only as a key in
    // memory.
    QByteArray key;
    key.reserve(name.size() * qsizetype(sizeof(char32_t)));
    char32_t last = 0;
    for (const QChar c : name) {
        char32_t ucs4 = c.unicode();
        if (QChar::isLowSurrogate(ucs4) && QChar::isHighSurrogate(last))
            ucs4 = QChar::surrogateToUcs4(char16_t(last), char16_t(ucs4));
        // The unfolded unit is remembered, since the next round tests it for being a high
        // surrogate.
        last = c.unicode();
        const char32_t folded = QChar::toCaseFolded(ucs4);
        key.append(reinterpret_cast<const char *>(&folded), qsizetype(sizeof folded));
    }
    return key;
}

QString decode(QByteArray line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

bool isAsciiHexDigit(QChar c)
{
    // Only ASCII digits pass, which is what toUShort() in unescaped() needs to succeed.
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Where the key of an entry line ends: its first "=" that no backslash
// escapes; -1 without one.
qsizetype keyEnd(const QString &line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        // Skipping the character after a backslash handles pairs: in "a\=b=c" the result is 4, and
        // in "a\\=b" it is 3, because the second backslash is used up by the first.
        if (line[i] == u'\\')
            ++i;
        else if (line[i] == u'=')
            return i;
    }
    return -1;
}

// Whether `count` hexadecimal digits stand in `text` from `from`.
bool hexDigits(const QString &text, qsizetype from, int count)
{
    if (from + count > text.size())
        return false;
    for (qsizetype i = from; i < from + count; ++i)
        if (!isAsciiHexDigit(text[i]))
            return false;
    return true;
}

} // namespace

QString CatalogFile::unescaped(const QString &text)
{
    if (!text.contains(u'\\'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // After the last character this is a null QChar, which matches no escape, so a trailing
        // backslash is kept as it is.
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        QChar meant;
        switch (next.unicode()) {
        case u'n': meant = u'\n'; break;
        case u'r': meant = u'\r'; break;
        case u't': meant = u'\t'; break;
        case u's': meant = u' '; break;
        case u'=': case u'\\': case u'[': case u';': case u'#': meant = next; break;
        default: break;
        }
        // Six characters are consumed: five here and one by the loop. With fewer than four
        // hexadecimal digits the backslash falls through to the last branch and stays.
        if (c == u'\\' && next == u'u' && hexDigits(text, i + 2, 4)) {
            out += QChar(char16_t(text.mid(i + 2, 4).toUShort(nullptr, 16)));
            i += 5;
        } else if (c == u'\\' && !meant.isNull()) {
            // The escaped character is skipped as well, so a doubled backslash followed by "n"
            // gives a backslash and an "n", not a line break.
            out += meant;
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QString CatalogFile::escaped(const QString &text, bool key)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only outer blanks need escaping, because parse() trims keys and values: " a b " becomes
        // "\sa b\s". A text of one character is both edges at once.
        const bool edge = i == 0 || i == text.size() - 1;
        // The backslash has to be doubled, or unescaped() could read it together with the next
        // character as an escape. An "=" is escaped in keys alone, since keyEnd() stops at the
        // first bare one and the value may hold more.
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else if (c == u'\r')
            out += QLatin1String("\\r");
        else if (c == u'\t')
            out += QLatin1String("\\t");
        else if (c == u' ' && edge)
            out += QLatin1String("\\s");
        else if ((c.isSpace() && edge) || (i == 0 && c == QChar::ByteOrderMark)) // lost with the blanks or as a BOM
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else if (key && (c == u'=' || (i == 0 && (c == u'[' || c == u';' || c == u'#'))))
            out += QLatin1Char('\\') + QString(c);
        else
            out += c;
    }
    return out;
}

CatalogFile::CatalogFile(const QString &path) : m_path(path)
{
    const QFileInfo info(path);
    m_exists = info.exists();
    if (!m_exists)
        return;
    QFile f(path);
    if (!info.isFile() || info.size() > maxFileSize || !f.open(QIODevice::ReadOnly)) {
        m_readable = false;
        return;
    }
    // The file may have grown since its size was asked, so one byte past the limit is requested
    // and the length tested again. A read error also counts as unreadable: parsing a partial read
    // would let save() replace the file with a shortened one.
    const QByteArray data = f.read(maxFileSize + 1);
    if (data.size() > maxFileSize || f.error() != QFileDevice::NoError) {
        m_readable = false;
        return;
    }
    parse(data);
}

// Touches no file: the bytes count as existing and readable, so a later save() may write them to
// `path`.
CatalogFile CatalogFile::fromData(const QByteArray &data, const QString &path)
{
    CatalogFile c;
    c.m_path = path;
    c.m_exists = true;
    c.parse(data);
    return c;
}

void CatalogFile::parse(const QByteArray &data)
{
    m_lines.clear();
    m_sections.clear();
    m_sectionIndex.clear();
    m_added.clear();
    // The two extra bytes are for the "\r\n" that toData() may have to put after an unterminated
    // last line.
    m_sizeBound = data.isEmpty() ? 0 : data.size() + 2;
    if (data.isEmpty())
        return;
    m_lines = [&] {
        std::vector<QByteArray> out;
        qsizetype from = 0;
        // With "<=", data ending in a line break yields one more, empty piece, on which the test
        // for m_finalNewline relies.
        while (from <= data.size()) {
            const qsizetype nl = data.indexOf('\n', from);
            if (nl < 0) {
                out.push_back(data.mid(from));
                break;
            }
            out.push_back(data.mid(from, nl - from));
            from = nl + 1;
        }
        return out;
    }();
    // "a\n" splits into "a" and an empty last piece: the file ended with a
    // line break.
    m_finalNewline = !m_lines.empty() && m_lines.back().isEmpty();
    if (m_finalNewline)
        m_lines.pop_back();
    // The first line alone decides which line break added lines get; existing lines keep their
    // own.
    m_crlf = !m_lines.empty() && m_lines.front().endsWith('\r');

    int current = -1;
    for (int i = 0; i < int(m_lines.size()); ++i) {
        QByteArray raw = m_lines[size_t(i)];
        // Only this copy loses the byte order mark; m_lines keeps it, so it is written back.
        if (i == 0 && raw.startsWith(utf8Bom))
            raw.remove(0, utf8Bom.size());
        const QString line = decode(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')))
                continue; // damaged header: the section goes on
            const QString name = line.mid(1, line.size() - 2).trimmed();
            // A header that comes up again, in whatever case, continues the earlier section, and
            // added keys then go after its later part.
            Section *s = findSection(name);
            if (!s)
                s = &addSection(name, i);
            s->lastLine = i;
            current = int(s - m_sections.data());
            continue;
        }
        const qsizetype eq = keyEnd(line);
        if (eq <= 0 || current < 0)
            continue; // no "=", no key, or outside any section
        // Trimming comes before unescaping, so a blank written as "\s" at the edge of a key
        // survives.
        const QString key = unescaped(line.left(eq).trimmed());
        if (key.isEmpty())
            continue;
        Section &s = m_sections[size_t(current)];
        // Set before the duplicate test, so added keys also go below a repeated entry.
        s.lastLine = i;
        if (s.values.contains(key))
            continue; // the first entry counts
        s.values.insert(key, unescaped(line.mid(eq + 1).trimmed()));
        s.order << key;
    }
}

CatalogFile::Section *CatalogFile::findSection(const QString &name)
{
    const auto it = m_sectionIndex.constFind(sectionKey(name));
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections[size_t(*it)];
}

CatalogFile::Section &CatalogFile::addSection(const QString &name, int lastLine)
{
    // The index is taken before the push, when the vector's size is the new section's position.
    // Adding a section may invalidate pointers and references to earlier ones.
    m_sectionIndex.insert(sectionKey(name), int(m_sections.size()));
    m_sections.push_back(Section{name, {}, {}, lastLine});
    return m_sections.back();
}

const CatalogFile::Section *CatalogFile::findSection(const QString &name) const
{
    return const_cast<CatalogFile *>(this)->findSection(name);
}

QString CatalogFile::value(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    // An absent key and one with an empty value look the same here; contains() tells them apart.
    return s ? s->values.value(key) : QString();
}

bool CatalogFile::contains(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    return s && s->values.contains(key);
}

QStringList CatalogFile::keys(const QString &section) const
{
    const Section *s = findSection(section);
    return s ? s->order : QStringList();
}

bool CatalogFile::canBeKey(const QString &text)
{
    const QString key = text.trimmed();
    if (key.isEmpty() || key.startsWith(QLatin1Char('[')) || key.startsWith(QLatin1Char(';'))
        || key.startsWith(QLatin1Char('#')))
        return false;
    // A tab inside the text is allowed, as escaped() can write it; other control characters and
    // the Unicode line and paragraph separators are not.
    for (const QChar c : key)
        if (c == QLatin1Char('=') || (c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F
            || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    return true;
}

bool CatalogFile::addKey(const QString &section, const QString &key)
{
    // The section name faces the key rules too, and may hold no "]", because toData() writes it
    // into the header unescaped.
    if (!canBeKey(key) || !canBeKey(section) || section.contains(QLatin1Char(']')))
        return false;
    const QString k = key.trimmed();
    Section *s = findSection(section);
    if (s && s->values.contains(k))
        return true;
    // Three bytes cover "=" and "\r\n", four cover the brackets and line break of a header. "Zone"
    // in a new section "Eng" costs 4 + 3 + 3 + 4 = 14 bytes.
    const qint64 cost = escaped(k, true).toUtf8().size() + 3 + (s ? 0 : section.toUtf8().size() + 4);
    if (m_sizeBound + cost > maxFileSize)
        return false;
    m_sizeBound += cost;
    if (!s)
        s = &addSection(section, -1);
    s->values.insert(k, QString());
    s->order << k;
    m_added.push_back(Added{int(s - m_sections.data()), k});
    return true;
}

QString CatalogFile::translate(const QString &text, const QString &section)
{
    const QString core = text.trimmed();
    if (core.isEmpty() || !canBeKey(core))
        return text;
    const QString v = value(section, core);
    if (!v.isEmpty()) {
        // The core starts with the first character that is not blank, so its first occurrence is
        // the right one. For " Zone " that is 1, and the rest is taken from 5.
        const qsizetype lead = text.indexOf(core);
        return text.left(lead) + v + text.mid(lead + core.size());
    }
    // The result is not needed: the caller gets the original text whether the key was added, was
    // there with an empty value, or did not fit.
    if (!core.startsWith(notApplicable))
        addKey(section, core);
    return text;
}

QByteArray CatalogFile::toData() const
{
    const QByteArray nl = m_crlf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    // Added keys by the line they follow; keys of sections that the file
    // does not have yet go into new sections at the end.
    QHash<int, QList<QString>> after;
    // Holds new sections in the order they were first needed, which the hash beside it does not
    // keep.
    QList<int> newSections;
    QHash<int, QList<QString>> inNew;
    for (const Added &a : m_added) {
        const int last = m_sections[size_t(a.section)].lastLine;
        if (last >= 0) {
            after[last] << a.key;
        } else {
            if (!inNew.contains(a.section))
                newSections << a.section;
            inNew[a.section] << a.key;
        }
    }

    QByteArray out;
    for (int i = 0; i < int(m_lines.size()); ++i) {
        // An existing line keeps its own "\r", if any.
        out += m_lines[size_t(i)];
        // An unterminated last line gets a line break only when keys follow it, so otherwise the
        // file ends exactly as it did.
        if (i + 1 < int(m_lines.size()) || m_finalNewline)
            out += '\n';
        else if (after.contains(i))
            out += nl;
        for (const QString &k : after.value(i))
            out += escaped(k, true).toUtf8() + '=' + nl;
    }
    for (int s : newSections) {
        // Keeps the header off the end of an unterminated last line, and adds no blank line at the
        // start of an empty file.
        if (!out.isEmpty() && !out.endsWith('\n'))
            out += nl;
        out += '[' + m_sections[size_t(s)].name.toUtf8() + ']' + nl;
        for (const QString &k : inNew.value(s))
            out += escaped(k, true).toUtf8() + '=' + nl;
    }
    return out;
}

bool CatalogFile::save()
{
    if (!modified())
        return true;
    if (!m_readable || m_path.isEmpty())
        return false;
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    const QByteArray data = toData();
    if (data.size() > maxFileSize)
        return false;
    // QSaveFile replaces the target only on commit(), so a write that fails before then leaves the
    // old catalog in place.
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(data) != data.size() || !f.commit())
        return false;
    // Later saves add only what is new since this one.
    *this = fromData(data, m_path);
    return true;
}

QString CatalogFile::sectionName(Language lang)
{
    // Ukrainian leaves the switch for the final return, which also serves a value outside the
    // enumeration.
    switch (lang) {
    case Language::RU: return QStringLiteral("Rus");
    case Language::EN: return QStringLiteral("Eng");
    case Language::UA: break;
    }
    return QStringLiteral("Ukr");
}

QString CatalogFile::fileName(Language lang)
{
    // Falls back to Ukrainian as sectionName() does, so file and section agree for the same
    // language.
    switch (lang) {
    case Language::RU: return QStringLiteral("main.rus");
    case Language::EN: return QStringLiteral("main.eng");
    case Language::UA: break;
    }
    return QStringLiteral("main.ukr");
}

} // namespace olvec
