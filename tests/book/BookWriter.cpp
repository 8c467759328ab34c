// One technician's program recording versions of a site, for the tests and
// the benchmark of several programs on one book:
//   book_writer LOCATION SITE COUNT TAG
// records COUNT versions "TAG-1" ... of SITE (added when missing); exits 0
// once all landed, else 1 with the book's message.
#include "book/SiteBook.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace olvec;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 5) {
        err << "usage: book_writer LOCATION SITE COUNT TAG\n";
        return 2;
    }
    SiteBook book(args[1], Language::EN);
    if (!book.open()) {
        err << book.error() << '\n';
        return 1;
    }
    Site s;
    s.name = args[2];
    // Another program may add it at the same moment: its name is unique.
    auto id = book.addSite(s);
    if (!id)
        if (const auto there = book.siteNamed(s.name))
            id = there->id;
    if (!id) {
        err << book.error() << '\n';
        return 1;
    }
    const int count = args[3].toInt();
    for (int i = 1; i <= count; ++i) {
        NewVersion v;
        v.kind = VersionKind::Read;
        v.document = (args[4] + u'-' + QString::number(i)).toUtf8();
        v.engineer = args[4];
        if (!book.record(*id, v)) {
            err << book.error() << '\n';
            return 1;
        }
    }
    return 0;
}
