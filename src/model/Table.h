#pragma once

#include <QtGlobal>

#include <cstddef>
#include <functional>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace olvec {

// An ordered in-memory table with a cursor over a filtered view.
//
// Records keep the order in which they were appended. The cursor (the
// current record) always lies in the view while the view is not empty.
// Moving the cursor runs the after-scroll listeners; every change of the
// contents runs the change listeners, which grids use to repaint. The
// listeners decide themselves whether to react while a configuration is
// loading.
template <class R>
class Table {
public:
    using Record = R;
    using Predicate = std::function<bool(const R &)>;
    using Bookmark = quint64; // 0: no record

    // Argument of a change listener: the raw index of the changed record,
    // or -1 when rows were added, removed or the view changed.
    using ChangeListener = std::function<void(int)>;
    using ScrollListener = std::function<void()>;

    // ---- the whole table, regardless of the view ----

    int size() const { return int(m_recs.size()); }
    const R &at(int i) const { return m_recs[size_t(i)]; }
    typename std::vector<R>::const_iterator begin() const { return m_recs.begin(); }
    typename std::vector<R>::const_iterator end() const { return m_recs.end(); }

    // Changes a record in place without moving the cursor.
    template <class F>
    void editAt(int i, F &&f)
    {
        f(m_recs[size_t(i)]);
        changed(i);
    }

    // Changes every record (in table order) without moving the cursor.
    template <class F>
    void editAll(F &&f)
    {
        for (auto &r : m_recs)
            f(r);
        changed(-1);
    }

    // Raw index of the first record (in table order, whole table) for which
    // `p` holds, or -1.
    int indexWhere(const Predicate &p) const
    {
        for (int i = 0; i < size(); ++i)
            if (p(m_recs[size_t(i)]))
                return i;
        return -1;
    }

    // Raw index of the first record with this ID, or -1.
    int indexOfId(int id) const
    {
        return indexWhere([id](const R &r) { return r.ID == id; });
    }

    // All records, in table order.
    const std::vector<R> &records() const { return m_recs; }

    // Puts `recs` in place of every record, as a whole: the cursor keeps its
    // position where the view still has it, otherwise it goes to the first
    // record of the view. Records keep their bookmarks when the count stays.
    void replaceRecords(std::vector<R> recs)
    {
        const bool sameCount = recs.size() == m_recs.size();
        m_recs = std::move(recs);
        if (!sameCount) {
            m_keys.clear();
            m_keys.reserve(m_recs.size());
            for (size_t i = 0; i < m_recs.size(); ++i)
                m_keys.push_back(++m_nextKey);
        }
        if (m_cur >= size() || (m_cur >= 0 && !inView(m_cur)) || m_cur < 0)
            m_cur = firstInView(0);
        m_eof = m_cur < 0;
        changed(-1);
        scrolled();
    }

    // ---- the view ----

    // Sets the filter expression; it takes effect while the filter is on.
    void setFilter(Predicate p)
    {
        m_filter = std::move(p);
        if (m_filtered)
            viewChanged();
    }
    void setFiltered(bool on)
    {
        if (on == m_filtered)
            return;
        m_filtered = on;
        viewChanged();
    }
    // Sets the expression and switches the filter on.
    void filterBy(Predicate p)
    {
        m_filter = std::move(p);
        m_filtered = true;
        viewChanged();
    }
    bool isFiltered() const { return m_filtered; }

    bool inView(int i) const
    {
        return !m_filtered || !m_filter || m_filter(m_recs[size_t(i)]);
    }

    int recordCount() const
    {
        if (!m_filtered || !m_filter)
            return size();
        int n = 0;
        for (int i = 0; i < size(); ++i)
            n += inView(i) ? 1 : 0;
        return n;
    }

    // Raw indexes of the records in the view, in table order.
    std::vector<int> viewIndexes() const
    {
        std::vector<int> v;
        for (int i = 0; i < size(); ++i)
            if (inView(i))
                v.push_back(i);
        return v;
    }

