#include "AppSettings.h"

#include "support/WatchedPipe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace olvec;

Q_DECLARE_METATYPE(olvec::Language)

class AppSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void readsLanguage_data();
    void readsLanguage();
    void unreadableFileMeansUkrainian();
    void writeIsReadBackAndLandsInFileAtOnce_data();
    void writeIsReadBackAndLandsInFileAtOnce();
    void writeCreatesMissingFolder();
    void switchSticksOverDamagedFile_data();
    void switchSticksOverDamagedFile();
    void placesFileBesideExecutableOnlyWhenWritable();
    void pipeIsNeitherOpenedNorReplaced();
    void sizeLimit_data();
    void sizeLimit();
    void bookAddressKeepsNoPassword_data();
    void bookAddressKeepsNoPassword();
    void engineerIsOneBoundedLine_data();
    void engineerIsOneBoundedLine();
};

// The site book's address: what is written is what is read back, an
// address with a password in clear neither written nor taken from a file.
void AppSettingsTest::bookAddressKeepsNoPassword_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("kept");
    QTest::newRow("none: the local book") << QString() << true;
    QTest::newRow("a file") << QStringLiteral("/srv/books/sites.sqlite") << true;
    QTest::newRow("a server") << QStringLiteral("postgresql://petro@books.example:5433/site_book") << true;
    QTest::newRow("a server over TLS")
        << QStringLiteral("postgresql://petro@books.example/site_book?sslrootcert=/etc/ssl/ca.crt") << true;
    QTest::newRow("a password") << QStringLiteral("postgresql://petro:secret@books.example/site_book") << false;
    QTest::newRow("not an address") << QStringLiteral("postgresql://books.example") << false;
    QTest::newRow("longest path") << QString(1000, u'a') << true;
    QTest::newRow("path too long") << QString(1001, u'a') << false;
}

void AppSettingsTest::bookAddressKeepsNoPassword()
{
    QFETCH(QString, address);
    QFETCH(bool, kept);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("OlvecVORNE.ini"));
    {
        AppSettings settings(path);
        QVERIFY(settings.writeBookAddress(QStringLiteral("/before.sqlite")));
        QCOMPARE(settings.writeBookAddress(address), kept);
        QCOMPARE(settings.readBookAddress(), kept ? address : QStringLiteral("/before.sqlite"));
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(!f.readAll().contains("secret"));
    // Put into the file by hand: not taken either.
    {
        QSettings raw(path, QSettings::IniFormat);
        raw.setValue(QStringLiteral("SiteBook/Address"), address);
    }
    AppSettings again(path);
    QCOMPARE(again.readBookAddress(), kept ? address : QString());
}

void AppSettingsTest::readsLanguage_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<Language>("expected");

    QTest::newRow("no file") << QByteArray() << Language::UA;
    QTest::newRow("empty file") << QByteArray("") << Language::UA;
    QTest::newRow("UA") << QByteArray("[Main]\nLanguage=UA\n") << Language::UA;
    QTest::newRow("RU") << QByteArray("[Main]\nLanguage=RU\n") << Language::RU;
    QTest::newRow("EN") << QByteArray("[Main]\r\nLanguage=EN\r\n") << Language::EN;
    QTest::newRow("lower case ru") << QByteArray("[Main]\nLanguage=ru\n") << Language::UA;
    QTest::newRow("mixed case En") << QByteArray("[Main]\nLanguage=En\n") << Language::UA;
    QTest::newRow("unknown word") << QByteArray("[Main]\nLanguage=DE\n") << Language::UA;
    QTest::newRow("empty value") << QByteArray("[Main]\nLanguage=\n") << Language::UA;
    QTest::newRow("blanks around =") << QByteArray("[Main]\nLanguage = RU\n") << Language::RU;
    QTest::newRow("other section") << QByteArray("[Other]\nLanguage=RU\n") << Language::UA;
    QTest::newRow("other key") << QByteArray("[Main]\nLang=EN\n") << Language::UA;
    QTest::newRow("list value") << QByteArray("[Main]\nLanguage=RU,EN\n") << Language::UA;
    QTest::newRow("binary junk") << QByteArray("\x00\xff\xfe[Main\x01\nLanguage\x00=EN", 20) << Language::UA;
}

