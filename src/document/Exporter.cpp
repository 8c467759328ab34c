#include "Exporter.h"

#include "Vocabulary.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "model/ZoneList.h"

#include <QFileInfo>
#include <QSaveFile>

#include <libxml/globals.h>
#include <libxml/tree.h>
#include <libxml/dict.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <cerrno>
#include <memory>

namespace olvec {

namespace {

namespace voc = vocabulary;

struct DocDeleter {
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocDeleter>;

// UTF-8 for libxml2 without the characters XML 1.0 cannot carry (control
// characters other than TAB, LF and CR; U+FFFE, U+FFFF). A user can paste
// them into a name; written as they are they would make the whole document
// unreadable for the panel and for us.
QByteArray xmlText(const QString &s)
{
    bool clean = true;
    for (QChar ch : s) {
        const char16_t u = ch.unicode();
        if ((u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF) {
            clean = false;
            break;
        }
    }
    if (clean)
        return s.toUtf8();
    QString t;
    t.reserve(s.size());
    for (QChar ch : s) {
        const char16_t u = ch.unicode();
        if ((u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF)
            continue;
        t.append(ch);
    }
    return t.toUtf8();
}

const xmlChar *X(const char *s)
{
    return reinterpret_cast<const xmlChar *>(s);
}

const char *onOff(bool b)
{
    return b ? "on" : "off";
}

// Builds the document tree from one configuration.
class Builder {
public:
    Builder(Configuration &c, const ProgressFn &progress) : m_c(c), m_progress(progress) {}

    DocPtr build()
    {
        DocPtr doc(xmlNewDoc(X("1.0")));
        m_doc = doc.get();
        m_doc->dict = xmlDictCreate();
        xmlNodePtr root = xmlNewDocNode(m_doc, nullptr, X("document"), nullptr);
        xmlDocSetRootElement(m_doc, root);
        attr(root, "ppkp", m_c.panelIdentifier());
        attr(root, "ver", "1");
        attr(root, "rev", "1");

        report(0);
        zones(node(root, "zones"));
        outputs(node(root, "outputs"));
        common(node(root, "common"));
        scenarios(node(root, "scenarios"));
        connections(node(root, "connections"));
        users(node(root, "users"));
        network(node(root, "network"));
        modules(node(root, "modules"));
        leaveTables();
        return doc;
    }

private:
    // ---- tree helpers ----

    // Names and texts live in the document's dictionary: one copy of each
    // distinct string rather than an allocation per node, which is most of
    // the cost of a large document.
    const xmlChar *intern(const char *s, int len = -1) { return xmlDictLookup(m_doc->dict, X(s), len); }
    const xmlChar *intern(const QString &s)
    {
        const qsizetype n = s.size();
        m_buf.resize(size_t(n));
        for (qsizetype k = 0; k < n; ++k) {
            const char16_t u = s[k].unicode();
            if (u < 0x20 || u >= 0x80) {
                const QByteArray utf8 = xmlText(s);
                return intern(utf8.constData(), int(utf8.size()));
            }
            m_buf[size_t(k)] = char(u);
        }
        return intern(m_buf.data(), int(n));
    }
    const xmlChar *intern(int value)
    {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        return intern(digits, int(end - digits));
    }
    xmlNodePtr textNode(const xmlChar *content, xmlNodePtr parent)
    {
        xmlNodePtr t = xmlNewDocText(m_doc, nullptr);
        t->content = const_cast<xmlChar *>(content);
        t->parent = parent;
        parent->children = parent->last = t;
        return t;
    }

    xmlNodePtr node(xmlNodePtr parent, const char *name)
    {
        xmlNodePtr n = xmlNewDocNode(m_doc, nullptr, X(name), nullptr);
        n->parent = parent;
        if (parent->last) {
            parent->last->next = n;
            n->prev = parent->last;
        } else {
            parent->children = n;
        }
        parent->last = n;
        return n;
    }
    // Text is stored as text: '&' and '<' are escaped when serialised.
    xmlNodePtr text(xmlNodePtr parent, const char *name, const xmlChar *value)
    {
        xmlNodePtr n = node(parent, name);
        textNode(value, n);
        return n;
    }
    xmlNodePtr text(xmlNodePtr parent, const char *name, const QString &value)
    {
        return text(parent, name, intern(value));
    }
    xmlNodePtr text(xmlNodePtr parent, const char *name, const char *value)
    {
        return text(parent, name, intern(value));
    }
    xmlNodePtr number(xmlNodePtr parent, const char *name, int value) { return text(parent, name, intern(value)); }
    void attr(xmlNodePtr n, const char *name, const xmlChar *value)
    {
        xmlAttrPtr a = xmlNewProp(n, X(name), nullptr);
        textNode(value, reinterpret_cast<xmlNodePtr>(a));
    }
    void attr(xmlNodePtr n, const char *name, const QString &value) { attr(n, name, intern(value)); }
    void attr(xmlNodePtr n, const char *name, const char *value) { attr(n, name, intern(value)); }
    void attr(xmlNodePtr n, const char *name, int value) { attr(n, name, intern(value)); }
    xmlNodePtr entry(xmlNodePtr parent, int id, const char *name = "i")
    {
        xmlNodePtr n = node(parent, name);
        attr(n, "id", id);
        return n;
    }
    // An empty section keeps its closing tag on the next line under the
    // opening one; the line end becomes CR LF with all the others.
    void emptySection(xmlNodePtr section) { textNode(intern("\n\t"), section); }

    // One step per record walked (the Contact-ID codes do not count).
    void step() { report(++m_steps); }
    void report(int value)
    {
        if (m_progress)
            m_progress(std::min(value, progressMaximum(ProgressOperation::Writing)));
    }

    // ---- sections ----

    void zones(xmlNodePtr section)
    {
        for (const Zone &z : m_c.mtZone) {
            xmlNodePtr i = entry(section, z.ID);
            text(i, "using", onOff(z.CHECK));
            if (z.CHECK) {
                text(i, "name", z.NAMEZONE.str());
                text(i, "type", z.IDTYPEZONE == 2 ? voc::wordAt(voc::inputKinds, z.IDINPUT)
                                                  : voc::wordAt(voc::zoneTypes, z.IDTYPEZONE));
                if (z.IDTYPEZONE == 1) {
                    xmlNodePtr v = node(i, "verify");
                    attr(v, "Type", voc::wordAt(voc::verifications, z.IDVER));
                    if (z.IDVER >= 1 && z.IDVER <= 3)
                        attr(v, "Zone", z.CONZONE + 1);
                    if (z.IDVER == 1 || z.IDVER == 2)
                        attr(number(i, "delay", z.TIMEVER), "Type", "preAlarmTime");
                }
            }
            step();
        }
    }

    void outputs(xmlNodePtr section)
    {
        m_c.mtOuts.setFiltered(false);
        for (const Output &o : m_c.mtOuts) {
            if (o.ID >= 1 && o.ID <= 8) {
                xmlNodePtr i = entry(section, o.ID);
                text(i, "using", onOff(o.CHECK));
                text(i, "name", o.NAMEOUTS.str());
                text(i, "type", voc::wordAt(voc::outputTypes, o.IDTYPEOUTS));
                text(i, "position", o.ID == 1 ? QStringLiteral("SIR1")
                                    : o.ID == 2 ? QStringLiteral("SIR2")
                                                : o.NAME.str());
                if (o.ADDEDZONE != 0) {
                    text(i, "zones", zoneListText(o.ADDEDZONE, m_c.modelSize()));
                    if (o.CHECKZONEC != 0)
                        attr(number(i, "delay", o.TIMEOUTS), "Type", "alarm_delay");
                }
            }
            step();
        }
    }

    static QString hhmm(int h, int m)
    {
        return QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
    }

    void common(xmlNodePtr section)
    {
        const Settings &s = m_c.settings;
        for (const GenRun &g : m_c.mtGenRun) {
            if (g.ID == 1) {
                xmlNodePtr d = node(section, "delays");
                text(d, "using_delay", onOff(g.TIMEACTION));
                if (g.TIMEACTION) {
                    number(d, "AL_output", s.upTimeFire);
                    number(d, "COMM_alarm", s.upTimeAlarmComm);
                }
                number(d, "FT_output", s.upTimeDisrep);
                number(d, "MAIN_fault", s.upTiomeNetwork);
            } else if (g.ID == 2) {
                xmlNodePtr d = node(section, "day_night");
                text(d, "using", onOff(g.DEYNIGHT));
                if (g.DEYNIGHT) {
                    text(d, "day_started", hhmm(s.upTimeDayhour, s.upTimeDayMinute));
                    text(d, "night_started", hhmm(s.upTimeNightHour, s.upTimeNightMinute));
                }
            } else if (g.ID == 3) {
                text(section, "language", voc::wordAt(voc::logLanguages, g.LANGUAGE));
                text(section, "earth_con", onOff(s.cbGroundControl));
                text(section, "always_alarm", onOff(s.cbNotifNewFires));
            }
            step();
        }
    }

    static bool startsScenario(const Scenario &s) { return s.VISIBLE && s.CHECK; }

    // One `out` per output bit, ascending. Outputs 1 and 2 (the sirens) have
    // no name of their own in the document: "REL1"/"REL2" would read back as
    // outputs 3 and 4, so they are left out rather than switch the wrong output.
    void stageOutputs(xmlNodePtr stage, int mask)
    {
        for (int k = 3; k <= 24; ++k) {
            if (!(quint32(mask) & (quint32(1) << k)))
                continue;
            if (k <= 8) {
                attr(text(stage, "out", voc::boardOutputWriteNames[size_t(k - 1)]), "FPC", "0");
            } else {
                const int module = k <= 16 ? 1 : 2;
                const int relay = k - 8 * module;
                attr(text(stage, "out", QByteArray("REL" + QByteArray::number(relay)).constData()),
                     "KAVEN8", module);
            }
        }
    }

    void scenarios(xmlNodePtr section)
    {
        Table<Scenario> &sc = m_c.mtScenario;
        Table<Stage> &st = m_c.mtStage;
        sc.filterBy(startsScenario);
        int lastId = -1;
        bool any = false;
        for (int idx : sc.viewIndexes()) {
            const Scenario &s = sc.at(idx);
            step();
            if (any && s.ID == lastId)
                continue;
            any = true;
            lastId = s.ID;
            xmlNodePtr i = entry(section, s.ID);
            text(i, "name", s.SNAME.str());
            xmlNodePtr stages = nullptr;
            for (const Stage &a : st) {
                if (a.IDSCENARIO != s.ID || !a.VISIBLE)
                    continue;
                if (!stages)
                    stages = node(i, "stages");
                xmlNodePtr e = entry(stages, a.ID);
                text(e, "type", voc::wordAt(voc::stageKinds, a.IDPARAM));
                if (a.IDPARAM == 0)
                    number(e, "delay", a.TIMEDELAY);
                else if (a.IDPARAM == 1 || a.IDPARAM == 2)
                    stageOutputs(e, a.NUMOUTS);
                step();
            }
            const int id = s.ID;
            st.filterBy([id](const Stage &a) { return a.VISIBLE && a.IDSCENARIO == id; });
        }
        if (!any)
            emptySection(section);
        sc.filterBy(filters::visible<Scenario>);
    }

    static bool zoneCondition(int action)
    {
        return action == 0 || action == 1 || action == 9 || action == 10 || action == 11;
    }

    void connections(xmlNodePtr section)
    {
        Table<Scenario> &sc = m_c.mtScenario;
        sc.filterBy(startsScenario);
        int n = 0;
        for (int idx : sc.viewIndexes()) {
            const Scenario &s = sc.at(idx);
            xmlNodePtr i = entry(section, ++n);
            text(i, "action", voc::wordAt(voc::startConditions, s.IDACTION));
            if (zoneCondition(s.IDACTION))
                text(i, "zones", zoneListText(s.NUMZONES, m_c.modelSize()));
            text(i, "sc_name", s.SNAME.str());
            step();
        }
        if (n == 0)
            emptySection(section);
        sc.filterBy(filters::visible<Scenario>);
    }

    static QString levelWords(int bits)
    {
        QString out;
        for (size_t k = 0; k < voc::levelWords.size(); ++k)
            if (bits & voc::levelBits[k])
                out += QLatin1String(voc::levelWords[k]) + QLatin1Char(',');
        return out;
    }

    void users(xmlNodePtr section)
    {
        for (const User &u : m_c.mtUsers) {
            if (!u.VISIBLE)
                continue;
            xmlNodePtr i = entry(section, u.ID);
            text(i, "using", onOff(u.CHECK));
            if (u.CHECK) {
                text(i, "name", u.NAMEUSER.str());
                text(i, "privilege", u.IDSECUR == 0 ? "administrator" : "user");
                text(i, "password", u.PASSW.str());
                if (u.CHECKSMS) {
                    text(i, "telephone", u.NUMPHONE.str());
                    text(i, "SMS_informer", levelWords(u.IDLEVELINF));
                }
            }
            step();
        }
    }

    void network(xmlNodePtr section)
    {
        const Settings &s = m_c.settings;
        if (s.cbTypeCommunicator == 1) {
            xmlNodePtr sim1 = entry(section, 1, "SIM");
            text(sim1, "APN", s.edAccessPointSIM1);
            text(sim1, "PIN", s.edPINSIM1);
            xmlNodePtr sim2 = entry(section, 2, "SIM");
            text(sim2, "APN", s.edAccessPointSIM2);
            text(sim2, "PIN", s.edPINSIM2);
        }
        xmlNodePtr pcn = node(section, "PCN");
        const bool communicator = s.cbTypeCommunicator == 1 || s.cbTypeCommunicator == 2;
        text(pcn, "active", communicator ? "true" : "false");
        xmlNodePtr test = text(pcn, "test_time", s.edTestInterval);
        if (communicator)
            attr(test, "pType", s.cbTypeCommunicator == 1 ? "GPRS" : "PSTN");

        xmlNodePtr channels = nullptr;
        int n = 0;
        for (const Channel &ch : m_c.mtComm) {
            if (!ch.VISIBLE)
                continue;
            if (!channels)
                channels = node(pcn, "channels");
            xmlNodePtr i = entry(channels, ++n);
            text(i, "type", voc::wordAt(voc::channelTypes, ch.IDTYPECAN));
            if (ch.IDTYPECAN == 1) {
                QString ip = ch.GSMIPADDR.str();
                ip.remove(QLatin1Char(' '));
                text(i, "ip", ip);
                text(i, "port", ch.GSMPORT.str());
            } else if (ch.IDTYPECAN == 2) {
                text(i, "phone", ch.PSTNPHONENUM.str());
                text(i, "tone", ch.PSTNTONESET == 0 ? "on" : "off");
                text(i, "lcheck", onOff(ch.PSTNSENDLINE));
            }
            step();
        }

        text(section, "using_webserver", onOff(s.cbWorkWebServer));
        xmlNodePtr proto = entry(node(section, "protocols"), 1);
        text(proto, "type", voc::wordAt(voc::protocolModes, s.rgModeWork));
        text(proto, "ser_key", s.edObjectNum);
        if (s.rgModeWork == 0 || s.rgModeWork == 1)
            text(proto, "hid_key", s.edHiddenNum);

        xmlNodePtr cid = node(section, "CID_codes");
        for (const CidCode &code : m_c.mtCIDCodes)
            attr(text(cid, "i", code.ID.str()), "id", code.NAME.str());
    }

    void modules(xmlNodePtr section)
    {
        bool any = false;
        for (const Device &d : m_c.mtDevice) {
            if (!d.VISIBLE || d.ID == 0)
                continue;
            any = true;
            xmlNodePtr i = entry(section, d.ID);
            text(i, "using", onOff(d.CHECK));
            text(i, "name", d.DEVICENAME.str());
            text(i, "type", d.IDDEVTYPE == 0 ? "KAVEN4" : "KAVEN8");
            text(i, "ID", d.DEVADDR.str());
            step();
        }
        if (!any)
            emptySection(section);
    }

    // Every table the export went through ends at its first record.
    void leaveTables()
    {
        m_c.mtZone.first();
        m_c.mtOuts.first();
        m_c.mtGenRun.first();
        m_c.mtScenario.first();
        m_c.mtStage.first();
        m_c.mtUsers.first();
        m_c.mtComm.first();
        m_c.mtCIDCodes.first();
        m_c.mtDevice.first();
    }

    Configuration &m_c;
    const ProgressFn &m_progress;
    xmlDocPtr m_doc = nullptr;
    int m_steps = 0;
    std::string m_buf;
};

// Serialises with tab indentation in Windows-1251 (characters outside the
// code page become character references) and turns the line ends into CR LF.
// libxml2 writes every CR of the content as a reference, so each LF in its
// output is a line end (or a LF of a text, which a reader takes back as LF).
QByteArray serialise(xmlDoc *doc)
{
    const char *oldIndent = xmlTreeIndentString;
    const int oldIndentOn = xmlIndentTreeOutput;
    const int oldNoEmpty = xmlSaveNoEmptyTags;
    xmlTreeIndentString = "\t";
    xmlIndentTreeOutput = 1;
    xmlSaveNoEmptyTags = 0;
    xmlChar *mem = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc, &mem, &size, "Windows-1251", 1);
    xmlTreeIndentString = oldIndent;
    xmlIndentTreeOutput = oldIndentOn;
    xmlSaveNoEmptyTags = oldNoEmpty;
    if (!mem)
        return {};

    const char *src = reinterpret_cast<const char *>(mem);
    const int lines = int(std::count(src, src + size, '\n'));
    QByteArray out(size + lines, Qt::Uninitialized);
    char *dst = out.data();
    for (int k = 0; k < size; ++k) {
        if (src[k] == '\n')
            *dst++ = '\r';
        *dst++ = src[k];
    }
    xmlFree(mem);
    return out;
}

} // namespace

QByteArray exportDocument(Configuration &c, const ProgressFn &progress)
{
    LoadingScope loading(c);
    DocPtr doc = Builder(c, progress).build();
    return serialise(doc.get());
}

WriteResult writeDocumentFile(const QString &path, const QByteArray &bytes)
{
    // An empty document means the build failed; never put it over a good file.
    if (bytes.isEmpty())
        return {false, QStringLiteral("The document is empty; nothing was written.")};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return {false, error};
    }
    // commit() does not check its final flush: a drive that fills up would
    // get the cut document in place of the old one. Flush and check first.
    errno = 0;
    if (!file.flush()) {
        const int err = errno;
        const QString error = err != 0 ? qt_error_string(err) : file.errorString();
        file.cancelWriting();
        return {false, error};
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {};
}

QString withXmlExtension(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty() || name.contains(QLatin1Char('.')))
        return path;
    return path + QStringLiteral(".xml");
}

} // namespace olvec
