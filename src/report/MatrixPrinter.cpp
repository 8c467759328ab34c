/*
 * Turns the matrix into HTML and hands it to PagedHtml with a function for the foot line. The
 * pages are built anew for each call, so no layout is kept between printings.
 */
#include "MatrixPrinter.h"

#include "PagedHtml.h"
#include "analysis/CauseEffectFormats.h"
#include "analysis/CauseEffectTexts.h"
#include "analysis/ReportTexts.h"
#include "model/Configuration.h"

namespace olvec {

PagedHtml MatrixPrinter::pages() const
{
    const Language lang = m_c.language();
    const QString heading = QStringLiteral("%1 — %2").arg(causeEffectTexts::title(lang), m_c.panelIdentifier());
    // Every page names the configuration it shows, as the report's do.
    const QString foot = heading + QStringLiteral(" \u00b7 ") + reportTexts::fingerprintFoot(lang).arg(m_fingerprint) +
                         QStringLiteral(" \u00b7 ");
    // foot and lang are captured by value because the function is called after pages() has
    // returned. The numbers are filled in before foot is joined on, so a "%1" in the panel's
    // identifier stays as it is.
    return PagedHtml(causeEffect::toHtml(m_matrix, heading), [foot, lang](int page, int count) {
        return foot + reportTexts::page(lang).arg(page).arg(count);
    });
}

int MatrixPrinter::paint(QPagedPaintDevice &device) const
{
    return pages().paint(device);
}

QByteArray MatrixPrinter::pdf() const
{
    return pages().pdf(QPageLayout::Landscape,
                       causeEffectTexts::title(m_c.language()) + QStringLiteral(" \u2014 ") + m_c.panelIdentifier());
}

} // namespace olvec
