/*
 * Lets widgets work on a typed record table through the untyped RecordSource interface: fieldIndex
 * resolves a field name to a number, and values are then read and written by raw record index and
 * field number. Field names, kinds, getters and setters come from fieldsOf<R>(). The adapter keeps
 * no state beyond the reference, so cursor, view and listeners are the table's.
 */
#pragma once

#include "RecordSource.h"

#include "model/Records.h"
#include "model/Table.h"

namespace olvec {

// RecordSource over a Table<R>; the table must outlive it.
template <class R>
class TableSource : public RecordSource {
public:
    explicit TableSource(Table<R> &t) : m_t(t) {}

    int size() const override { return m_t.size(); }
    std::vector<int> viewIndexes() const override { return m_t.viewIndexes(); }
    bool inView(int raw) const override { return raw >= 0 && raw < m_t.size() && m_t.inView(raw); }
    int currentIndex() const override { return m_t.currentIndex(); }
    void moveTo(int raw) override
    {
        if (raw < 0 || raw >= m_t.size())
            return;
        const R *target = &m_t.at(raw);
        // Compared by address, since two records may hold equal fields and only one is meant.
        m_t.locate([target](const R &r) { return &r == target; });
    }

    int fieldIndex(const QString &name) const override
    {
        const auto &fs = fieldsOf<R>();
        for (size_t i = 0; i < fs.size(); ++i)
            if (name == QLatin1String(fs[i].name))
                return int(i);
        // Callers must stop at -1: value(), setValue() and isBoolField() index the field list
        // unchecked.
        return -1;
    }
    bool isBoolField(int field) const override { return fieldsOf<R>()[size_t(field)].kind == FieldKind::Bool; }
    QVariant value(int raw, int field) const override { return fieldsOf<R>()[size_t(field)].get(m_t.at(raw)); }
    void setValue(int raw, int field, const QVariant &v) override
    {
        const auto set = fieldsOf<R>()[size_t(field)].set;
        m_t.editAt(raw, [&](R &r) { set(r, v); });
    }

    void setFilter(std::function<bool(int raw)> p) override
    {
        if (!p) {
            m_t.setFiltered(false);
            return;
        }
        // The table hands us records; map them back to their raw index.
        const Table<R> *t = &m_t;
        // The subtraction needs r to be the stored record itself, not a copy; the third record
        // then gives 2.
        m_t.filterBy([t, p](const R &r) { return p(int(&r - &t->at(0))); });
    }
    bool controlsDisabled() const override { return m_t.controlsDisabled(); }

    int onChanged(std::function<void(int)> l) override { return m_t.onChanged(std::move(l)); }
    int onAfterScroll(std::function<void()> l) override { return m_t.onAfterScroll(std::move(l)); }
    void disconnect(int id) override { m_t.disconnect(id); }

private:
    Table<R> &m_t;
};

} // namespace olvec
