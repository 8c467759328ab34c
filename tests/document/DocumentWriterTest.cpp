// The streaming writer must give exactly the bytes libxml2's indenting
// serialiser gives the same tree (with CR LF line ends): files written
// before and readers on the panel rely on them.

#include "document/DocumentWriter.h"

#include <QTest>

#include <libxml/globals.h>
#include <libxml/tree.h>

using namespace olvec;

namespace {

const xmlChar *X(const char *s)
{
    return reinterpret_cast<const xmlChar *>(s);
}

// <document a="..."><leaf k="...">text</leaf><empty k="..."/><list><i>text</i></list><blank>LF TAB</blank></document>
QByteArray throughTree(const QByteArray &text, const QByteArray &attribute)
{
    xmlDocPtr doc = xmlNewDoc(X("1.0"));
    xmlNodePtr root = xmlNewDocNode(doc, nullptr, X("document"), nullptr);
    xmlDocSetRootElement(doc, root);
    xmlNewProp(root, X("a"), X(attribute.constData()));
    xmlNodePtr leaf = xmlNewChild(root, nullptr, X("leaf"), nullptr);
    xmlNewProp(leaf, X("k"), X(attribute.constData()));
    xmlAddChild(leaf, xmlNewDocText(doc, X(text.constData())));
    xmlNewProp(xmlNewChild(root, nullptr, X("empty"), nullptr), X("k"), X(attribute.constData()));
    xmlNodePtr list = xmlNewChild(root, nullptr, X("list"), nullptr);
    xmlAddChild(xmlNewChild(list, nullptr, X("i"), nullptr), xmlNewDocText(doc, X(text.constData())));
    xmlAddChild(xmlNewChild(root, nullptr, X("blank"), nullptr), xmlNewDocText(doc, X("\n\t")));

    const char *oldIndent = xmlTreeIndentString;
    const int oldIndentOn = xmlIndentTreeOutput;
    xmlTreeIndentString = "\t";
    xmlIndentTreeOutput = 1;
    xmlChar *mem = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc, &mem, &size, "Windows-1251", 1);
    xmlTreeIndentString = oldIndent;
    xmlIndentTreeOutput = oldIndentOn;
    xmlFreeDoc(doc);
    QByteArray out(reinterpret_cast<const char *>(mem), size);
    xmlFree(mem);
    return out.replace("\n", "\r\n");
}

QByteArray throughWriter(const QByteArray &text, const QByteArray &attribute)
{
    DocumentWriter w;
    w.open("document");
    w.attribute("a", attribute.constData());
    w.open("leaf");
    w.attribute("k", attribute.constData());
    w.text(text.constData());
    w.close();
    w.open("empty");
    w.attribute("k", attribute.constData());
    w.close();
    w.open("list");
    w.open("i");
    w.text(text.constData());
    w.close();
    w.close();
    w.open("blank");
    w.text("\n\t");
    w.close();
    w.close();
    return w.finish();
}

} // namespace

class DocumentWriterTest : public QObject {
    Q_OBJECT

private slots:
    void sameBytesAsTheTreeSerialiser_data()
    {
        QTest::addColumn<QByteArray>("value"); // UTF-8, used as text and as attribute value
        QTest::newRow("plain") << QByteArray("ZONE_AL");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("markup") << QByteArray("a<b>&c\"d'e");
        QTest::newRow("line ends") << QByteArray("one\r\ntwo\nthree\r");
        QTest::newRow("tab") << QByteArray("a\tb");
        QTest::newRow("Cyrillic") << QStringLiteral("Зона №2 ї").toUtf8();
        QTest::newRow("outside the code page") << QStringLiteral("Hall \u2713 Caf\u00e9").toUtf8();
        QTest::newRow("outside the BMP") << QByteArray("Fire \xF0\x9F\x94\xA5");
        QTest::newRow("everything") << QStringLiteral("<Зона>&\u2713\r\n\t\"").toUtf8();
    }
    void sameBytesAsTheTreeSerialiser()
    {
        QFETCH(QByteArray, value);
        const QByteArray expected = throughTree(value, value);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(throughWriter(value, value), expected);
    }

    // Markup beyond the encoder's first flush still comes out whole.
    void largeDocument()
    {
        DocumentWriter w;
        w.open("document");
        for (int k = 0; k < 20000; ++k) {
            w.open("i");
            w.attribute("id", QByteArray::number(k).constData());
            w.text("Зона");
            w.close();
        }
        w.close();
        const QByteArray doc = w.finish();
        QCOMPARE(doc.count("<i id="), 20000);
        QVERIFY(doc.endsWith("\t<i id=\"19999\">\xC7\xEE\xED\xE0</i>\r\n</document>\r\n"));
    }
};

QTEST_GUILESS_MAIN(DocumentWriterTest)
#include "DocumentWriterTest.moc"
