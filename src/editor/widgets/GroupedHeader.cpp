/*
 * Paints a horizontal header in two rows as soon as one column has a group title. Qt paints
 * section by section, so each section draws its own slice of the group band above its own title.
 * groupSpan() supplies the extent of that band, and sectionSizeFromContents() makes room for the
 * second row. Group titles are read from the model on each call, so nothing here needs refreshing
 * when they change.
 */
#include "GroupedHeader.h"

#include "RecordModel.h"

#include <QPainter>

namespace olvec {

GroupedHeader::GroupedHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
}

QString GroupedHeader::groupTitle(int logical) const
{
    return model() ? model()->headerData(logical, Qt::Horizontal, RecordModel::GroupTitleRole).toString()
                   : QString();
}

bool GroupedHeader::hasGroups() const
{
    if (!model())
        return false;
    for (int i = 0; i < count(); ++i)
        if (!groupTitle(i).isEmpty())
            return true;
    return false;
}

std::pair<int, int> GroupedHeader::groupSpan(int logical) const
{
    const QString g = groupTitle(logical);
    int first = visualIndex(logical);
    int last = first;
    // The run is followed in visual order, so it fits what is on screen after columns have been
    // moved. Neighbours without a group match too, and share one empty band.
    while (first > 0) {
        const int l = logicalIndex(first - 1);
        // A hidden column never ends the run, whatever its group: "A", hidden "B", "A" gives {0,
        // 2}.
        if (!isSectionHidden(l) && groupTitle(l) != g)
            break;
        --first;
    }
    while (last < count() - 1) {
        const int l = logicalIndex(last + 1);
        if (!isSectionHidden(l) && groupTitle(l) != g)
            break;
        ++last;
    }
    return {first, last};
}

QSize GroupedHeader::sectionSizeFromContents(int logical) const
{
    QSize s = QHeaderView::sectionSizeFromContents(logical);
    // Sections without a group double as well, since all sections share the header's height.
    if (hasGroups())
        s.setHeight(s.height() * 2);
    return s;
}

void GroupedHeader::paintSection(QPainter *painter, const QRect &rect, int logical) const
{
    const QString group = groupTitle(logical);
    if (!hasGroups()) {
        QHeaderView::paintSection(painter, rect, logical);
        return;
    }
    const int half = rect.height() / 2;
    const QRect top(rect.left(), rect.top(), rect.width(), half);
    // The lower row takes the odd pixel: a height of 45 splits into 22 and 23.
    const QRect bottom(rect.left(), rect.top() + half, rect.width(), rect.height() - half);

    // Group band: drawn over the whole span but clipped to this section, so
    // the neighbours together show one heading.
    const auto [first, last] = groupSpan(logical);
    const int x0 = sectionViewportPosition(logicalIndex(first));
    const int x1 = sectionViewportPosition(logicalIndex(last)) + sectionSize(logicalIndex(last));
    // The span may reach beyond this section on both sides. With two sections of 100 pixels from
    // 0, both draw 0 to 200, so the centred text falls in the same place in each slice.
    const QRect span(x0, top.top(), x1 - x0, top.height());

    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.state |= QStyle::State_Enabled;
    opt.orientation = Qt::Horizontal;
    opt.textAlignment = Qt::AlignCenter;
    opt.position = QStyleOptionHeader::Middle;

    painter->save();
    painter->setClipRect(top);
    opt.rect = span;
    opt.section = logical;
    opt.text = group;
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    painter->restore();

    painter->save();
    painter->setClipRect(bottom);
    opt.rect = bottom;
    // model() cannot be null here, as hasGroups() is false without one.
    opt.text = model()->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    painter->restore();
}

} // namespace olvec
