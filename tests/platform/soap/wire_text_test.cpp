// What the writer puts on the wire always parses and reads back as it was:
// characters XML 1.0 cannot carry are refused naming their element, carriage
// returns and negative zero survive the round trip, and a captured schema
// document is copied with its own prefixes whatever prefixes the writer chose.

#include "fixture/Alfa.h"
#include "gama/Gama.h"
#include "unit_registries.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace platform::soap;
namespace alfa = soapfixture::Alfa;
namespace gama = soapfixture::Gama;

namespace {

const QString cargaNs = QStringLiteral("http://schemas.datacontract.org/2004/07/Fixture.Carga");
const QString gamaNs = QStringLiteral("http://fixture.example/Service.asmx");
const QString xsNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");

// The parser's complaint about xml, or empty when it is well-formed.
QString xmlError(const QByteArray& xml)
{
    // atEnd() turns true both at the end of the document and after a parse error, so the loop
    // stops on malformed input too, and hasError() afterwards tells the two apart.
    QXmlStreamReader r(xml);
    while (!r.atEnd())
        r.readNext();
    return r.hasError() ? r.errorString() : QString();
}

// The root name is fixed here, which is why each path expected from the writer in the refusal test
// starts with Veiculo.
QByteArray writeVehicle(const RemotableTypeRegistry& types, const alfa::Veiculo2& v)
{
    return writeObject(types, v, cargaNs, QStringLiteral("Veiculo"));
}

// The type is recognised by the address of its descriptor, and the static_cast rests on that
// match. release() hands the object over to the typed pointer, so it has one owner throughout.
std::unique_ptr<alfa::Veiculo2> readVehicle(
    const RemotableTypeRegistry& types, const QByteArray& xml)
{
    auto back = readObject(types, xml);
    EXPECT_EQ(&back->classDesc(), &alfa::descriptors::Veiculo2);
    return std::unique_ptr<alfa::Veiculo2>(static_cast<alfa::Veiculo2*>(back.release()));
}

TEST(WireText, CharactersXmlCannotCarryAreRefusedNamingTheirElement)
{
    UnitRegistries reg { &alfa::clientUnit() };
    struct Case
    {
        const char* what;
        QString bad;
        const char* shown;
    };
    // Tab, line feed and carriage return are absent because XML 1.0 allows them; the round-trip
    // test covers those. A surrogate counts as a character only as a high one followed by a low
    // one, so two high ones in a row are refused like a lone one.
    const Case cases[] = {
        { "NUL", QString(QChar(u'\0')), "U+0000" },
        { "start of heading", QStringLiteral("\x01"), "U+0001" },
        { "backspace", QStringLiteral("\x08"), "U+0008" },
        { "vertical tab", QStringLiteral("\x0b"), "U+000B" },
        { "form feed", QStringLiteral("\x0c"), "U+000C" },
        { "shift out", QStringLiteral("\x0e"), "U+000E" },
        { "unit separator", QStringLiteral("\x1f"), "U+001F" },
        { "U+FFFE", QString(QChar(0xFFFE)), "U+FFFE" },
        { "U+FFFF", QString(QChar(0xFFFF)), "U+FFFF" },
        { "a high surrogate alone", QString(QChar(0xD83D)), "U+D83D" },
        { "a low surrogate alone", QString(QChar(0xDE00)), "U+DE00" },
        { "two high surrogates", QString(QChar(0xD83D)) + QChar(0xD83D), "U+D83D" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The neighbours keep the bad character away from both ends of the text and cannot
        // complete a pair: a lone U+D83D is followed by z, and a lone U+DE00 is preceded by a.
        const QString text = QStringLiteral("a") + c.bad + QStringLiteral("z");
        // One spot in the object that can hold text: put stores the bad text there, and element is
        // the path the writer must report, counted from the root.
        struct Where
        {
            const char* element;
            std::function<void(alfa::Veiculo2&)> put;
        };
        // The lambdas hold text by reference, so this table has to be rebuilt for each case. In
        // the Apelidos entry the second item is the bad one, yet the expected path carries just
        // the item's element name, without an index.
        const Where places[] = {
            { "Veiculo/Placa", [&](alfa::Veiculo2& v) { v.SetPlaca(text); } },
            { "Veiculo/Apelidos/string",
                [&](alfa::Veiculo2& v) {
                    v.SetApelidos({ QStringLiteral("ok"), text });
                } },
            { "Veiculo/Extra", [&](alfa::Veiculo2& v) { v.SetExtra(Variant(text)); } },
            { "Veiculo/Reboques/Veiculo/Placa",
                [&](alfa::Veiculo2& v) {
                    ObjectArray<alfa::Veiculo2> reboques;
                    reboques.appendNew()->SetPlaca(text);
                    v.SetReboques(std::move(reboques));
                } },
        };
        for (const Where& where : places) {
            SCOPED_TRACE(where.element);
            alfa::Veiculo2 v;
            where.put(v);
            // Reaching ADD_FAILURE means the writer let the character through. For NUL in the
            // first place the whole message must be "element Veiculo/Placa holds U+0000, a
            // character XML 1.0 cannot carry".
            try {
                const QByteArray xml = writeVehicle(reg.types, v);
                ADD_FAILURE() << "written: " << xml.toStdString();
            } catch (const SoapError& e) {
                EXPECT_EQ(std::string(e.what()),
                    std::string("element ") + where.element + " holds " + c.shown
                        + ", a character XML 1.0 cannot carry");
            }
        }
    }
    // A parameter of a request names itself.
    const int32_t codigo = 1;
    // The literal is split because a hex escape swallows every hex digit after it: joined up,
    // \x01f would be read as U+001F and the f of "fico" would be lost.
    const QString nome = QStringLiteral("Frigor\x01"
                                        "fico");
    const alfa::UnidadeMedida2 unidade = alfa::UnidadeMedida2::KG;
    // The arguments carry values but no names, so the nome in the expected message has to come
    // from the description of Buscar; their order here must match its parameters.
    const Argument args[] = { Argument::of(codigo), Argument::of(nome), Argument::of(unidade),
        Argument::ofObject(nullptr) };
    try {
        writeRequest(reg.wire(), alfa::descriptors::IAlfa, QStringLiteral("Buscar"), args);
        ADD_FAILURE() << "a request with U+0001 was written";
    } catch (const SoapError& e) {
        EXPECT_EQ(
            std::string(e.what()), "element nome holds U+0001, a character XML 1.0 cannot carry");
    }
}

TEST(WireText, EveryOtherCharacterRoundTripsAsItWas)
{
    UnitRegistries reg { &alfa::clientUnit() };
    // A parser turns a bare carriage return, or one with its line feed, into a single line feed,
    // so "a\rb\r\r\nc\n" written raw would come back as "a\nb\n\nc\n". The other texts probe
    // trimming of outer blanks, surrogate pairs, the code points bordering the forbidden ranges,
    // markup characters with the ]]> sequence, and empty text.
    const QString texts[] = {
        QStringLiteral("linha 1\r\nlinha 2"),
        QStringLiteral("\r"),
        QStringLiteral("a\rb\r\r\nc\n"),
        QStringLiteral("\t tab, espaço \n"),
        QString::fromUtf8("\xF0\x9F\x9A\x9A caminhão"), // a character above U+FFFF
        QString(QChar(0xD7FF)) + QChar(0xE000) + QChar(0xFFFD),
        QStringLiteral("<&>\"' ]]>"),
        QString(),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        alfa::Veiculo2 v;
        v.SetPlaca(text);
        // The same text also travels as array items and inside a variant, where the reader must
        // restore the string kind as well: variants of different kinds do not compare equal.
        v.SetApelidos({ text, text });
        v.SetExtra(Variant(text));
        const QByteArray xml = writeVehicle(reg.types, v);
        // Checked before reading back, so a broken document is reported with its text and ends the
        // test here.
        ASSERT_EQ(xmlError(xml), QString()) << xml.toStdString();
        auto back = readVehicle(reg.types, xml);
        EXPECT_EQ(back->GetPlaca(), text);
        EXPECT_EQ(back->GetApelidos(), v.GetApelidos());
        EXPECT_EQ(back->GetExtra(), Variant(text));
    }
}

TEST(WireText, NegativeZeroKeepsItsSign)
{
    UnitRegistries reg { &alfa::clientUnit() };
    alfa::Veiculo2 v;
    v.SetExtra(Variant(-0.0));
    const QByteArray xml = writeVehicle(reg.types, v);
    EXPECT_TRUE(xml.contains(">-0</")) << xml.toStdString();
    auto back = readVehicle(reg.types, xml);
    // The kind comes first because an integer has no negative zero: "-0" read back as one would
    // lose the sign.
    ASSERT_EQ(back->GetExtra().kind(), Variant::Kind::Double);
    // -0.0 == 0.0 holds, so this line checks the value alone and signbit below checks the sign.
    // Writing plain 0.0 afterwards shows that the minus is not put on every zero.
    EXPECT_EQ(back->GetExtra().toDouble(), 0.0);
    EXPECT_TRUE(std::signbit(back->GetExtra().toDouble()));
    v.SetExtra(Variant(0.0));
    EXPECT_TRUE(writeVehicle(reg.types, v).contains(">0</"));
}

// A schema that declares n2, the prefix the writer gives the second namespace
// it meets, held by the dataset class and written again.
TEST(WireText, ACapturedSchemaIsWrittenWithItsOwnPrefixes)
{
    UnitRegistries reg { &gama::clientUnit() };
    // The traps in this reply: xs is declared outside the schema element, n2 is used inside an
    // attribute value where renaming prefixes would not reach it, and the default namespace
    // applies to Livre but not to unprefixed attributes.
    const QByteArray reply = QStringLiteral(
        "<d:ReturnDataset xmlns:d=\"%1\" xmlns:xs=\"%2\"><xs:schema id=\"NewDataSet\" "
        "xmlns:n2=\"urn:tabelas\" xmlns=\"urn:padrao\"><xs:element name=\"Table\" "
        "type=\"n2:Linha\"/><xs:element name=\"Nota\" type=\"xs:string\">&#xD;</xs:element>"
        "<Livre n2:marca=\"1\"/></xs:schema></d:ReturnDataset>")
                                 .arg(gamaNs, xsNs)
                                 .toUtf8();
    auto holder = readObject(reg.types, reply, &gama::descriptors::ReturnDataset2);
    const IXMLDocument schema = static_cast<gama::ReturnDataset2&>(*holder).Getschema();
    ASSERT_TRUE(schema);
    // The document stands alone: xs, declared on the envelope's side, comes along.
    EXPECT_EQ(xmlError(schema->xml()), QString()) << schema->xml().toStdString();
    EXPECT_EQ(schema->rootNamespace(), xsNs);

    const QByteArray written
        = writeObject(reg.types, *holder, gamaNs, QStringLiteral("ReturnDataset"));
    ASSERT_EQ(xmlError(written), QString()) << written.toStdString();
    EXPECT_TRUE(written.contains("type=\"n2:Linha\"")) << written.toStdString();

    // Read again, every element and attribute keeps its namespace, and n2 in
    // the QName value still means the tables' namespace.
    auto again = readObject(reg.types, written, &gama::descriptors::ReturnDataset2);
    const IXMLDocument copy = static_cast<gama::ReturnDataset2&>(*again).Getschema();
    ASSERT_TRUE(copy);
    QXmlStreamReader r(copy->xml());
    // A flat record of the copy: elements as "namespace name", attributes as "namespace
    // name=value", so an attribute without a namespace starts with a blank. Of the declarations
    // only n2 is listed, which leaves the writer free to add others. Any character data is
    // recorded too, so added indentation would fail the comparison.
    QStringList seen;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            seen << r.namespaceUri().toString() + QLatin1Char(' ') + r.name().toString();
            for (const auto& d : r.namespaceDeclarations())
                if (d.prefix() == QLatin1String("n2"))
                    seen << QStringLiteral("n2=") + d.namespaceUri().toString();
            for (const auto& a : r.attributes())
                seen << a.namespaceUri().toString() + QLatin1Char(' ') + a.name().toString()
                        + QLatin1Char('=') + a.value().toString();
        } else if (r.isCharacters()) {
            // A carriage return is spelled CR so that it shows up in a failure message.
            seen << (r.text() == QLatin1String("\r") ? QStringLiteral("CR") : r.text().toString());
        }
    }
    // The loop also ends on a parse error, which would leave the list cut short.
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(seen.join(QLatin1Char('|')),
        QStringLiteral("%1 schema|n2=urn:tabelas| id=NewDataSet|%1 element| name=Table| "
                       "type=n2:Linha|%1 element| name=Nota| type=xs:string|CR|urn:padrao Livre|"
                       "urn:tabelas marca=1")
            .arg(xsNs));
}

} // namespace
