// Heap held by an editor's history: a configuration of the 16-zone model
// with 100 steps held, against the same configuration with none. Each step
// changes one record of one table; a step copies that table only.
//   edit-history-bench   (prints the figures; asserts nothing)
#include "document/FactoryTemplate.h"
#include "document/Importer.h"
#include "editor/logic/EditHistory.h"
#include "model/Configuration.h"
#include "support/ContactIdDocuments.h"

#include <malloc.h>

#include <cstdio>
#include <functional>
#include <memory>

using namespace olvec;

namespace {

size_t heapInUse()
{
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// Heap of a configuration with `steps` steps made by `change`, after
// reading `document` when given.
size_t heapWith(int steps, const std::function<void(Configuration &, int)> &change, const QByteArray &document = {})
{
    const size_t before = heapInUse();
    std::unique_ptr<Configuration> c = newConfiguration(16, Language::UA);
    if (!document.isEmpty())
        importDocument(*c, document, ImportCaller::UserFile);
    EditHistory history(*c);
    for (int i = 0; i < steps; ++i) {
        change(*c, i);
        history.checkpoint();
    }
    const size_t after = heapInUse();
    if (history.undoCount() != steps)
        std::printf("expected %d steps, held %d\n", steps, history.undoCount());
    return after - before;
}

void report(const char *what, const std::function<void(Configuration &, int)> &change, const QByteArray &document = {})
{
    const size_t none = heapWith(0, change, document);
    const size_t hundred = heapWith(100, change, document);
    std::printf("%-44s no steps %8.1f KiB, 100 steps %8.1f KiB, history %8.1f KiB\n", what, none / 1024.0,
                hundred / 1024.0, (double(hundred) - double(none)) / 1024.0);
}

} // namespace

int main()
{
    report("one output per step (24 records)", [](Configuration &c, int i) {
        c.mtOuts.editAt(i % 8, [i](Output &o) { o.TIMEOUTS = i + 1; });
    });
    report("one scenario per step (384 records)", [](Configuration &c, int i) {
        c.mtScenario.editAt(i % 32, [i](Scenario &s) { s.NAME = QStringLiteral("S%1").arg(i); });
    });
    report("scenarios and actions per step (largest)", [](Configuration &c, int i) {
        c.mtScenario.editAt(i % 32, [i](Scenario &s) { s.NAME = QStringLiteral("S%1").arg(i); });
        c.mtStage.append(Stage{});
        c.mtZone.editAt(i % 16, [i](Zone &z) { z.NAMEZONE = QStringLiteral("Z%1").arg(i); });
        c.mtOuts.editAt(i % 8, [i](Output &o) { o.TIMEOUTS = i + 1; });
    });
    // The import keeps the panel's 66 events of however many entries.
    report(
        "one code per step, 130,000 entries read",
        [](Configuration &c, int i) { c.mtCIDCodes.editAt(0, [i](CidCode &k) { k.ID = QString::number(1000 + i); }); },
        test::contactIdDocument(130000));
    return 0;
}
