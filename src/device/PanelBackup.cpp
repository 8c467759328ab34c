#include "PanelBackup.h"

#include "SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace olvec {

namespace {

// The names this class gives; nothing else in the folder is ever removed.
const QRegularExpression &backupName()
{
    static const QRegularExpression re(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2}(-\\d+)?_[A-Za-z0-9-]{1,32}\\.xml$"));
    return re;
}

// The `ppkp` of the root element, read from the first bytes without a
// parser: the copy must be made even of a document no parser accepts.
QString identifier(const QByteArray &bytes)
{
    static const QRegularExpression re(QStringLiteral("<document\\b[^>]*?\\bppkp\\s*=\\s*[\"']([^\"']{0,64})[\"']"));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(bytes.left(4096)));
    QString id = m.hasMatch() ? m.captured(1) : QString();
    id.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]")));
    return id.isEmpty() ? QStringLiteral("unknown") : id.left(32);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString PanelBackup::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("panel-backups"));
}

PanelBackup::PanelBackup(QString folder, TransferSystem &system) : m_folder(std::move(folder)), m_system(&system)
{
}

QString PanelBackup::Result::errorText(Language lang) const
{
    return errorNumber
               ? QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(errorFile), systemErrorText(errorNumber, lang))
               : error;
}

QString PanelBackup::fileName(const QByteArray &bytes, const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) + QLatin1Char('_') + identifier(bytes)
           + QStringLiteral(".xml");
}

bool PanelBackup::isCopyName(const QString &name)
{
    return backupName().match(name).hasMatch();
}

QDateTime PanelBackup::timeOfName(const QString &name)
{
    return QDateTime::fromString(name.left(19), QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
}

PanelBackup::Result PanelBackup::save(const QByteArray &bytes, const QDateTime &when) const
{
    Result r;
    const auto refuse = [&r](const QString &file, int error) {
        r.errorNumber = error;
        r.errorFile = file;
        r.error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), systemError(error));
        return r;
    };
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder))
        return refuse(m_folder, errno ? errno : EACCES);
    const QByteArray folder = QFile::encodeName(m_folder);
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return refuse(m_folder, errno);
    // Two writes within a second get a number; an existing copy is never
    // replaced.
    const QString base = fileName(bytes, when);
    QString name;
    int fd = -1;
    for (int n = 1; n < 1000 && fd < 0; ++n) {
        name = n == 1 ? base : QString(base).replace(19, 0, QStringLiteral("-%1").arg(n));
        fd = ::openat(dir, QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    const auto fail = [&](int error, bool created) {
        if (fd >= 0)
            ::close(fd);
        if (created)
            ::unlinkat(dir, QFile::encodeName(name).constData(), 0);
        ::close(dir);
        return refuse(QDir(m_folder).filePath(name), error);
    };
    if (fd < 0)
        return fail(errno, false);
    if (const int error = m_system->write(TransferSystem::Step::BackupWrite, fd, bytes))
        return fail(error, true);
    // The copy must outlive a crash that follows the panel's write.
    if (const int error = m_system->sync(TransferSystem::Step::BackupSync, fd))
        return fail(error, true);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return fail(errno, true);
    (void)::fsync(dir);
    ::close(dir);
    r.ok = true;
    r.path = QDir(m_folder).filePath(name);
    return r;
}

void PanelBackup::discard(const QString &path) const
{
    const QFileInfo copy(path);
    if (QDir(copy.absolutePath()) == QDir(m_folder) && isCopyName(copy.fileName()))
        QFile::remove(copy.absoluteFilePath());
}

void PanelBackup::prune(const QString &keep) const
{
    const QString keepName = QFileInfo(keep).fileName();
    QStringList names;
    for (const QString &n : QDir(m_folder).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name))
        if (n != keepName && isCopyName(n))
            names << n;
    // The names sort by the time in them; a second copy within the same
    // second sorts after the first ("-2" comes before "_").
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.left(19) != b.left(19) ? a < b : a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    // The copy kept counts among the `kept`.
    for (int i = 0; i + kept < names.size() + 1; ++i)
        QFile::remove(QDir(m_folder).filePath(names[i]));
}

} // namespace olvec
