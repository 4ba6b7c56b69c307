// Message objects: which members a request carries ("specified" flags, nil,
// required members), and who frees what (unique owners, whole trees, counted
// XML documents).

#include "fixture/Alfa.h"
#include "gama/Gama.h"
#include "unit_registries.h"
#include "xml_children.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

using namespace platform::soap;
namespace alfa = soapfixture::Alfa;
namespace gama = soapfixture::Gama;

namespace {

// Each row of a table pairs a member kind with a lambda that writes it, a lambda that reads its
// flag, and four expected results. A parameterized test applies one Write to a fresh vehicle,
// serialises it with writeObject and inspects the child element that comes out. The enumerators
// double as column indices into the expectations, so their order matters. The ownership tests call
// the same kind of setters but compare a global count of live objects with a baseline taken first,
// so nothing unrelated may create or free such objects in between.
enum class Write { NeverSet, SetEmpty, SetValue, SetNil };

// The text ends up in generated test names as well as in failure output, so it may hold only
// letters, digits and underscores.
const char* writeName(Write w)
{
    switch (w) {
    case Write::NeverSet:
        return "never_set";
    case Write::SetEmpty:
        return "set_empty";
    case Write::SetValue:
        return "set_value";
    case Write::SetNil:
        return "set_nil";
    }
    // Reached only by a value outside the enumerators. With no default label, a compiler can still
    // warn when a new enumerator lacks a case.
    return "";
}

// What the request then carries for the member.
struct Expect
{
    // When this is false the test returns before it looks at the other two fields, so { false } is
    // a complete expectation.
    bool present;
    const char* text = ""; // the element's text (items: concatenated)
    bool nil = false;
};

// A new row gives four more test cases with no other edit, because the case list is built from the
// size of the table.
struct MatrixRow
{
    const char* kind;
    const char* element;
    // Does nothing for a Write it has no branch for. That is how NeverSet, and SetNil on a kind
    // without nil, leave the member untouched.
    std::function<void(alfa::Veiculo2&, Write)> apply;
    std::function<bool(const alfa::Veiculo2&)> specified;
    // Indexed by int(Write), so the four initialisers must stay in enumerator order, and the size
    // must grow with the enumeration.
    Expect expect[4]; // per Write
};

const std::vector<MatrixRow>& matrix()
{
    // Built on the first call and kept until the program ends, so references into it stay valid
    // for the printer, the name generator and the test body.
    static const std::vector<MatrixRow> rows = {
        { "string", "Placa",
            [](alfa::Veiculo2& v, Write w) {
                // A null QString still counts as a write: the element is expected to be there with
                // empty text, unlike the never-set case.
                if (w == Write::SetEmpty)
                    v.SetPlaca(QString());
                if (w == Write::SetValue)
                    v.SetPlaca(QStringLiteral("ABC1D23"));
            },
            [](const alfa::Veiculo2& v) { return v.Placa_Specified(); },
            { { false }, { true, "" }, { true, "ABC1D23" }, { false } } },
        { "int", "Eixos",
            [](alfa::Veiculo2& v, Write w) {
                // Zero must not be mistaken for "not set"; the element is expected with the text
                // 0.
                if (w == Write::SetEmpty)
                    v.SetEixos(0);
                if (w == Write::SetValue)
                    v.SetEixos(-3);
            },
            [](const alfa::Veiculo2& v) { return v.Eixos_Specified(); },
            { { false }, { true, "0" }, { true, "-3" }, { false } } },
        { "boolean", "Ativo",
            [](alfa::Veiculo2& v, Write w) {
                if (w == Write::SetEmpty)
                    v.SetAtivo(false);
                if (w == Write::SetValue)
                    v.SetAtivo(true);
            },
            [](const alfa::Veiculo2& v) { return v.Ativo_Specified(); },
            { { false }, { true, "false" }, { true, "true" }, { false } } },
        // decimal and dateTime (o): not nillable, so "set to no object" writes the zero value
        { "decimal", "Peso",
            [](alfa::Veiculo2& v, Write w) {
                if (w == Write::SetEmpty)
                    v.SetPeso(std::make_unique<TXSDecimal>());
                // The trailing zero is not kept: 1234.50 goes in and 1234.5 is expected in the
                // XML.
                if (w == Write::SetValue)
                    v.SetPeso(std::make_unique<TXSDecimal>(QStringLiteral("1234.50")));
                if (w == Write::SetNil)
                    v.SetPeso(nullptr);
            },
            [](const alfa::Veiculo2& v) { return v.Peso_Specified(); },
            { { false }, { true, "0" }, { true, "1234.5" }, { true, "0" } } },
        { "dateTime", "Data",
            [](alfa::Veiculo2& v, Write w) {
                // A default-constructed date is expected without an offset, while the parsed value
                // below keeps its -03:00.
                if (w == Write::SetEmpty)
                    v.SetData(std::make_unique<TXSDateTime>());
                if (w == Write::SetValue)
                    v.SetData(
                        std::make_unique<TXSDateTime>(QStringLiteral("2026-11-30T08:00:00-03:00")));
                if (w == Write::SetNil)
                    v.SetData(nullptr);
            },
            [](const alfa::Veiculo2& v) { return v.Data_Specified(); },
            { { false }, { true, "0001-01-01T00:00:00" }, { true, "2026-11-30T08:00:00-03:00" },
                { true, "0001-01-01T00:00:00" } } },
        // a class member (o, n): nil is a nil-marked element
        { "class", "Dono",
            [](alfa::Veiculo2& v, Write w) {
                // An owner with no member set gives an empty element that is not nil. Only the
                // null pointer further down gives the nil mark, so the two cells differ in that
                // flag alone.
                if (w == Write::SetEmpty)
                    v.SetDono(std::make_unique<alfa::Empresa3>());
                if (w == Write::SetValue) {
                    auto e = std::make_unique<alfa::Empresa3>();
                    e->SetCNPJ(QStringLiteral("12345678000190"));
                    v.SetDono(std::move(e));
                }
                if (w == Write::SetNil)
                    v.SetDono(nullptr);
            },
            [](const alfa::Veiculo2& v) { return v.Dono_Specified(); },
            { { false }, { true, "" }, { true, "12345678000190" }, { true, "", true } } },
        { "anyType", "Extra",
            [](alfa::Veiculo2& v, Write w) {
                // A variant holding an empty string and a variant holding nothing are different
                // values: the first is expected as an empty element, the second as a nil one.
                if (w == Write::SetEmpty)
                    v.SetExtra(Variant(QString()));
                if (w == Write::SetValue)
                    v.SetExtra(Variant(int64_t(42)));
                if (w == Write::SetNil)
                    v.SetExtra(Variant());
            },
            [](const alfa::Veiculo2& v) { return v.Extra_Specified(); },
            { { false }, { true, "" }, { true, "42" }, { true, "", true } } },
        { "array of int", "Codigos",
            [](alfa::Veiculo2& v, Write w) {
                // An empty array still writes its wrapper element, with no items in it; leaving
                // the member unset writes no wrapper.
                if (w == Write::SetEmpty)
                    v.SetCodigos({});
                // Each number gets its own item element; the expected 78 is the text of both items
                // joined by deepText.
                if (w == Write::SetValue)
                    v.SetCodigos({ 7, 8 });
            },
            [](const alfa::Veiculo2& v) { return v.Codigos_Specified(); },
            { { false }, { true, "" }, { true, "78" }, { false } } },
        { "array of class", "Reboques",
            [](alfa::Veiculo2& v, Write w) {
                if (w == Write::SetEmpty)
                    v.SetReboques({});
                if (w == Write::SetValue) {
                    ObjectArray<alfa::Veiculo2> r;
                    // The array owns the new trailer and appendNew hands back a pointer to it, so
                    // the trailer is filled in before the array is moved into the vehicle.
                    r.appendNew()->SetPlaca(QStringLiteral("R1"));
                    v.SetReboques(std::move(r));
                }
            },
            [](const alfa::Veiculo2& v) { return v.Reboques_Specified(); },
            { { false }, { true, "" }, { true, "R1" }, { false } } },
    };
    return rows;
}

// Holds an index instead of a copy of the row, so row must stay below matrix().size().
struct MatrixCase
{
    size_t row;
    Write write;
};

// GoogleTest finds this by argument type and prints, for example, string/set_nil instead of the
// raw bytes of the struct.
void PrintTo(const MatrixCase& c, std::ostream* os)
{
    *os << matrix()[c.row].kind << '/' << writeName(c.write);
}

class SpecifiedMatrix : public ::testing::TestWithParam<MatrixCase>
{
};

// Concatenated text below an element (items and members included).
QString deepText(const QByteArray& xml, const QString& name)
{
    QXmlStreamReader r(xml);
    QString text;
    // Depth below the named element, 0 while outside it. For Codigos with items 7 and 8 it runs 1,
    // 2, 1, 2, 1, 0, so text in nested elements counts and text after the closing tag does not.
    int inside = 0;
    // Malformed XML also ends the loop, and the text gathered so far is returned.
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && (inside || r.name() == name))
            ++inside;
        else if (r.isEndElement() && inside)
            --inside;
        else if (r.isCharacters() && inside)
            text += r.text();
    }
    return text;
}

