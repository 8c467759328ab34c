#pragma once

class QWidget;

namespace olvec {

// Names the fields below `root` for screen readers by their labels: a label
// without a buddy becomes the buddy label of the field that follows it in
// its layout (the next cell of its grid row, the next item of its box), so
// that the field's accessible name is the label's text, translated with it.
void nameFieldsByLabels(QWidget *root);

// Names the buttons below `root` that show a picture only (no caption) by
// their hints, so that screen readers say what they do.
void nameButtonsByHints(QWidget *root);

} // namespace olvec
