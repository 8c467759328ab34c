#pragma once

#include <QWidget>

namespace olvec {

class Configuration;
class RecordGrid;

// Users: the user slots in use.
class UsersPage : public QWidget {
    Q_OBJECT
public:
    explicit UsersPage(Configuration &c, QWidget *parent = nullptr);

    RecordGrid *grid() const { return m_grid; }

private:
    RecordGrid *m_grid = nullptr;
};

} // namespace olvec