TEST_P(SpecifiedMatrix, WrittenExactlyWhenSpecified)
{
    const MatrixRow& row = matrix()[GetParam().row];
    const Write write = GetParam().write;
    const Expect& expect = row.expect[int(write)];
    // Scalars, strings and arrays have no nil: their "set to nil" cell writes nothing.
    UnitRegistries reg { &alfa::clientUnit() };
    alfa::Veiculo2 v;
    row.apply(v, write);
    // Any write marks the member specified, nothing else does.
    const bool wrote = write != Write::NeverSet && (expect.present || write != Write::SetNil);
    // For SetNil the table decides: Placa expects no element, so wrote is false, while Peso
    // expects one, so wrote is true.
    EXPECT_EQ(row.specified(v), wrote);

    // The root gets the namespace urn:t, which differs from the one expected on the member, so the
    // last check would notice a member that merely took over the root's namespace.
    const QByteArray xml
        = writeObject(reg.types, v, QStringLiteral("urn:t"), QStringLiteral("Veiculo"));
    const auto children = xmlChildren(xml);
    const XmlChild* c = findChild(children, QString::fromLatin1(row.element));
    ASSERT_EQ(c != nullptr, expect.present) << xml.constData();
    // The assertion above has already settled presence, so a null pointer here means that absence
    // was expected and nothing is left to compare.
    if (!c)
        return;
    EXPECT_EQ(c->nil, expect.nil);
    EXPECT_EQ(deepText(xml, QString::fromLatin1(row.element)), QString::fromUtf8(expect.text))
        << xml.constData();
    // Members are in the namespace of the declaring class's XML type.
    EXPECT_EQ(c->ns, QStringLiteral("http://schemas.datacontract.org/2004/07/Fixture.Carga"));
}

