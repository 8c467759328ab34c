#pragma once

#include <QWidget>

namespace olvec {

class Configuration;
class RecordGrid;

// Zones: one row per zone of the model.
class ZonesPage : public QWidget {
    Q_OBJECT
public:
    explicit ZonesPage(Configuration &c, QWidget *parent = nullptr);

    RecordGrid *grid() const { return m_grid; }

private:
    RecordGrid *m_grid = nullptr;
};

} // namespace olvec
