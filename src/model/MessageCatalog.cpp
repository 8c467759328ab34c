/*
 * Holds one table of wordings per language behind a read-write lock. install() filters the entries
 * and replaces a whole table, and find() copies a single wording out under the read lock.
 */
#include "MessageCatalog.h"

#include <QReadWriteLock>

#include <array>
#include <bitset>

namespace olvec {

namespace {

// Made on first use: a text may be asked for while other files' statics
// are being made.
struct Tables {
    QReadWriteLock lock;
    std::array<QHash<QString, QString>, 3> byLanguage;
};

Tables &tables()
{
    static Tables t;
    return t;
}

// The numbers of the placeholders QString::arg() fills: %1 to %99, also
// written %L1.
std::bitset<100> placeholders(const QString &text)
{
    std::bitset<100> out;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('%'))
            continue;
        qsizetype j = i + 1;
        if (text[j] == QLatin1Char('L'))
            ++j;
        // Checks the bound itself, since "%" or "%L" may be the last characters of the text.
        const auto digit = [&](qsizetype k) { return k < text.size() && text[k] >= u'0' && text[k] <= u'9'; };
        if (!digit(j))
            continue;
        int n = text[j].unicode() - '0';
        // At most two digits count, so "%123" is placeholder 12 followed by a plain "3".
        if (digit(j + 1))
            n = n * 10 + (text[j + 1].unicode() - '0');
        // "%0" and "%00" are not counted.
        if (n > 0)
            out.set(size_t(n));
    }
    return out;
}

} // namespace

bool MessageCatalog::samePlaceholders(const QString &source, const QString &translation)
{
    return placeholders(source) == placeholders(translation);
}

void MessageCatalog::install(Language lang, const QHash<QString, QString> &entries)
{
    // Built before the lock is taken, so readers wait only while the finished table is moved in.
    QHash<QString, QString> table;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        if (!it.value().isEmpty() && samePlaceholders(it.key(), it.value()))
            table.insert(it.key(), it.value());
    Tables &t = tables();
    const QWriteLocker locked(&t.lock);
    t.byLanguage[size_t(lang)] = std::move(table);
}

void MessageCatalog::clear()
{
    Tables &t = tables();
    const QWriteLocker locked(&t.lock);
    for (auto &table : t.byLanguage)
        table.clear();
}

QString MessageCatalog::find(Language lang, const QString &key)
{
    Tables &t = tables();
    const QReadLocker locked(&t.lock);
    return t.byLanguage[size_t(lang)].value(key);
}

} // namespace olvec