// Crosses every row with every Write: 9 rows by 4 values give 36 cases.
std::vector<MatrixCase> allCases()
{
    std::vector<MatrixCase> out;
    for (size_t r = 0; r < matrix().size(); ++r)
        for (Write w : { Write::NeverSet, Write::SetEmpty, Write::SetValue, Write::SetNil })
            out.push_back({ r, w });
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Members, SpecifiedMatrix, ::testing::ValuesIn(allCases()), [](const auto& info) {
        // GoogleTest rejects spaces and duplicates in test names, so "array of int" with SetNil
        // becomes array_of_int_set_nil, and each kind in the table must be unique.
        std::string kind = matrix()[info.param.row].kind;
        for (char& ch : kind)
            if (ch == ' ')
                ch = '_';
        return kind + "_" + writeName(info.param.write);
    });

TEST(RequiredMembers, AreAlwaysWrittenSetOrNot)
{
    UnitRegistries reg { &gama::clientUnit() };
    gama::Viagem v; // Prioridade int, Data dateTime, Valor decimal: required, not nillable
    const auto children
        = xmlChildren(writeObject(reg.types, v, QStringLiteral("urn:t"), QStringLiteral("Viagem")));
    // Fatal on a mismatch, because the checks below index the children by position.
    ASSERT_EQ(children.size(), 3u); // Entregas (o) never set: absent
    EXPECT_EQ(children[0].name, QStringLiteral("Prioridade"));
    EXPECT_EQ(children[0].text, QStringLiteral("0"));
    EXPECT_EQ(children[1].text, QStringLiteral("0001-01-01T00:00:00"));
    EXPECT_EQ(children[2].text, QStringLiteral("0"));

    gama::Item item; // Quantidade decimal (required), Validade dateTime (required, nillable)
    const auto itemChildren = xmlChildren(
        writeObject(reg.types, item, QStringLiteral("urn:t"), QStringLiteral("Item")));
    ASSERT_EQ(itemChildren.size(), 2u);
    EXPECT_EQ(itemChildren[0].text, QStringLiteral("0"));
    // Never set and still written: a required member that can be nil goes out as nil, where the
    // required decimal before it falls back to 0.
    EXPECT_TRUE(itemChildren[1].nil);
}

// ---------------------------------------------------------------------------
// Ownership

