#pragma once

#include "FilteredLineEdit.h"

namespace olvec {

// The station address field: four groups of three digit places between
// dots, an empty place shown as a blank. A typed dot ends the group being
// typed and selects the next one (keys::endAddressGroup); the mask's own
// handling would jump to the next group and leave the places after the
// caret, so "10." over "000" read "100".
class IpAddressEdit : public FilteredLineEdit {
    Q_OBJECT
public:
    explicit IpAddressEdit(QWidget *parent = nullptr);

    static QString mask() { return QStringLiteral("999.999.999.999; "); }
    static QString placed(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

} // namespace olvec
