#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace olvec {

// What a grid needs from a table, whatever its record kind: the records in
// the view, field values by name, the cursor, the filter and the
// notifications. TableSource<R> provides it for a Table<R>.
class RecordSource {
public:
    virtual ~RecordSource() = default;

    virtual int size() const = 0;
    virtual std::vector<int> viewIndexes() const = 0;
    virtual bool inView(int raw) const = 0;
    virtual int currentIndex() const = 0;
    // Makes the record with this raw index the table's current one.
    virtual void moveTo(int raw) = 0;

    // Index of the field called `name`, or -1.
    virtual int fieldIndex(const QString &name) const = 0;
    virtual bool isBoolField(int field) const = 0;
    virtual QVariant value(int raw, int field) const = 0;
    virtual void setValue(int raw, int field, const QVariant &v) = 0;

    // Replaces the table's filter by `p` (on) or switches it off (empty p).
    virtual void setFilter(std::function<bool(int raw)> p) = 0;
    virtual bool controlsDisabled() const = 0;

    virtual int onChanged(std::function<void(int raw)> l) = 0;
    virtual int onAfterScroll(std::function<void()> l) = 0;
    virtual void disconnect(int id) = 0;
};

} // namespace olvec
