#pragma once

#include <QString>

namespace olvec {

// Cuts a text to at most `width` characters (code points, so a Cyrillic
// letter or a character outside the BMP counts as one).
QString cutToWidth(const QString &s, int width);

// A text field of a table record: whatever is stored is cut to the field's
// width, as the panel's fixed-size fields demand.
template <int W>
class FixedText {
public:
    static constexpr int width = W;

    FixedText() = default;
    FixedText(const QString &s) : m_s(cutToWidth(s, W)) {}
    FixedText(const char *utf8) : m_s(cutToWidth(QString::fromUtf8(utf8), W)) {}

    FixedText &operator=(const QString &s)
    {
        m_s = cutToWidth(s, W);
        return *this;
    }
    FixedText &operator=(const char *utf8) { return *this = QString::fromUtf8(utf8); }

    operator const QString &() const { return m_s; }
    const QString &str() const { return m_s; }
    bool isEmpty() const { return m_s.isEmpty(); }

    friend bool operator==(const FixedText &a, const FixedText &b) { return a.m_s == b.m_s; }
    friend bool operator==(const FixedText &a, const QString &b) { return a.m_s == b; }
    friend bool operator==(const FixedText &a, const char *b) { return a.m_s == QString::fromUtf8(b); }

private:
    QString m_s;
};

} // namespace olvec
