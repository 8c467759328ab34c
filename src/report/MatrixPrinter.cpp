#include "MatrixPrinter.h"

#include "PagedHtml.h"
#include "analysis/CauseEffectFormats.h"
#include "analysis/CauseEffectTexts.h"
#include "analysis/ReportTexts.h"
#include "model/Configuration.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>

namespace olvec {

int MatrixPrinter::paint(QPagedPaintDevice &device) const
{
    const Language lang = m_c.language();
    const QString heading = QStringLiteral("%1 — %2").arg(causeEffectTexts::title(lang), m_c.panelIdentifier());
    // Every page names the configuration it shows, as the report's do.
    const QString foot = heading + QStringLiteral(" \u00b7 ") +
                         reportTexts::fingerprintFoot(lang).arg(m_fingerprint) +
                         QStringLiteral(" \u00b7 ");
    const PagedHtml pages(causeEffect::toHtml(m_matrix, heading), [&](int page, int count) {
        return foot + reportTexts::page(lang).arg(page).arg(count);
    });
    return pages.paint(device);
}

QByteArray MatrixPrinter::pdf() const
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        writer.setTitle(causeEffectTexts::title(m_c.language()) + QStringLiteral(" \u2014 ") + m_c.panelIdentifier());
        writer.setCreator(QStringLiteral("Olvec VORNE Configurator"));
        if (paint(writer) == 0)
            return {};
    }
    return bytes;
}

} // namespace olvec
