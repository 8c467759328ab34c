#pragma once

#include <QByteArray>
#include <QString>

class QPagedPaintDevice;

namespace olvec {

class CauseEffectMatrix;
class PagedHtml;
class Configuration;

// The cause-and-effect matrix of a configuration on pages: its title and
// the panel at the head, on every page's foot line the configuration's
// fingerprint, as the report's.
class MatrixPrinter {
public:
    // `fingerprint`: configurationFingerprint() of `c`.
    MatrixPrinter(const Configuration &c, const CauseEffectMatrix &m, QString fingerprint)
        : m_c(c), m_matrix(m), m_fingerprint(std::move(fingerprint))
    {
    }

    // Paints every page on `device` as it is set up; the number of pages,
    // 0 when the device cannot be painted on.
    int paint(QPagedPaintDevice &device) const;

    // The matrix as a PDF document, A4 landscape; empty on failure.
    QByteArray pdf() const;

private:
    PagedHtml pages() const;

    const Configuration &m_c;
    const CauseEffectMatrix &m_matrix;
    QString m_fingerprint;
};

} // namespace olvec
