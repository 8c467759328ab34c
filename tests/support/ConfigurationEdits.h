#pragma once

// Edits of a configuration a test table names per row: a zone's, an
// output's, a user's fields, the settings, or a document body read over it.

#include "document/Importer.h"
#include "model/Configuration.h"

#include <QtTest>

#include <functional>

namespace olvec::test {

using Edit = std::function<void(Configuration &)>;

// A document of the model `c` is of whose root holds `body`, read over `c`.
inline void importBody(Configuration &c, const char *body)
{
    const QByteArray doc = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><document ppkp=\"")
                           + c.panelIdentifier().toUtf8() + "\" ver=\"1\">" + body + "</document>";
    const ImportResult r = importDocument(c, doc, ImportCaller::Device);
    QVERIFY2(r.ok, qPrintable(r.error));
}

template <class R>
void editWhere(Table<R> &t, const std::function<bool(const R &)> &which, const std::function<void(R &)> &f)
{
    for (int i = 0; i < t.size(); ++i)
        if (which(t.at(i)))
            t.editAt(i, f);
}

inline Edit zone(int id, std::function<void(Zone &)> f)
{
    return [id, f](Configuration &c) { editWhere<Zone>(c.mtZone, [id](const Zone &z) { return z.ID == id; }, f); };
}
inline Edit output(int id, std::function<void(Output &)> f)
{
    return [id, f](Configuration &c) { editWhere<Output>(c.mtOuts, [id](const Output &o) { return o.ID == id; }, f); };
}
inline Edit user(int id, std::function<void(User &)> f)
{
    return [id, f](Configuration &c) { editWhere<User>(c.mtUsers, [id](const User &u) { return u.ID == id; }, f); };
}
inline Edit settings(std::function<void(Settings &)> f)
{
    return [f](Configuration &c) { f(c.settings); };
}
inline Edit body(const char *b)
{
    return [b](Configuration &c) { importBody(c, b); };
}
inline Edit both(Edit a, Edit b)
{
    return [a, b](Configuration &c) {
        a(c);
        b(c);
    };
}
inline const Edit nothing = [](Configuration &) {};

// A communicator on GPRS with one channel; a module of eight relays.
inline constexpr char gsm[] = "<network><SIM id=\"1\"><APN>internet</APN><PIN>1111</PIN></SIM>"
                              "<SIM id=\"2\"><APN>internet</APN><PIN></PIN></SIM>"
                              "<PCN><active>true</active><test_time pType=\"GPRS\">10</test_time><channels>"
                              "<i id=\"1\"><type>GPRS</type><ip>10.0.0.1</ip><port>5000</port></i></channels></PCN>"
                              "<protocols><i id=\"1\"><type>CID</type><ser_key>1234</ser_key></i></protocols></network>";
inline constexpr char module1[] = "<modules><i id=\"1\"><using>on</using><name>Stair relays</name><type>KAVEN8</type>"
                                  "<ID>000-000-001</ID></i></modules>";

} // namespace olvec::test
