#include "device/VolumeRoot.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>

using namespace olvec;

Q_DECLARE_METATYPE(olvec::VolumeRoot::Status)

namespace {

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

quint64 deviceOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_dev) : 0;
}

} // namespace

class VolumeRootTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;
    QString m_root;    // the volume
    QString m_outside; // a folder elsewhere that links point into

private slots:
    void init()
    {
        QVERIFY(m_tmp.isValid());
        m_root = m_tmp.filePath("volume");
        m_outside = m_tmp.filePath("home");
        QDir(m_root).removeRecursively();
        QDir(m_outside).removeRecursively();
        QVERIFY(QDir().mkpath(m_root));
        QVERIFY(QDir().mkpath(m_outside + "/.config"));
        QVERIFY(writeAll(m_outside + "/panel.xml", "<document/>"));
    }

    // "file", "dangling" (to a file that does not exist outside), "link" (to
    // a file outside), "folder", "fifo", "device" (a link to one), "none".
    void check_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<VolumeRoot::Status>("status");
        QTest::newRow("regular file") << "file" << VolumeRoot::Status::Ok;
        QTest::newRow("dangling link") << "dangling" << VolumeRoot::Status::NotRegular;
        QTest::newRow("link to a file elsewhere") << "link" << VolumeRoot::Status::NotRegular;
        QTest::newRow("folder") << "folder" << VolumeRoot::Status::NotRegular;
        QTest::newRow("named pipe") << "fifo" << VolumeRoot::Status::NotRegular;
        QTest::newRow("device node") << "device" << VolumeRoot::Status::NotRegular;
        QTest::newRow("nothing") << "none" << VolumeRoot::Status::Missing;
    }
    void check()
    {
        QFETCH(QString, kind);
        QFETCH(VolumeRoot::Status, status);
        const QString path = m_root + "/CONFIG.XML";
        if (kind == "file")
            QVERIFY(writeAll(path, "<document/>"));
        else if (kind == "dangling")
            QVERIFY(QFile::link(m_outside + "/.config/autostart/x.desktop", path));
        else if (kind == "link")
            QVERIFY(QFile::link(m_outside + "/panel.xml", path));
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        else if (kind == "fifo")
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "device")
            QVERIFY(QFile::link("/dev/zero", path));

        const VolumeRoot root(m_root, deviceOf(m_root));
        QVERIFY(root.isOpen());
        QCOMPARE(root.check("CONFIG.XML"), status);
        // Reading never hangs on a pipe nor runs on over a device.
        const VolumeRoot::Read r = root.read("CONFIG.XML", 1024);
        QCOMPARE(r.status, status);
        QCOMPARE(r.bytes, status == VolumeRoot::Status::Ok ? QByteArray("<document/>") : QByteArray());
    }

    void readLimit()
    {
        QVERIFY(writeAll(m_root + "/CONFIG.XML", QByteArray(1025, 'x')));
        const VolumeRoot root(m_root, 0);
        QCOMPARE(root.read("CONFIG.XML", 1024).status, VolumeRoot::Status::TooLarge);
        QCOMPARE(root.read("CONFIG.XML", 1025).bytes.size(), 1025);
    }

    void namesOnlyOfThisFolder()
    {
        QVERIFY(writeAll(m_root + "/CONFIG.XML", "a"));
        const VolumeRoot root(m_root, 0);
        QCOMPARE(root.check("../home/panel.xml"), VolumeRoot::Status::NotRegular);
        QCOMPARE(root.check(".."), VolumeRoot::Status::NotRegular);
        QCOMPARE(root.replace("../home/panel.xml", "b"), EINVAL);
        QCOMPARE(readAll(m_outside + "/panel.xml"), QByteArray("<document/>"));
    }

    void namesLike()
    {
        for (const char *name : {"config.xml", "CONFIG.XML", "Config.Xml", "CONFIG.XML.bak", "other"})
            QVERIFY(writeAll(m_root + u'/' + QString::fromLatin1(name), "a"));
        const VolumeRoot root(m_root, 0);
        QCOMPARE(root.namesLike("CONFIG.XML"), (QStringList{"CONFIG.XML", "Config.Xml", "config.xml"}));
    }

    // The mount point shows another file system than the volume listed, or
    // is gone: nothing is opened there.
    void refusesAnotherDevice()
    {
        const VolumeRoot other(m_root, deviceOf(m_root) + 1);
        QVERIFY(!other.isOpen());
        QCOMPARE(other.error(), EXDEV);
        QCOMPARE(other.check("CONFIG.XML"), VolumeRoot::Status::Failed);
        QCOMPARE(other.replace("CONFIG.XML", "new"), EXDEV);
        QVERIFY(!QFileInfo::exists(m_root + "/CONFIG.XML"));

        const VolumeRoot gone(m_tmp.filePath("gone"), 0);
        QVERIFY(!gone.isOpen());
        QCOMPARE(gone.error(), ENOENT);

        // A link in place of the mount point is not followed.
        QVERIFY(QFile::link(m_outside, m_tmp.filePath("linked")));
        const VolumeRoot linked(m_tmp.filePath("linked"), 0);
        QVERIFY(!linked.isOpen());
    }

    void replace_data()
    {
        QTest::addColumn<QString>("kind"); // what stands under the name before
        QTest::newRow("regular file") << "file";
        QTest::newRow("nothing") << "none";
        QTest::newRow("dangling link") << "dangling";
        QTest::newRow("link to a file elsewhere") << "link";
    }
    // The name itself gets the new document; a link there is replaced, and
    // what it points to is neither created nor changed.
    void replace()
    {
        QFETCH(QString, kind);
        const QString path = m_root + "/CONFIG.XML";
        const QString target = m_outside + "/.config/autostart/x.desktop";
        if (kind == "file")
            QVERIFY(writeAll(path, "old"));
        else if (kind == "dangling")
            QVERIFY(QFile::link(target, path));
        else if (kind == "link")
            QVERIFY(QFile::link(m_outside + "/panel.xml", path));

        const VolumeRoot root(m_root, deviceOf(m_root));
        QCOMPARE(root.replace("CONFIG.XML", "<document ver=\"1\"/>"), 0);

        QVERIFY(!QFileInfo(path).isSymLink());
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(readAll(path), QByteArray("<document ver=\"1\"/>"));
        QCOMPARE(QDir(m_root).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"CONFIG.XML"});
        QVERIFY(!QFileInfo::exists(m_outside + "/.config/autostart"));
        QCOMPARE(readAll(m_outside + "/panel.xml"), QByteArray("<document/>"));
    }

    // A write that fails leaves the old document and no stray file.
    void failedReplaceKeepsOld()
    {
        const QString path = m_root + "/CONFIG.XML";
        QVERIFY(writeAll(path, "old"));
        const VolumeRoot root(m_root, 0);
        int error = 0;
        {
            test::FileSizeLimit limit(3);
            error = root.replace("CONFIG.XML", "a longer document");
        }
        QCOMPARE(error, EFBIG);
        QCOMPARE(readAll(path), QByteArray("old"));
        QCOMPARE(QDir(m_root).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"CONFIG.XML"});
    }
};

QTEST_GUILESS_MAIN(VolumeRootTest)
#include "VolumeRootTest.moc"