// A deep tree: a vehicle with trailers that have trailers, owners, decimals
// and dates at every level.
std::unique_ptr<alfa::Veiculo2> deepTree(int depth, int width)
{
    auto v = std::make_unique<alfa::Veiculo2>();
    v->SetPeso(std::make_unique<TXSDecimal>(QStringLiteral("10.5")));
    v->SetData(std::make_unique<TXSDateTime>(2026, 1, 2));
    auto owner = std::make_unique<alfa::Empresa3>();
    // An array of enumeration values adds nothing to the live count, so each vehicle accounts for
    // four objects: itself, the decimal, the date and the owner.
    owner->SetDias({ alfa::DiaSemana::Domingo });
    v->SetDono(std::move(owner));
    // A depth of 0 gives a vehicle without trailers. deepTree(4, 3) builds 1 + 3 + 9 + 27 + 81 =
    // 121 vehicles.
    if (depth > 0) {
        ObjectArray<alfa::Veiculo2> trailers;
        for (int i = 0; i < width; ++i)
            trailers.append(deepTree(depth - 1, width));
        v->SetReboques(std::move(trailers));
    }
    return v;
}

TEST(Ownership, FreeingTheRootFreesTheWholeTreeOnce)
{
    // The count covers the whole process, so the checks compare differences and not absolute
    // numbers.
    const long baseline = TRemotable::liveInstances();
    {
        auto root = deepTree(4, 3);
        // 121 vehicles, each with a decimal, a date-time and an owner
        EXPECT_EQ(TRemotable::liveInstances() - baseline, 121 * 4);
    }
    EXPECT_EQ(TRemotable::liveInstances(), baseline);
}

// One array or object in two members cannot even be written down: the holders only move.
static_assert(!std::is_copy_constructible_v<ObjectArray<alfa::Veiculo2>>);
static_assert(!std::is_copy_assignable_v<Owned<alfa::Empresa3>>);
static_assert(!std::is_copy_constructible_v<alfa::Veiculo2>);

TEST(Ownership, AssigningAgainReleasesWhatWasHeld)
{
    const long baseline = TRemotable::liveInstances();
    alfa::Veiculo2 v;
    v.SetDono(std::make_unique<alfa::Empresa3>());
    v.SetDono(std::make_unique<alfa::Empresa3>()); // the first owner is freed here
    v.SetPeso(std::make_unique<TXSDecimal>(QStringLiteral("1")));
    v.SetPeso(std::make_unique<TXSDecimal>(QStringLiteral("2")));
    ObjectArray<alfa::Veiculo2> first;
    first.appendNew();
    first.appendNew();
    v.SetReboques(std::move(first));
    ObjectArray<alfa::Veiculo2> second;
    second.appendNew();
    v.SetReboques(std::move(second)); // the two trailers of the first array are freed
    // The moved-from arrays are still in scope here, so a total of 4 also shows that they no
    // longer hold any trailers.
    EXPECT_EQ(TRemotable::liveInstances() - baseline, 1 /* v */ + 1 + 1 + 1);
    EXPECT_EQ(v.GetPeso()->text(), QStringLiteral("2"));
    EXPECT_EQ(v.GetReboques().size(), 1);
    // Giving back the object already held changes nothing (and frees nothing).
    alfa::Empresa3* held = v.GetDono();
    // During this call the vehicle and the temporary pointer refer to the same object. A setter
    // that simply released the old value first would destroy the very object it is about to store.
    v.SetDono(std::unique_ptr<alfa::Empresa3>(held));
    EXPECT_EQ(v.GetDono(), held);
    EXPECT_EQ(TRemotable::liveInstances() - baseline, 4);
}

TEST(Ownership, AnXmlDocumentOutlivesTheMessageThatReferencedIt)
{
    const long baseline = TRemotable::liveInstances();
    auto doc = std::make_shared<XmlDocument>(
        QByteArray("<schema xmlns=\"http://www.w3.org/2001/XMLSchema\"/>"));
    {
        gama::ReturnDataset holder;
        holder.Setschema(doc);
        // One reference is the local variable, the other is held by the message.
        EXPECT_EQ(doc.use_count(), 2);
    }
    EXPECT_EQ(doc.use_count(), 1);
    EXPECT_EQ(doc->rootName(), QStringLiteral("schema"));
    // The document is still alive at this point, so it is not part of this count; only the message
    // had to go.
    EXPECT_EQ(TRemotable::liveInstances(), baseline);
}

} // namespace
