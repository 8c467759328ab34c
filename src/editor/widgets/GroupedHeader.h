#pragma once

#include <QHeaderView>

namespace olvec {

// Column header with two title rows: a group row spanning the neighbouring
// columns of one group (model's RecordModel::GroupTitleRole) above the
// column titles. Without any group title it is an ordinary header.
class GroupedHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GroupedHeader(QWidget *parent = nullptr);

    bool hasGroups() const;
    QString groupTitle(int logical) const;
    // First and last visual index of the run of columns sharing the group
    // of `logical`.
    std::pair<int, int> groupSpan(int logical) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logical) const override;
    QSize sectionSizeFromContents(int logical) const override;
};

} // namespace olvec
