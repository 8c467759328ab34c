#pragma once

#include "model/Language.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace olvec {

class Configuration;
class ParsedDocument;
struct DocumentIdentity;

// One difference between two configurations, in the editor's words.
struct ConfigurationChange {
    enum class Kind { Changed, Added, Removed };
    Kind kind = Kind::Changed;
    QString section; // the editor's section title
    QString record;  // the record's own label: "ЗОНА 2", a scenario's name
    QString field;   // the control's caption; empty for an added or removed record
    QString before;  // values as the editor shows them; empty for a secret
    QString after;
    bool secret = false; // an access code or a PIN: only "changed" is told
    // Where it is, for what follows from it: the section, and the record's
    // number in it (zone, output, module, user or scenario ID; a channel's
    // place; 0 for the communicator's and the general settings).
    enum class Area { Zones, Outputs, Modules, Users, Scenarios, Communicator, EventCodes, General };
    Area area = Area::Zones;
    int number = 0;
    bool nameOnly = false; // a name the person reads, nothing the panel does
};

struct ConfigurationComparison {
    bool ok = true;
    QString error; // one line: why there is no list
    std::vector<ConfigurationChange> changes;
    int modelSize = 0; // the model the documents were read as, when they could be

    bool same() const { return ok && changes.empty(); }
};

// Compares two configurations of the same model field by field, as they
// stand; both should have come through panelView() so that only what the
// panel holds can differ. Changes are grouped by section, in the editor's
// order.
std::vector<ConfigurationChange> compareConfigurations(const Configuration &before, const Configuration &after,
                                                       Language lang);

// What the panel would hold of `document`: imported over a new editor's
// configuration of the model, written and read again, so that layout,
// order and values the document does not carry are the same for every
// side. Null with `error` set when the document cannot be read.
std::unique_ptr<Configuration> panelView(const QByteArray &document, int modelSize, Language lang,
                                         QString *error = nullptr);
// The same of a document parsed already (`document` its bytes); `written`,
// when given, gets what the view writes when that is known without
// writing it again (the document itself), else stays empty.
std::unique_ptr<Configuration> panelView(const ParsedDocument &parsed, const QByteArray &document, int modelSize,
                                         Language lang, QString *error = nullptr, QByteArray *written = nullptr);
// The same for an editor's configuration.
std::unique_ptr<Configuration> panelView(Configuration &c, QString *error = nullptr);
// The model size a parsed document's identity names, or 0.
int modelSizeOf(const DocumentIdentity &id);

// The model size a configuration's `ppkp` names; 0 for any other document.
int modelSizeOfDocument(const QByteArray &document);

// What the panel would hold of each of two documents to compare, or why
// they cannot be compared (`error`, one line). `modelSize` 0 takes the
// model from the documents' `ppkp`; documents of different models are not
// compared.
struct PanelViews {
    std::unique_ptr<Configuration> before;
    std::unique_ptr<Configuration> after;
    QString error;
    int modelSize = 0; // the model the documents were read as, when they could be
    bool ok() const { return before && after; }
};
PanelViews panelViews(const QByteArray &before, const QByteArray &after, Language lang, int modelSize = 0);

// Compares two documents. `modelSize` 0 takes the model from the
// documents' `ppkp`; documents of different models are not compared.
ConfigurationComparison compareDocuments(const QByteArray &before, const QByteArray &after, Language lang,
                                         int modelSize = 0);
// The panel's document against what the editor would write over it.
ConfigurationComparison compareWithEditor(const QByteArray &panelDocument, Configuration &editor);

// One change in one line, without its section: "ЗОНА 2: Тип зони: … → …".
QString changeLine(const ConfigurationChange &change, Language lang);
// One line per change, under a line per section; "No changes" when there
// are none; the reason when there is no list.
QStringList changeLines(const ConfigurationComparison &cmp, Language lang);
QString changeListText(const ConfigurationComparison &cmp, Language lang);

} // namespace olvec