void AppSettingsTest::readsLanguage()
{
    QFETCH(QByteArray, content);
    QFETCH(Language, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QLatin1String(AppSettings::fileName));
    if (!content.isNull()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    AppSettings settings(path);
    QCOMPARE(settings.readLanguage(), expected);
}

void AppSettingsTest::unreadableFileMeansUkrainian()
{
    // A folder where the file should be cannot be read as a file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(AppSettings::fileName));
    QVERIFY(QDir().mkpath(path));
    QDir(path).mkpath(QStringLiteral("Main"));
    AppSettings settings(path);
    QCOMPARE(settings.readLanguage(), Language::UA);
    // And writing there fails without pretending otherwise.
    QVERIFY(!settings.writeLanguage(Language::EN));
}

void AppSettingsTest::writeIsReadBackAndLandsInFileAtOnce_data()
{
    QTest::addColumn<Language>("lang");
    QTest::addColumn<QString>("word");
    QTest::newRow("UA") << Language::UA << "UA";
    QTest::newRow("RU") << Language::RU << "RU";
    QTest::newRow("EN") << Language::EN << "EN";
}

void AppSettingsTest::writeIsReadBackAndLandsInFileAtOnce()
{
    QFETCH(Language, lang);
    QFETCH(QString, word);

    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(AppSettings::fileName));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Main]\nLanguage=UA\n");
    }
    AppSettings settings(path);
    QCOMPARE(settings.readLanguage(), Language::UA);
    QVERIFY(settings.writeLanguage(lang));

    // The file holds the word while the settings object is still alive.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    QVERIFY2(text.contains(QStringLiteral("[Main]")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Language=") + word), qPrintable(text));

    QCOMPARE(AppSettings(path).readLanguage(), lang);
    QCOMPARE(settings.readLanguage(), lang);
}

void AppSettingsTest::switchSticksOverDamagedFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("otherKey"); // a key of the file that is still there afterwards, or none
    QTest::newRow("lone backslash") << QByteArray("\\") << QString();
    QTest::newRow("line without =") << QByteArray("[Main]\r\nLanguage =\r\nLa") << QString();
    QTest::newRow("other key before a damaged line")
        << QByteArray("[Other]\nkey=kept\n[Main]\nLanguage=RU\nbroken\n") << QStringLiteral("Other/key");
}

// A line the INI reader cannot parse must not make every later switch fail.
void AppSettingsTest::switchSticksOverDamagedFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, otherKey);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QLatin1String(AppSettings::fileName));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();

    AppSettings s(path);
    s.readLanguage();
    QVERIFY(s.writeLanguage(Language::EN));
    QCOMPARE(AppSettings(path).readLanguage(), Language::EN);
    QVERIFY(s.writeLanguage(Language::RU));
    QCOMPARE(AppSettings(path).readLanguage(), Language::RU);
    if (!otherKey.isEmpty())
        QCOMPARE(QSettings(path, QSettings::IniFormat).value(otherKey).toString(), QStringLiteral("kept"));
}

void AppSettingsTest::writeCreatesMissingFolder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config/OlvecVORNE/") + QLatin1String(AppSettings::fileName));
    AppSettings settings(path);
    QCOMPARE(settings.readLanguage(), Language::UA);
    QVERIFY(settings.writeLanguage(Language::RU));
    QVERIFY(QFile::exists(path));
    QCOMPARE(AppSettings(path).readLanguage(), Language::RU);
}

void AppSettingsTest::placesFileBesideExecutableOnlyWhenWritable()
{
    QTemporaryDir exeDir, fallback;
    const QString name = QLatin1String(AppSettings::fileName);
    QCOMPARE(AppSettings::filePathFor(exeDir.path(), fallback.path()), QDir(exeDir.path()).filePath(name));
    QCOMPARE(AppSettings::filePathFor(exeDir.filePath(QStringLiteral("gone")), fallback.path()),
             QDir(fallback.path()).filePath(name));
    QCOMPARE(AppSettings::filePathFor(QString(), fallback.path()), QDir(fallback.path()).filePath(name));
    QVERIFY(AppSettings::defaultFilePath().endsWith(QStringLiteral("/") + name));

    // Installed under a prefix (bin/ beside share/olvec-vorne/language), even
    // with bin/ writable, as for root: the per-user folder. A copy that
    // carries its catalogs beside it stays portable.
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    const QString bin = QDir(prefix.path()).filePath(QStringLiteral("bin"));
    QVERIFY(QDir(bin).mkpath(QStringLiteral(OLVEC_INSTALLED_CATALOGS)));
    QCOMPARE(AppSettings::filePathFor(bin, fallback.path()), QDir(fallback.path()).filePath(name));
    QVERIFY(QDir(bin).mkpath(QStringLiteral("language")));
    QCOMPARE(AppSettings::filePathFor(bin, fallback.path()), QDir(bin).filePath(name));
}