    // Position (1 = first) of record `raw` in the view; 0 when it is not shown.
    int viewPosition(int raw) const
    {
        int p = 0;
        for (int i = 0; i < size(); ++i) {
            if (!inView(i))
                continue;
            ++p;
            if (i == raw)
                return p;
        }
        return 0;
    }

    // ---- the cursor ----

    bool hasCurrent() const { return m_cur >= 0; }
    int currentIndex() const { return m_cur; }
    const R &current() const { return m_recs[size_t(m_cur)]; }

    // Changes the current record and stores it.
    template <class F>
    void edit(F &&f)
    {
        if (m_cur < 0)
            return;
        f(m_recs[size_t(m_cur)]);
        changed(m_cur);
    }

    // Adds a record at the end and makes it current (when the view holds it).
    void append(R r)
    {
        m_recs.push_back(std::move(r));
        m_keys.push_back(++m_nextKey);
        const int i = size() - 1;
        if (inView(i))
            m_cur = i;
        else if (m_cur < 0 || !inView(m_cur))
            m_cur = firstInView(0);
        m_eof = false;
        changed(-1);
        scrolled();
    }

    // Adds records at the end, as append() does one by one, but the
    // listeners hear of it once: a long log or a rebuilt block costs one
    // notification, and an empty table takes the records without a copy.
    void appendAll(std::vector<R> recs)
    {
        if (recs.empty())
            return;
        const int from = size();
        if (m_recs.empty())
            m_recs = std::move(recs);
        else
            m_recs.insert(m_recs.end(), std::make_move_iterator(recs.begin()), std::make_move_iterator(recs.end()));
        m_keys.reserve(m_recs.size());
        for (int i = from; i < size(); ++i)
            m_keys.push_back(++m_nextKey);
        // Where the single appends leave the cursor: on the last added record
        // in the view, else where it was if that is in the view, else first.
        int last = -1;
        for (int i = size() - 1; i >= from && last < 0; --i)
            if (inView(i))
                last = i;
        if (last >= 0)
            m_cur = last;
        else if (m_cur < 0 || !inView(m_cur))
            m_cur = firstInView(0);
        m_eof = false;
        changed(-1);
        scrolled();
    }

    bool first()
    {
        m_cur = firstInView(0);
        m_eof = m_cur < 0;
        scrolled();
        return m_cur >= 0;
    }

    // Moves to the next record of the view; at the last one sets eof and
    // stays where it is.
    bool next()
    {
        const int n = m_cur < 0 ? -1 : firstInView(m_cur + 1);
        if (n < 0) {
            m_eof = true;
            return false;
        }
        m_cur = n;
        scrolled();
        return true;
    }

    bool eof() const { return m_eof || m_cur < 0; }

    // Moves to the first record of the view with this ID.
    bool locateId(int id)
    {
        return locate([id](const R &r) { return r.ID == id; });
    }

    // Moves to the first record of the view for which `p` holds.
    bool locate(const Predicate &p)
    {
        for (int i = 0; i < size(); ++i) {
            if (inView(i) && p(m_recs[size_t(i)])) {
                m_cur = i;
                m_eof = false;
                scrolled();
                return true;
            }
        }
        return false;
    }

    // 1-based position of the current record in the view; 0 without one.
    int recNo() const
    {
        if (m_cur < 0)
            return 0;
        int n = 0;
        for (int i = 0; i <= m_cur; ++i)
            n += inView(i) ? 1 : 0;
        return n;
    }

    // Moves to the n-th record of the view; a number outside 1 to the
    // record count does nothing.
    void setRecNo(int n)
    {
        if (n < 1)
            return;
        int k = 0;
        for (int i = 0; i < size(); ++i) {
            if (inView(i) && ++k == n) {
                m_cur = i;
                m_eof = false;
                scrolled();
                return;
            }
        }
    }

