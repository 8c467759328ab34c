#pragma once

#include <QByteArray>
#include <QString>

namespace olvec {

class Configuration;

// A short, stable name of what the panel would hold: the document as this
// program writes it after reading it into a new editor's configuration, so
// layout, order and values the document leaves to the editor never count.
// Sixteen hex digits in groups of four ("3f2a-91c0-7be4-d215"): the same
// text in the program, the command line and the report. Empty with `error`
// set when the document is no configuration this program reads. `model`,
// when given, gets the model the document names (0 when it names none).
QString configurationFingerprint(const QByteArray &document, QString *error = nullptr, int *model = nullptr);
// The same of what the editor would write.
QString configurationFingerprint(Configuration &c, QString *error = nullptr);

} // namespace olvec
