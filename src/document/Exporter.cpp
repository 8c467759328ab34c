/*
 * Builds the XML document of a configuration in memory and, as a separate step, puts the bytes on
 * disk. exportDocument() runs a Builder, which walks the tables section by section and feeds a
 * DocumentWriter; the walk also sets table filters and moves the tables to their first records, so
 * the configuration is not left untouched. An empty array is the sign of failure between the two
 * steps, and writeDocumentFile() refuses it. The file is written through QSaveFile, so the old one
 * stays in place until the new one is complete.
 */
#include "Exporter.h"

#include "DocumentWriter.h"
#include "Importer.h"
#include "Vocabulary.h"
#include "model/Configuration.h"
#include "model/Defaults.h"
#include "model/ZoneList.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <string>
#include <cerrno>

namespace olvec {

namespace {

namespace voc = vocabulary;

constexpr Tr notRegularTarget{"Файл %1 не записано: це не звичайний файл.",
                              "Файл %1 не записан: это не обычный файл.",
                              "The file %1 was not written: it is not a regular file."};

// UTF-8 for libxml2 without the characters XML 1.0 cannot carry (control
// characters other than TAB, LF and CR; U+FFFE, U+FFFF). A user can paste
// them into a name; written as they are they would make the whole document
// unreadable for the panel and for us.
QByteArray xmlText(const QString &s)
{
    // The first pass only looks, so a text without such characters is converted without a filtered
    // copy.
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
        // Unwanted characters are dropped, not replaced: A, U+0001, B becomes AB.
        t.append(ch);
    }
    return t.toUtf8();
}

const char *onOff(bool b)
{
    return b ? "on" : "off";
}

// Writes the document of one configuration, section by section, in the
// order of its elements.
class Builder {
public:
    // Both arguments are kept by reference and must outlive the builder.
    Builder(Configuration &c, const ProgressFn &progress) : m_c(c), m_progress(progress) {}

    QByteArray build()
    {
        m_w.open("document");
        m_w.attribute("ppkp", utf8(m_c.panelIdentifier()));
        m_w.attribute("ver", "1");
        m_w.attribute("rev", "1");

        // Announces the start before any record is walked; m_steps stays 0, so the first record
        // reports 1.
        report(0);
        section("zones", &Builder::zones);
        section("outputs", &Builder::outputs);
        section("common", &Builder::common);
        section("scenarios", &Builder::scenarios);
        section("connections", &Builder::connections);
        section("users", &Builder::users);
        section("network", &Builder::network);
        section("modules", &Builder::modules);
        leaveTables();
        // The root element is still open here; finish() closes it.
        return m_w.finish();
    }

private:
    // ---- writing helpers ----

    void section(const char *name, void (Builder::*write)())
    {
        // The section's writer must close all it opens, because close() ends whichever element was
        // opened last.
        m_w.open(name);
        (this->*write)();
        m_w.close();
    }

    // UTF-8 of a text, valid until the next call. Most texts are ASCII and
    // need no conversion through a new array.
    const char *utf8(const QString &s)
    {
        const qsizetype n = s.size();
        m_buf.resize(size_t(n));
        for (qsizetype k = 0; k < n; ++k) {
            const char16_t u = s[k].unicode();
            // TAB, LF and CR take the slow way as well, where xmlText() keeps them. The part
            // copied so far is overwritten.
            if (u < 0x20 || u >= 0x80) {
                const QByteArray bytes = xmlText(s);
                m_buf.assign(bytes.constData(), size_t(bytes.size()));
                return m_buf.c_str();
            }
            m_buf[size_t(k)] = char(u);
        }
        return m_buf.c_str();
    }
    const char *digits(int value)
    {
        // The last byte is left for the closing zero. The longest int, -2147483648, takes 11
        // characters, so the conversion cannot run out of room. As with utf8(), the next call
        // overwrites the result.
        const auto end = std::to_chars(m_digits, m_digits + sizeof m_digits - 1, value).ptr;
        *end = 0;
        return m_digits;
    }

