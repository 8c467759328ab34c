#pragma once

#include <QWidget>

#include <memory>

class QPushButton;

namespace olvec {

class Configuration;
class Dialogs;
class RecordGrid;
class UserDetailPanel;
class UserLogic;

// Users: the user slots in use, with the buttons that take a slot into use
// or give one back and the detail panel of the current user. Shows the
// user section's state and forwards every event to it.
class UsersPage : public QWidget {
    Q_OBJECT
public:
    UsersPage(Configuration &c, Dialogs &dialogs, QWidget *parent = nullptr);
    ~UsersPage() override;

    RecordGrid *grid() const { return m_grid; }
    UserDetailPanel *detailPanel() const { return m_panel; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *deleteButton() const { return m_delete; }
    UserLogic &logic() { return *m_logic; }

    // After an import or factory reset.
    void reload();

private:
    void render();

    std::unique_ptr<UserLogic> m_logic;
    RecordGrid *m_grid = nullptr;
    UserDetailPanel *m_panel = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
};

} // namespace olvec
