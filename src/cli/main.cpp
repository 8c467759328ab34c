#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << "olvec-vorne-cli " << OLVEC_VERSION << "\n";
    return 0;
}