    // An element holding only text, on one line.
    void text(const char *name, const char *value)
    {
        m_w.open(name);
        m_w.text(value);
        m_w.close();
    }
    void text(const char *name, const QString &value) { text(name, utf8(value)); }
    void attribute(const char *name, const QString &value) { m_w.attribute(name, utf8(value)); }
    void number(const char *name, int value) { text(name, digits(value)); }
    // An element holding a number and a `Type` attribute.
    void typedNumber(const char *name, int value, const char *type)
    {
        m_w.open(name);
        m_w.attribute("Type", type);
        m_w.text(digits(value));
        m_w.close();
    }
    // Opens a numbered entry; the caller closes it.
    void entry(int id, const char *name = "i")
    {
        // The start tag is left unfinished, so the caller may still add attributes before any
        // content.
        m_w.open(name);
        m_w.attribute("id", digits(id));
    }
    // An empty section keeps its closing tag on the next line under the
    // opening one.
    void emptySection() { m_w.text("\n\t"); }

    // One step per record walked (the Contact-ID codes do not count).
    void step() { report(++m_steps); }
    // Capped at the announced maximum, so a table with more records than expected cannot push the
    // progress past its end. An empty callback is allowed.
    void report(int value)
    {
        if (m_progress)
            m_progress(std::min(value, progressMaximum(ProgressOperation::Writing)));
    }

    // ---- sections ----

    void zones()
    {
        // A zone not in use is still listed, but with its number and "using" only.
        for (const Zone &z : m_c.mtZone) {
            entry(z.ID);
            text("using", onOff(z.CHECK));
            if (z.CHECK) {
                text("name", z.NAMEZONE.str());
                // For a technical input the document's type word is the kind of input, not the
                // zone type itself.
                text("type", z.IDTYPEZONE == zoneType::technicalInput ? voc::wordAt(voc::inputKinds, z.IDINPUT)
                                                                      : voc::wordAt(voc::zoneTypes, z.IDTYPEZONE));
                if (z.IDTYPEZONE == zoneType::automaticDetectors) {
                    m_w.open("verify");
                    attribute("Type", voc::wordAt(voc::verifications, z.IDVER));
                    // CONZONE counts from 0 and the document from 1: CONZONE 4 is written as zone
                    // 5.
                    if (z.IDVER >= verification::typeA && z.IDVER <= verification::typeC)
                        m_w.attribute("Zone", digits(z.CONZONE + 1));
                    m_w.close();
                    // The delay is a sibling of "verify", so that element has to be closed first.
                    if (verificationIsTimed(z.IDVER))
                        typedNumber("delay", z.TIMEVER, "preAlarmTime");
                }
            }
            m_w.close();
            step();
        }
    }

    void outputs()
    {
        // The walk must not depend on the filter the table had before. No section turns the filter
        // on again.
        m_c.mtOuts.setFiltered(false);
        for (const Output &o : m_c.mtOuts) {
            // Only outputs 1 to 8 get an entry; the others, such as module relays, still count as
            // a step.
            if (o.ID >= 1 && o.ID <= 8) {
                entry(o.ID);
                text("using", onOff(o.CHECK));
                text("name", o.NAMEOUTS.str());
                text("type", voc::wordAt(voc::outputTypes, o.IDTYPEOUTS));
                // The first two outputs have fixed position words whatever their NAME holds.
                text("position", o.ID == 1 ? "SIR1" : o.ID == 2 ? "SIR2" : utf8(o.NAME.str()));
                if (o.ADDEDZONE != 0 && takesZones(o)) {
                    // The delay belongs to zones with type C verification, so it is written only
                    // when CHECKZONEC marks at least one of the output's zones.
                    text("zones", zoneListText(o.ADDEDZONE, m_c.modelSize()));
                    if (o.CHECKZONEC != 0)
                        typedNumber("delay", o.TIMEOUTS, "alarm_delay");
                }
                m_w.close();
            }
            step();
        }
    }

