#pragma once

#include <QByteArray>

class QPagedPaintDevice;

namespace olvec {

class CauseEffectMatrix;
class Configuration;

// The cause-and-effect matrix of a configuration on pages: its title and
// the panel at the head, on every page's foot line the configuration's
// fingerprint, as the report's.
class MatrixPrinter {
public:
    MatrixPrinter(Configuration &c, const CauseEffectMatrix &m) : m_c(c), m_matrix(m) {}

    // Paints every page on `device` as it is set up; the number of pages,
    // 0 when the device cannot be painted on.
    int paint(QPagedPaintDevice &device) const;

    // The matrix as a PDF document, A4 landscape; empty on failure.
    QByteArray pdf() const;

private:
    Configuration &m_c;
    const CauseEffectMatrix &m_matrix;
};

} // namespace olvec
