#include "SiteBookStep.h"

#include "Dialogs.h"
#include "ToolbarLogic.h"
#include "analysis/ConfigurationComparison.h"
#include "book/BookTexts.h"
#include "bookkeeping/TransferTexts.h"
#include "model/Configuration.h"

#include <QFileInfo>

namespace olvec {

namespace txt = transferTexts;

SiteBookStep::SiteBookStep(Dialogs &dialogs, const Configuration &c, QString bookPath)
    : m_dialogs(dialogs), m_c(c), m_path(std::move(bookPath))
{
}

SiteBookStep::~SiteBookStep() = default;

void SiteBookStep::attach(ToolbarLogic &toolbar, const std::shared_ptr<SiteBookStep> &step)
{
    PanelTransfer &transfer = toolbar.transfer();
    transfer.afterRead = [step](const PanelDrive &, const QByteArray &read) { step->afterRead(read); };
    transfer.afterBackup = [step](const PanelDrive &, const QByteArray &panelFile, const QString &, QString *why) {
        return step->beforeWrite(panelFile, why);
    };
    transfer.afterWrite = [step](const PanelDrive &, const QByteArray &written) { step->afterWrite(written); };
}

void SiteBookStep::close()
{
    m_known = {};
    m_entry.reset();
    m_book.reset();
}

bool SiteBookStep::openBook()
{
    close();
    const QString path = location ? location() : m_path;
    // The book is made by its window or the command line, never by a transfer.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    const Language lang = m_c.language();
    m_book = std::make_unique<SiteBook>(path, lang, lockWaitMs);
    const bool usable = m_book->open() && !m_book->readOnly();
    if (!usable) {
        const QString why = m_book->isOpen() ? bookTexts::readOnly(lang).arg(path) : m_book->error();
        m_dialogs.warning(txt::withoutBook(lang).arg(why), txt::caption(lang));
        close();
    }
    return usable;
}

std::optional<qint64> SiteBookStep::pickSite(int model)
{
    const Language lang = m_c.language();
    for (;;) {
        const std::vector<Site> sites = m_book->sites();
        QStringList names;
        for (const Site &s : sites)
            names << s.name;
        names << txt::newSite(lang);
        const int chosen = m_dialogs.choice(txt::whichSite(lang), names, txt::caption(lang));
        if (chosen < 0 || chosen >= int(names.size()))
            return std::nullopt;
        if (chosen < int(sites.size()))
            return sites[size_t(chosen)].id;
        const auto name = m_dialogs.textInput(txt::newSiteName(lang), SiteBook::maxName, txt::caption(lang));
        if (!name)
            continue;
        Site site;
        site.name = name->trimmed();
        site.model = model;
        if (const auto id = m_book->addSite(site))
            return id;
        // A name taken or empty: the person picks again.
        m_dialogs.error(m_book->error(), txt::caption(lang));
    }
}

std::optional<TransferEntry> SiteBookStep::ask(const QByteArray &panelFile)
{
    const Language lang = m_c.language();
    m_known = recognisePanel(*m_book, panelFile, lang);
    const PanelRecognition &known = m_known;
    std::optional<qint64> site;
    if (known.found && m_dialogs.question(txt::recognised(lang).arg(known.description), txt::caption(lang)))
        site = known.found->site.id;
    if (!site) {
        const int model = modelSizeOfDocument(panelFile);
        site = pickSite(model ? model : m_c.modelSize());
    }
    if (!site)
        return std::nullopt;
    const auto reason = m_dialogs.textInput(txt::reason(lang), SiteBook::maxReason, txt::caption(lang));
    if (!reason)
        return std::nullopt;
    return TransferEntry{*site, engineer ? engineer() : QString(), *reason};
}

void SiteBookStep::afterRead(const QByteArray &read)
{
    if (!openBook())
        return;
    if (const auto entry = ask(read)) {
        const QString why = recordTransfer(*m_book, *entry, VersionKind::Read, read, &m_known);
        if (!why.isEmpty())
            m_dialogs.error(why, txt::caption(m_c.language()));
        else if (recorded)
            recorded();
    }
    close();
}

bool SiteBookStep::beforeWrite(const QByteArray &panelFile, QString *stopped)
{
    if (!openBook())
        return true;
    m_entry = ask(panelFile);
    if (!m_entry) {
        close();
        return true;
    }
    const QString why = recordTransfer(*m_book, *m_entry, VersionKind::BeforeWrite, panelFile, &m_known);
    if (why.isEmpty()) {
        if (recorded)
            recorded();
        return true;
    }
    *stopped = txt::notRecordedNotWritten(m_c.language()).arg(why);
    close();
    return false;
}

void SiteBookStep::afterWrite(const QByteArray &written)
{
    if (!m_book || !m_entry)
        return;
    const QString why = recordTransfer(*m_book, *m_entry, VersionKind::Written, written);
    if (!why.isEmpty())
        m_dialogs.error(txt::writtenNotRecorded(m_c.language()).arg(why), txt::caption(m_c.language()));
    else if (recorded)
        recorded();
    close();
}

} // namespace olvec
