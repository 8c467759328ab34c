#pragma once

#include "model/Language.h"

#include <QWidget>

#include <array>

class QLabel;
class QMenu;

namespace olvec {

// The model selection window: the three panels side by side, each with a
// popup menu of its firmware variants. Created once and then only shown and
// hidden; closing it hides it.
class SelectionWindow : public QWidget {
    Q_OBJECT
public:
    explicit SelectionWindow(QWidget *parent = nullptr);

    // The caption follows this language the next time the window is shown.
    void setLanguage(Language lang) { m_language = lang; }
    Language language() const { return m_language; }

    static QString captionFor(Language lang);

    // The pictures (Image1..Image3) and their popup menus, left to right.
    QLabel *picture(int index) const { return m_pictures.at(index); }
    QMenu *popupMenu(int index) const { return m_menus.at(index); }

signals:
    // A firmware variant was chosen: 4, 8 or 16.
    void modelChosen(int fw);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openMenu(int index, const QPoint &at);

    Language m_language = Language::UA;
    std::array<QLabel *, 3> m_pictures{};
    std::array<QMenu *, 3> m_menus{};
};

} // namespace olvec