    // Removes the current record; the next record of the view (or the one
    // before, at the end) becomes current.
    void remove()
    {
        if (m_cur < 0)
            return;
        const int removed = m_cur;
        m_recs.erase(m_recs.begin() + removed);
        m_keys.erase(m_keys.begin() + removed);
        int n = firstInView(removed);
        if (n < 0)
            n = lastInView(removed - 1);
        m_cur = n;
        changed(-1);
        scrolled();
    }

    // Removes every record for which `p` holds; the cursor goes to the
    // first record of the view.
    template <class P>
    void removeWhere(P &&p)
    {
        // One pass: the records kept move up once each.
        size_t kept = 0;
        for (size_t i = 0; i < m_recs.size(); ++i) {
            if (p(m_recs[i]))
                continue;
            if (kept != i) {
                m_recs[kept] = std::move(m_recs[i]);
                m_keys[kept] = m_keys[i];
            }
            ++kept;
        }
        m_recs.erase(m_recs.begin() + std::ptrdiff_t(kept), m_recs.end());
        m_keys.resize(kept);
        m_cur = firstInView(0);
        m_eof = m_cur < 0;
        changed(-1);
        scrolled();
    }

    void clear()
    {
        m_recs.clear();
        m_keys.clear();
        m_cur = -1;
        m_eof = true;
        changed(-1);
        scrolled();
    }

    Bookmark bookmark() const { return m_cur < 0 ? 0 : m_keys[size_t(m_cur)]; }
    bool gotoBookmark(Bookmark b)
    {
        for (int i = 0; i < size(); ++i) {
            if (m_keys[size_t(i)] == b && inView(i)) {
                m_cur = i;
                m_eof = false;
                scrolled();
                return true;
            }
        }
        return false;
    }

    // Exchanges the contents of two records (the cursor stays at its index).
    void swapRecords(int a, int b)
    {
        std::swap(m_recs[size_t(a)], m_recs[size_t(b)]);
        changed(-1);
    }

    // ---- display suspension: change listeners wait, scroll listeners run ----

    void disableControls() { ++m_suspended; }
    void enableControls()
    {
        if (m_suspended > 0 && --m_suspended == 0 && m_pending) {
            m_pending = false;
            notifyChange(-1);
        }
    }
    bool controlsDisabled() const { return m_suspended > 0; }

    // ---- listeners ----

    int onAfterScroll(ScrollListener l)
    {
        m_scroll.emplace(++m_nextListener, std::move(l));
        return m_nextListener;
    }
    int onChanged(ChangeListener l)
    {
        m_change.emplace(++m_nextListener, std::move(l));
        return m_nextListener;
    }
    void disconnect(int id)
    {
        m_scroll.erase(id);
        m_change.erase(id);
    }

private:
    int firstInView(int from) const
    {
        for (int i = std::max(from, 0); i < size(); ++i)
            if (inView(i))
                return i;
        return -1;
    }
    int lastInView(int from) const
    {
        for (int i = std::min(from, size() - 1); i >= 0; --i)
            if (inView(i))
                return i;
        return -1;
    }
    // A new view: the cursor goes to its first record.
    void viewChanged()
    {
        changed(-1);
        first();
    }
    void changed(int i)
    {
        if (m_suspended > 0) {
            m_pending = true;
            return;
        }
        notifyChange(i);
    }
    // The listeners are walked on a copy: a listener may connect or
    // disconnect listeners (a grid built or closed by what it hears), which
    // would otherwise invalidate the walk.
    void notifyChange(int i)
    {
        for (auto &[id, l] : std::map<int, ChangeListener>(m_change))
            l(i);
    }
    void scrolled()
    {
        // On a copy, as above.
        for (auto &[id, l] : std::map<int, ScrollListener>(m_scroll))
            l();
    }

    std::vector<R> m_recs;
    std::vector<quint64> m_keys;
    quint64 m_nextKey = 0;
    Predicate m_filter;
    bool m_filtered = false;
    int m_cur = -1;
    bool m_eof = true;
    int m_suspended = 0;
    bool m_pending = false;
    int m_nextListener = 0;
    std::map<int, ScrollListener> m_scroll;
    std::map<int, ChangeListener> m_change;
};

} // namespace olvec
