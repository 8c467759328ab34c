/*
 * Offers three devices as pictures and announces the choice with the modelChosen signal. One row
 * of the panels table describes one column: its label, its picture, its menu and the number the
 * signal carries. The pictures are plain labels, so eventFilter() supplies their mouse and
 * keyboard handling and opens the menu; the signal is sent only when the menu's entry is
 * triggered. m_pictures and m_menus use the table's index, which is how an event on a picture
 * finds its menu.
 */
#include "SelectionWindow.h"

#include "EmbeddedPicture.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace olvec {

namespace {
// The picture is held by reference, so the table copies no image data and the object referred to
// must outlive it.
struct Panel {
    const char *label;
    const EmbeddedPicture &picture;
    const char *pictureName;
    const char *menuName;
    const char *itemName;
    const char *variant;
    int fw;
};
// The number of rows is also written as 3 in the loops and in the arrow key arithmetic of this
// file; they have to change together.
const Panel panels[] = {
    {"Olvec VORNE 4", pictures::vorne4, "Image1", "PopupMenu1", "irVorne41", "VORNE4_1", 4},
    {"Olvec VORNE 8", pictures::vorne8, "Image2", "PopupMenu2", "MenuItem1", "VORNE8_1", 8},
    {"Olvec VORNE 16", pictures::vorne16, "Image3", "PopupMenu3", "MenuItem2", "VORNE16_1", 16},
};
} // namespace

SelectionWindow::SelectionWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormSelectVORNE"));
    setWindowTitle(captionFor(m_language));
    setFixedSize(430, 172);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);

    QFont bold = font();
    bold.setBold(true);

    for (int i = 0; i < 3; ++i) {
        const Panel &p = panels[i];
        auto *column = new QVBoxLayout;
        column->setSpacing(4);

        auto *label = new QLabel(QString::fromLatin1(p.label), this);
        label->setFont(bold);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        column->addWidget(label);

        auto *picture = new QLabel(this);
        picture->setObjectName(QString::fromLatin1(p.pictureName));
        picture->setPixmap(QPixmap::fromImage(p.picture.image()));
        picture->setAlignment(Qt::AlignCenter);
        picture->setCursor(Qt::PointingHandCursor);
        // The keyboard reaches the pictures too, and a frame shows which has it.
        picture->setFocusPolicy(Qt::StrongFocus);
        picture->setAccessibleName(QString::fromLatin1(p.label));
        // The unfocused picture has a transparent border of the same width, so nothing shifts when
        // the focus arrives.
        picture->setStyleSheet(QStringLiteral("QLabel { border: 2px solid transparent; }"
                                              "QLabel:focus { border: 2px solid palette(highlight); }"));
        picture->installEventFilter(this);
        column->addWidget(picture, 1);

        auto *menu = new QMenu(this);
        menu->setObjectName(QString::fromLatin1(p.menuName));
        QAction *item = menu->addAction(QString::fromLatin1(p.variant));
        item->setObjectName(QString::fromLatin1(p.itemName));
        // Captured by value, so the connection holds its own number and does not refer to the
        // loop's variables.
        const int fw = p.fw;
        connect(item, &QAction::triggered, this, [this, fw] { emit modelChosen(fw); });

        m_pictures[i] = picture;
        m_menus[i] = menu;
        row->addLayout(column, 1);
    }
    m_pictures[0]->setFocus();

    // Without a screen the position is left to the window system. The centring uses the size
    // without the title bar.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

QString SelectionWindow::captionFor(Language lang)
{
    static constexpr Tr caption{"Вибір приладу", "Выбор прибора", "Device selection"};
    return caption(lang);
}

void SelectionWindow::showEvent(QShowEvent *event)
{
    // Set again at each showing, so a language changed after construction reaches the title.
    setWindowTitle(captionFor(m_language));
    QWidget::showEvent(event);
}

void SelectionWindow::openMenu(int index, const QPoint &at)
{
    m_menus[index]->popup(at);
    // Enter then chooses the variant.
    if (!m_menus[index]->actions().isEmpty())
        m_menus[index]->setActiveAction(m_menus[index]->actions().first());
}

bool SelectionWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only events of the three pictures are consumed; other keys and other objects go on to the
    // base class at the end.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        for (int i = 0; i < 3; ++i) {
            if (watched != m_pictures[i])
                continue;
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space:
            case Qt::Key_Menu:
                openMenu(i, m_pictures[i]->mapToGlobal(m_pictures[i]->rect().center()));
                return true;
            case Qt::Key_Left:
            case Qt::Key_Right:
                // Moves round in a circle: from picture 2, Right gives (2 + 1) % 3 = 0; from
                // picture 0, Left gives (0 + 2) % 3 = 2. Adding 2 is one step back without a
                // negative operand.
                m_pictures[(i + (key->key() == Qt::Key_Right ? 1 : 2)) % 3]->setFocus(Qt::TabFocusReason);
                return true;
            default:
                break;
            }
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 3; ++i) {
            if (watched == m_pictures[i]) {
                // Any button opens the picture's menu where the pointer is.
                const auto *mouse = static_cast<QMouseEvent *>(event);
                // The event's position is relative to the picture, while popup() expects screen
                // coordinates. Unlike openMenu(), no entry is preselected here.
                m_menus[i]->popup(m_pictures[i]->mapToGlobal(mouse->position().toPoint()));
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace olvec