// A pipe under the file's name would block the read for ever: it is not
// opened at all, and a switch of language does not replace it.
void AppSettingsTest::pipeIsNeitherOpenedNorReplaced()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(AppSettings::fileName));
    test::WatchedPipe pipe(path);
    QVERIFY(pipe.ok());
    AppSettings settings(path);
    QCOMPARE(settings.readLanguage(), Language::UA);
    QVERIFY(!settings.writeLanguage(Language::EN));
    QCOMPARE(settings.readLanguage(), Language::UA);
    QVERIFY(!pipe.opened());
    QVERIFY(pipe.stillAPipe());
}

// A file above the limit is neither read nor written.
void AppSettingsTest::sizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<Language>("expected");
    QTest::newRow("at the limit") << AppSettings::maxFileSize << Language::EN;
    QTest::newRow("one byte over") << AppSettings::maxFileSize + 1 << Language::UA;
    QTest::newRow("far over") << qint64(64) * 1024 * 1024 << Language::UA;
}

void AppSettingsTest::sizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(Language, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(AppSettings::fileName));
    QByteArray content = "[Main]\nLanguage=EN\n;";
    content += QByteArray(size - content.size() - 1, 'x') + '\n';
    QCOMPARE(qint64(content.size()), size);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(content), size);
    }
    AppSettings settings(path);
    QCOMPARE(settings.readLanguage(), expected);
    const bool read = expected == Language::EN;
    QCOMPARE(settings.writeLanguage(Language::RU), read);
    QCOMPARE(AppSettings(path).readLanguage(), read ? Language::RU : Language::UA);
    if (!read) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == content);
    }
}

QTEST_GUILESS_MAIN(AppSettingsTest)
#include "AppSettingsTest.moc"

void AppSettingsTest::engineerIsOneBoundedLine_data()
{
    QTest::addColumn<QByteArray>("content"); // null: written through writeEngineer(typed)
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    const QString longest(AppSettings::maxEngineer, u'Є');
    QTest::newRow("no file") << QByteArray() << QString() << QString();
    QTest::newRow("a name") << QByteArray("[Main]\nEngineer=Ivan Petrenko\nLanguage=EN\n") << QString()
                            << QStringLiteral("Ivan Petrenko");
    QTest::newRow("beside the language") << QByteArray() << QStringLiteral("Олена Коваль")
                                         << QStringLiteral("Олена Коваль");
    QTest::newRow("the longest") << QByteArray() << longest << longest;
    QTest::newRow("one too long") << QByteArray() << longest + u'Ж' << longest;
    QTest::newRow("one too long in the file")
        << ("[Main]\nEngineer=" + QString(AppSettings::maxEngineer + 1, u'x').toUtf8() + "\n") << QString()
        << QString(AppSettings::maxEngineer, u'x');
    QTest::newRow("line breaks and tabs") << QByteArray() << QStringLiteral(" Ivan\nPetrenko\t") << "Ivan Petrenko";
    QTest::newRow("escaped controls in the file") << QByteArray("[Main]\nEngineer=\"a\\x1b[31mb\\nc\"\n")
                                                  << QString() << QStringLiteral("a [31mb c");
    QTest::newRow("blank") << QByteArray("[Main]\nEngineer=   \n") << QString() << QString();
    QTest::newRow("a list") << QByteArray("[Main]\nEngineer=a, b\n") << QString() << QString();
}

// What the book records as the engineer: one line of plain text within its
// limit, whatever the file or the person gave.
void AppSettingsTest::engineerIsOneBoundedLine()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(AppSettings::fileName));
    if (!content.isNull()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    } else if (!typed.isNull()) {
        AppSettings s(path);
        QVERIFY(s.writeLanguage(Language::RU));
        QVERIFY(s.writeEngineer(typed));
    }
    QCOMPARE(AppSettings(path).readEngineer(), expected);
    if (content.isNull() && !typed.isNull())
        QCOMPARE(AppSettings(path).readLanguage(), Language::RU);
}