    const char *hhmm(int h, int m)
    {
        // 7 and 5 give "07:05". The pointer is into the buffer of utf8(), so it must be used
        // before another text is converted.
        return utf8(QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')));
    }

    void common()
    {
        const Settings &s = m_c.settings;
        for (const GenRun &g : m_c.mtGenRun) {
            // Each of the records 1 to 3 stands for one part of this section. The switches of the
            // first two come from the record, while the times come from the settings.
            if (g.ID == 1) {
                m_w.open("delays");
                text("using_delay", onOff(g.TIMEACTION));
                // Only the two alarm delays depend on the switch; the two fault delays below are
                // written either way.
                if (g.TIMEACTION) {
                    number("AL_output", s.upTimeFire);
                    number("COMM_alarm", s.upTimeAlarmComm);
                }
                number("FT_output", s.upTimeDisrep);
                number("MAIN_fault", s.upTiomeNetwork);
                m_w.close();
            } else if (g.ID == 2) {
                m_w.open("day_night");
                text("using", onOff(g.DEYNIGHT));
                if (g.DEYNIGHT) {
                    text("day_started", hhmm(s.upTimeDayhour, s.upTimeDayMinute));
                    text("night_started", hhmm(s.upTimeNightHour, s.upTimeNightMinute));
                }
                m_w.close();
            } else if (g.ID == 3) {
                text("language", voc::wordAt(voc::logLanguages, g.LANGUAGE));
                text("earth_con", onOff(s.cbGroundControl));
                text("always_alarm", onOff(s.cbNotifNewFires));
            }
            step();
        }
    }

    static bool startsScenario(const Scenario &s) { return s.VISIBLE && s.CHECK; }

    // One `out` per output bit, ascending. Outputs 1 and 2 (the sirens) have
    // no name of their own in the document: "REL1"/"REL2" would read back as
    // outputs 3 and 4, so they are left out rather than switch the wrong output.
    void stageOutputs(int mask)
    {
        static const char *const relays[] = {"REL1", "REL2", "REL3", "REL4", "REL5", "REL6", "REL7", "REL8"};
        // Bit k is output k, so bit 0 is never looked at. Outputs 3 to 8 are on the board, 9 to 16
        // on module 1 and 17 to 24 on module 2.
        for (int k = 3; k <= 24; ++k) {
            if (!(quint32(mask) & (quint32(1) << k)))
                continue;
            m_w.open("out");
            if (k <= 8) {
                m_w.attribute("FPC", "0");
                m_w.text(voc::boardOutputWriteNames[size_t(k - 1)]);
            } else {
                const int module = k <= 16 ? 1 : 2;
                m_w.attribute("KAVEN8", digits(module));
                // Output 9 on module 1 gives index 0, REL1; output 20 on module 2 gives index 3,
                // REL4.
                m_w.text(relays[k - 8 * module - 1]);
            }
            m_w.close();
        }
    }

    void stages(int scenarioId)
    {
        bool any = false;
        for (const Stage &a : m_c.mtStage) {
            // Filtered by hand, because the caller sets the stage table's filter only after this
            // call.
            if (a.IDSCENARIO != scenarioId || !a.VISIBLE)
                continue;
            // Opened at the first matching stage, so a scenario without visible stages gets no
            // "stages" element at all.
            if (!any)
                m_w.open("stages");
            any = true;
            entry(a.ID);
            text("type", voc::wordAt(voc::stageKinds, a.IDPARAM));
            // A stage that neither waits nor switches an output is written with its type alone.
            if (a.IDPARAM == actionKind::delay)
                number("delay", a.TIMEDELAY);
            else if (actionSwitchesOutput(a.IDPARAM))
                stageOutputs(a.NUMOUTS);
            m_w.close();
            step();
        }
        if (any)
            m_w.close();
    }

    void scenarios()
    {
        Table<Scenario> &sc = m_c.mtScenario;
        Table<Stage> &st = m_c.mtStage;
        // One scenario can have several records, one per start method; only visible ones with
        // CHECK set are walked.
        sc.filterBy(startsScenario);
        int lastId = -1;
        bool any = false;
        for (int idx : sc.viewIndexes()) {
            const Scenario &s = sc.at(idx);
            // Counted before the check for repeats, so each start method is a step even when it
            // writes nothing.
            step();
            // Only the previous ID is compared, so records of one scenario must be neighbours in
            // the view: IDs 1, 1, 2 give two entries, while 1, 2, 1 would give three.
            if (any && s.ID == lastId)
                continue;
            any = true;
            lastId = s.ID;
            entry(s.ID);
            text("name", s.SNAME.str());
            stages(s.ID);
            m_w.close();
            // Copied because the filter outlives this pass of the loop; it must not refer to `s`.
            const int id = s.ID;
            st.filterBy([id](const Stage &a) { return a.VISIBLE && a.IDSCENARIO == id; });
        }
        if (!any)
            emptySection();
        // The scenario table is left showing all visible records, not just those that start a
        // scenario.
        sc.filterBy(filters::visible<Scenario>);
    }

    void connections()
    {
        Table<Scenario> &sc = m_c.mtScenario;
        sc.filterBy(startsScenario);
        int n = 0;
        for (int idx : sc.viewIndexes()) {
            const Scenario &s = sc.at(idx);
            // Here each start method has its own entry, numbered from 1 and not by scenario: IDs
            // 1, 1, 2 give entries 1, 2, 3. The name in "sc_name" ties an entry to its scenario.
            entry(++n);
            text("action", voc::wordAt(voc::startConditions, s.IDACTION));
            if (conditionTakesZones(s.IDACTION))
                text("zones", zoneListText(s.NUMZONES, m_c.modelSize()));
            text("sc_name", s.SNAME.str());
            m_w.close();
            step();
        }
        if (n == 0)
            emptySection();
        sc.filterBy(filters::visible<Scenario>);
    }

    static QString levelWords(int bits)
    {
        QString out;
        // Each word is followed by a comma, the last one too, so two levels read "a,b,"; no level
        // gives an empty text.
        for (size_t k = 0; k < voc::levelWords.size(); ++k)
            if (bits & voc::levelBits[k])
                out += QLatin1String(voc::levelWords[k]) + QLatin1Char(',');
        return out;
    }

    void users()
    {
        for (const User &u : m_c.mtUsers) {
            // Hidden users are left out and make no step; a visible one not in use keeps its entry
            // with "using" off.
            if (!u.VISIBLE)
                continue;
            entry(u.ID);
            text("using", onOff(u.CHECK));
            if (u.CHECK) {
                text("name", u.NAMEUSER.str());
                // Any level other than administrator is written as an ordinary user.
                text("privilege", u.IDSECUR == privilege::administrator ? "administrator" : "user");
                text("password", u.PASSW.str());
                // Without CHECKSMS the phone number and levels are dropped from the document even
                // if the record holds them.
                if (u.CHECKSMS) {
                    text("telephone", u.NUMPHONE.str());
                    text("SMS_informer", levelWords(u.IDLEVELINF));
                }
            }
            m_w.close();
            step();
        }
    }

    void sim(int id, const QString &apn, const QString &pin)
    {
        entry(id, "SIM");
        text("APN", apn);
        text("PIN", pin);
        m_w.close();
    }

    void channels()
    {
        int n = 0;
        for (const Channel &ch : m_c.mtComm) {
            if (!ch.VISIBLE)
                continue;
            // Opened at the first visible channel, and `n` then tells whether there is anything to
            // close. Entries are numbered without gaps, whatever the records' own numbers are.
            if (n == 0)
                m_w.open("channels");
            entry(++n);
            text("type", voc::wordAt(voc::channelTypes, ch.IDTYPECAN));
            if (ch.IDTYPECAN == channelType::gprs) {
                QString ip = ch.GSMIPADDR.str();
                // Blanks within the stored address are removed, so the document holds only its
                // digits and separators.
                ip.remove(QLatin1Char(' '));
                text("ip", ip);
                text("port", ch.GSMPORT.str());
            } else if (ch.IDTYPECAN == channelType::pstn) {
                text("phone", ch.PSTNPHONENUM.str());
                // The value is reversed here: 0 means that tone is on, so onOff() cannot be used
                // directly.
                text("tone", ch.PSTNTONESET == 0 ? "on" : "off");
                text("lcheck", onOff(ch.PSTNSENDLINE));
            }
            m_w.close();
            step();
        }
        if (n > 0)
            m_w.close();
    }

    void network()
    {
        const Settings &s = m_c.settings;
        // The SIM entries stand directly under "network", before "PCN", and exist only for the GSM
        // communicator.
        if (s.cbTypeCommunicator == communicator::gsm) {
            sim(1, s.edAccessPointSIM1, s.edPINSIM1);
            sim(2, s.edAccessPointSIM2, s.edPINSIM2);
        }
        m_w.open("PCN");
        // With any other communicator "PCN" is still written, but as inactive and without a
        // "pType"; the test interval stays in the document.
        const bool chosen = s.cbTypeCommunicator == communicator::gsm || s.cbTypeCommunicator == communicator::pstn;
        text("active", chosen ? "true" : "false");
        m_w.open("test_time");
        if (chosen)
            m_w.attribute("pType", s.cbTypeCommunicator == communicator::gsm ? "GPRS" : "PSTN");
        m_w.text(utf8(s.edTestInterval));
        m_w.close();
        channels();
        m_w.close();

        text("using_webserver", onOff(s.cbWorkWebServer));
        m_w.open("protocols");
        entry(1);
        text("type", voc::wordAt(voc::protocolModes, s.rgModeWork));
        text("ser_key", s.edObjectNum);
        // The hidden number goes out for these two modes only; in the others it is lost on export.
        if (s.rgModeWork == protocolMode::brix || s.rgModeWork == protocolMode::kelt)
            text("hid_key", s.edHiddenNum);
        m_w.close();
        m_w.close();

        m_w.open("CID_codes");
        for (const CidCode &code : m_c.mtCIDCodes) {
            m_w.open("i");
            // The roles are swapped compared with other entries: the record's NAME becomes the
            // attribute "id", and its ID becomes the text.
            m_w.attribute("id", utf8(code.NAME.str()));
            m_w.text(utf8(code.ID.str()));
            m_w.close();
        }
        m_w.close();
    }

    void modules()
    {
        bool any = false;
        for (const Device &d : m_c.mtDevice) {
            if (!d.VISIBLE || d.ID == 0)
                continue;
            any = true;
            entry(d.ID);
            text("using", onOff(d.CHECK));
            text("name", d.DEVICENAME.str());
            // Any type other than the one with four outputs is written as KAVEN8.
            text("type", d.IDDEVTYPE == moduleType::fourOutputs ? "KAVEN4" : "KAVEN8");
            text("ID", d.DEVADDR.str());
            m_w.close();
            step();
        }
        // Hidden records and the one with ID 0 do not count, so a table holding nothing else is an
        // empty section.
        if (!any)
            emptySection();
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
    // A reference, not a copy: the callback is called up to the last record, so the builder must
    // not be stored beyond it.
    const ProgressFn &m_progress;
    DocumentWriter m_w;
    // Runs on across all sections and is never reset, so the reported progress only grows.
    int m_steps = 0;
    // Reused by each utf8() call, which spares an allocation for most texts but allows only one
    // result at a time.
    std::string m_buf;
    char m_digits[16] = {};
};

} // namespace

// A failed build and a document over the size limit both come back as an empty array; the caller
// cannot tell them apart.
QByteArray exportDocument(Configuration &c, const ProgressFn &progress)
{
    // Held for the whole build, while the sections change the filters and current records of the
    // tables.
    LoadingScope loading(c);
    QByteArray bytes = Builder(c, progress).build();
    // Never a document that the program's own read would refuse.
    if (bytes.size() > maxDocumentSize)
        return {};
    return bytes;
}

WriteResult writeDocumentFile(const QString &path, const QByteArray &bytes, Language lang)
{
    // An empty document means the build failed; never put it over a good file.
    if (bytes.isEmpty())
        return {false, QStringLiteral("The document is empty; nothing was written.")};
    // The new file is renamed over the old name: a pipe or a device node
    // there would be replaced by a plain file, not written to.
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        return {false, notRegularTarget(lang).arg(QDir::toNativeSeparators(path))};
    // QSaveFile writes to a temporary file, so the failures below leave the old document as it
    // was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    // Documents hold access codes and SIM PINs: a new one is readable by its
    // owner only. One that exists keeps its mode (the save carries it over).
    if (!target.exists() && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        // The message is fetched before cancelWriting(), so that the cancelling cannot alter it.
        const QString error = file.errorString();
        file.cancelWriting();
        return {false, error};
    }
    // A short write is a failure too, not just an error return.
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return {false, error};
    }
    // commit() does not check its final flush: a drive that fills up would
    // get the cut document in place of the old one. Flush and check first.
    errno = 0;
    // errno was cleared just before, so a value other than 0 stems from this flush and gives the
    // system's own reason; otherwise the file's message has to do.
    if (!file.flush()) {
        const int err = errno;
        const QString error = err != 0 ? qt_error_string(err) : file.errorString();
        file.cancelWriting();
        return {false, error};
    }
    // Only this step puts the new document under the target name.
    if (!file.commit())
        return {false, file.errorString()};
    return {};
}

QString withXmlExtension(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    // Only the file name is looked at, not the folders: "site.a/plan" becomes "site.a/plan.xml",
    // while "plan.cfg" and a path ending in a slash stay as they are.
    if (name.isEmpty() || name.contains(QLatin1Char('.')))
        return path;
    return path + QStringLiteral(".xml");
}

} // namespace olvec
