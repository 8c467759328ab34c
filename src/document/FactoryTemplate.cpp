#include "FactoryTemplate.h"

#include "Exporter.h"

#include "model/Configuration.h"
#include "model/Defaults.h"
#include "model/FactoryCodes.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace olvec {

namespace {

// The embedded document holds these in place of the two access codes.
const QByteArray adminCodePlaceholder = QByteArrayLiteral("@ADMIN_CODE@");
const QByteArray userCodePlaceholder = QByteArrayLiteral("@USER_CODE@");

// A code as element text in any ASCII-compatible encoding: markup characters
// and everything outside ASCII become character references.
QByteArray asElementText(const QString &code)
{
    QByteArray out;
    for (const char32_t ch : code.toUcs4()) {
        if (ch < 0x80 && ch != U'&' && ch != U'<' && ch != U'>' && ch >= 0x20)
            out.append(char(ch));
        else
            out.append("&#" + QByteArray::number(quint32(ch)) + ';');
    }
    return out;
}

} // namespace

QByteArray factoryTemplate()
{
    QFile resource(QStringLiteral(":/template/vorne8.xml"));
    if (!resource.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = resource.readAll();
    const FactoryCodes &codes = FactoryCodes::current();
    bytes.replace(adminCodePlaceholder, asElementText(codes.admin));
    bytes.replace(userCodePlaceholder, asElementText(codes.user));
    return bytes;
}

QString factoryTemplatePath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    return QDir(dir).filePath(QStringLiteral("vorne8.xml"));
}

ImportResult applyFactoryTemplate(Configuration &c)
{
    return applyFactoryTemplate(c, factoryTemplatePath());
}

ImportResult applyFactoryTemplate(Configuration &c, const QString &path)
{
    // Written anew every time, so an edited copy left there has no effect.
    // It holds the factory access codes: created for its owner only.
    const WriteResult w = writeDocumentFile(path, factoryTemplate(), c.language());
    if (!w.ok)
        return {false, w.error};
    return PrepareToLoad(c, path);
}

ImportResult importFactoryTemplate(Configuration &c)
{
    return importDocument(c, factoryTemplate(), ImportCaller::Template);
}

ImportResult PrepareToLoad(Configuration &c, const QString &FileName)
{
    return importFile(c, FileName, ImportCaller::Template);
}

std::unique_ptr<Configuration> newConfiguration(int modelSize, Language lang, QString *error)
{
    auto c = std::make_unique<Configuration>(modelSize, lang);
    fillDefaults(*c);
    // From memory: a new editor leaves no copy of the access codes on disk.
    const ImportResult r = importFactoryTemplate(*c);
    if (error)
        *error = r.ok ? QString() : r.error;
    return c;
}

} // namespace olvec
