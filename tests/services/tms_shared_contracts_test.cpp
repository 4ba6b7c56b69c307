// The transport-management service's shared contracts as each of the four
// units carries them: the per-unit class names of one XML type, the envelope
// and page shapes, and the contracts' own edge cases on the wire.

#include "platform/soap/invocation_registry.h"
#include "platform/soap/remotable_type_registry.h"
#include "platform/soap/soap_wire.h"
#include "tms/WSCTe.h"
#include "tms/WSCargas.h"
#include "tms/WSMDFe.h"
#include "tms/WSNFe.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace platform::soap;

namespace {

// The common start of the contract namespaces. The tables give just the part after it, which keeps
// their rows short.
const QString dc = QStringLiteral("http://schemas.datacontract.org/2004/07/");

// Appends the given name to the common start, so VIV.WebService becomes the full URI ending in
// /VIV.WebService. A name that is already a full URI must not be passed here, or it would get the
// prefix twice.
QString ns(const char* clrNamespace) { return dc + QString::fromLatin1(clrNamespace); }

// Finds a unit by the name it carries itself, so the tables can refer to units by plain text.
const ClientUnit& unit(const char* name)
{
    // The array is filled once, on the first call, and holds addresses of objects owned by the
    // units.
    static const ClientUnit* const all[]
        = { &services::WSCargas::clientUnit(), &services::WSNFe::clientUnit(),
              &services::WSCTe::clientUnit(), &services::WSMDFe::clientUnit() };
    // Building a std::string makes the comparison one of characters. Comparing the two char
    // pointers directly would test addresses instead.
    for (const ClientUnit* u : all)
        if (std::string(u->name) == name)
            return *u;
    // A mistyped unit name ends the test with that name as the message, so no caller has to handle
    // a missing unit.
    throw std::runtime_error(name);
}

// One unit's types in a registry of their own.
const RemotableTypeRegistry& typesOf(const char* unitName)
{
    // The four units register the same XML names with different classes, so a shared registry
    // would mix their answers. Each registry is kept for the whole run, which makes the returned
    // references safe to hold and avoids registering a unit again for each test.
    static std::map<std::string, std::unique_ptr<RemotableTypeRegistry>> registries;
    // Indexing the map adds an empty pointer for a name not seen before. That empty pointer is
    // what marks the registry as still to be built.
    auto& r = registries[unitName];
    if (!r) {
        r = std::make_unique<RemotableTypeRegistry>();
        unit(unitName).registerTypes(*r);
    }
    return *r;
}

// The names a unit registers under one namespace and XML name: the type (or
// enumeration, or array) first, then the element class when there is one.
QStringList namesOf(const char* unitName, const QString& xmlNs, const char* xml)
{
    // The registry's order is kept, not sorted, because the position tells the type from its
    // element class. For Motorista in WSCargas the result is Motorista6, then Motorista3. A name
    // the unit does not know gives an empty list.
    QStringList names;
    for (const TypeDesc* t : typesOf(unitName).findAllByXml(xmlNs, QString::fromLatin1(xml)))
        names << QString::fromUtf8(t->name);
    return names;
}

// One row of the table: which unit to ask, for which XML type, and the class names expected in
// return. The fields point to string literals, so copying a row is cheap and nothing has to be
// released.
struct NameCase
{
    const char* label;
    const char* unit;
    const char* clrNamespace; // or a full URI
    const char* xml;
    const char* names; // "Type Element", "" when the unit does not carry it
};

// GoogleTest finds this overload through the namespace of the argument. Without it, a failing case
// would be shown as the raw bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

// Has no state of its own; it supplies GetParam() and gives the table something to attach to.
class PerUnitNames : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(PerUnitNames, OneXmlTypeHasTheClassNamesOfEachUnit)
{
    const NameCase& c = GetParam();
    // Most rows give a short name that needs the common start, but the array of strings lives
    // under another host. Its row holds the complete URI, recognized by its http beginning.
    const QString uri = QString::fromLatin1(c.clrNamespace).startsWith(QLatin1String("http"))
        ? QString::fromLatin1(c.clrNamespace)
        : ns(c.clrNamespace);
    // Joining the list lets one string cover the number, the order and the spelling of the names.
    // An empty list joins to an empty string, so a row for a type the unit lacks needs no special
    // case.
    EXPECT_EQ(namesOf(c.unit, uri, c.xml).join(QLatin1Char(' ')), QString::fromLatin1(c.names));
}

// The number in a class name belongs to a unit, not to the XML type: Motorista of one namespace is
// Motorista6 in WSCargas, Motorista2 in WSNFe and Motorista4 in WSCTe. Code moved from one unit to
// another therefore cannot keep its class names unchecked. Classes list two names, while arrays
// and enumerations list one. The same XML name in two namespaces of one unit also gives different
// classes, as CTe3 and CTe4 show.
INSTANTIATE_TEST_SUITE_P(Table, PerUnitNames,
    ::testing::Values(
        NameCase { "motorista_cargas", "WSCargas", "Dominio.ObjetosDeValor.Embarcador.Carga",
            "Motorista", "Motorista6 Motorista3" },
        NameCase { "motorista_nfe", "WSNFe", "Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista",
            "Motorista2 Motorista" },
        NameCase { "motorista_cte", "WSCTe", "Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista",
            "Motorista4 Motorista2" },
        NameCase { "motorista_mdfe", "WSMDFe", "Dominio.ObjetosDeValor.Embarcador.Carga",
            "Motorista", "Motorista2 Motorista" },
        NameCase { "motorista_d_cargas", "WSCargas", "Dominio.ObjetosDeValor", "Motorista",
            "Motorista5 Motorista2" },
        NameCase { "empresa_d_cargas", "WSCargas", "Dominio.ObjetosDeValor", "Empresa",
            "Empresa4 Empresa2" },
        NameCase {
            "empresa_d_mdfe", "WSMDFe", "Dominio.ObjetosDeValor", "Empresa", "Empresa3 Empresa" },
        NameCase { "empresa_d_not_in_cte", "WSCTe", "Dominio.ObjetosDeValor", "Empresa", "" },
        NameCase { "empresa_eps_cte", "WSCTe", "Dominio.ObjetosDeValor.Embarcador.Pessoas",
            "Empresa", "Empresa2 Empresa" },
        NameCase { "empresa_eps_mdfe", "WSMDFe", "Dominio.ObjetosDeValor.Embarcador.Pessoas",
            "Empresa", "Empresa4 Empresa2" },
        NameCase { "unidade_enum_cargas", "WSCargas", "Dominio.Enumeradores", "UnidadeMedida",
            "UnidadeMedida2" },
        NameCase {
            "unidade_enum_nfe", "WSNFe", "Dominio.Enumeradores", "UnidadeMedida", "UnidadeMedida" },
        NameCase { "unidade_class_cte", "WSCTe", "Dominio.ObjetosDeValor.Embarcador.CTe",
            "UnidadeMedida", "UnidadeMedida3 UnidadeMedida" },
        NameCase { "cte_ect_cargas", "WSCargas", "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe",
            "CTe3 CTe2" },
        NameCase { "cte_wct_cargas", "WSCargas", "Dominio.ObjetosDeValor.WebService.CTe", "CTe",
            "CTe4 CTe" },
        NameCase {
            "cte_wct_cte", "WSCTe", "Dominio.ObjetosDeValor.WebService.CTe", "CTe", "CTe4 CTe2" },
        NameCase { "notas_wc_cargas", "WSCargas", "Dominio.ObjetosDeValor.WebService.Carga",
            "ArrayOfNotaFiscal", "ArrayOfNotaFiscal" },
        NameCase { "notas_ect_cargas", "WSCargas", "Dominio.ObjetosDeValor.Embarcador.CTe",
            "ArrayOfNotaFiscal", "ArrayOfNotaFiscal3" },
        NameCase { "notas_wc_nfe", "WSNFe", "Dominio.ObjetosDeValor.WebService.Carga",
            "ArrayOfNotaFiscal", "ArrayOfNotaFiscal2" },
        NameCase { "notas_ect_cte", "WSCTe", "Dominio.ObjetosDeValor.Embarcador.CTe",
            "ArrayOfNotaFiscal", "ArrayOfNotaFiscal" },
        NameCase { "motoristas_d_cte", "WSCTe", "Dominio.ObjetosDeValor", "ArrayOfMotorista",
            "ArrayOfMotorista2" },
        NameCase { "motoristas_ec_cargas", "WSCargas", "Dominio.ObjetosDeValor.Embarcador.Carga",
            "ArrayOfMotorista", "ArrayOfMotorista2" },
        NameCase { "strings_in_arrays_ns", "WSNFe",
            "http://schemas.microsoft.com/2003/10/Serialization/Arrays", "ArrayOfstring",
            "ArrayOfstring" },
        NameCase { "envelope_int_not_in_cte", "WSCTe", "VIV.WebService", "RetornoOfint", "" },
        NameCase { "page_int_cte", "WSCTe", "VIV.WebService", "PaginacaoOfint",
            "PaginacaoOfint2 PaginacaoOfint" }),
    [](const auto& info) { return std::string(info.param.label); });

// Goes the opposite way from the table above: it starts at an element class and asks which XML
// name it stands for.
TEST(SharedContracts, ElementClassEmpresa2StandsForEmpresaOfTheValueObjects)
{
    // The result can be empty for a class that is not registered, so it is checked before its
    // parts are read.
    const auto name = typesOf("WSCargas").xmlNameOf(services::WSCargas::descriptors::Empresa2);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->name, QStringLiteral("Empresa"));
    EXPECT_EQ(name->ns, ns("Dominio.ObjetosDeValor"));
    // The registration entry itself has to hold the XML name too, since the class name Empresa2
    // differs from it.
    EXPECT_EQ(typesOf("WSCargas").find(services::WSCargas::descriptors::Empresa2)->externalName,
        QStringLiteral("Empresa"));
    // Two classes named Empresa with different members, and the enumeration
    // UnidadeMedida is not the class UnidadeDeMedida.
    EXPECT_NE(services::WSCargas::descriptors::Empresa4.memberCount,
        services::WSCargas::descriptors::Empresa3.memberCount);
    // The two names differ by a single De but belong to different kinds of type, one a list of
    // values and the other a record with members.
    EXPECT_EQ(services::WSNFe::descriptors::UnidadeMedida.kind, TypeKind::Enum);
    EXPECT_EQ(services::WSNFe::descriptors::UnidadeDeMedida2.kind, TypeKind::Class);
}

// Turns a descriptor into one line of name:flags pairs, so a single comparison covers the names,
// their order and their flags. A page of integers gives Itens:5 NumeroTotalDeRegistro:1.
std::string memberLine(const ClassDesc& c)
{
    std::string out;
    // The separator is put before each entry except the first, which leaves no stray space at
    // either end to spoil the comparison.
    for (int i = 0; i < c.totalMemberCount(); ++i)
        out += std::string(i ? " " : "") + c.member(i).name + ":"
            + std::to_string(c.member(i).flags);
    return out;
}

// The flags add up: 1 marks an optional member and 4 a nillable one, so 5 is both. The order
// matters because members are written in it.
TEST(SharedContracts, EnvelopesAndPagesHaveTheirMembersInWireOrder)
{
    // Objeto is optional only for a boolean, int or enumeration payload; nillable as well
    // otherwise.
    EXPECT_EQ(memberLine(services::WSNFe::descriptors::RetornoOfboolean2),
        "CodigoMensagem:1 DataRetorno:5 Mensagem:5 Objeto:1 Status:1");
    // A string payload can be nil, so Objeto has 5 here where the boolean envelope above has 1.
    // The other four members are the same in both.
    EXPECT_EQ(memberLine(services::WSMDFe::descriptors::RetornoOfstring2),
        "CodigoMensagem:1 DataRetorno:5 Mensagem:5 Objeto:5 Status:1");
    // An enumeration behaves like the boolean case: it may be left out but not sent as nil.
    EXPECT_EQ(
        memberLine(services::WSNFe::descriptors::RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2),
        "CodigoMensagem:1 DataRetorno:5 Mensagem:5 Objeto:1 Status:1");
    EXPECT_EQ(memberLine(services::WSCTe::descriptors::PaginacaoOfint2),
        "Itens:5 NumeroTotalDeRegistro:1");
    // Index 3 is Objeto, the fourth member after CodigoMensagem, DataRetorno and Mensagem. Its
    // type has to be the very descriptor of the page, not one that merely has the same name.
    EXPECT_EQ(services::WSCTe::descriptors::RetornoOfPaginacaoOfint51p1vPsU2.member(3).type,
        &services::WSCTe::descriptors::PaginacaoOfint2);
}

// Reads two pages without items, one leaving Itens out and the other sending it as nil, and shows
// that the total is read in both.
TEST(SharedContracts, APageWithoutItemsStillCarriesItsTotal)
{
    const QString s = ns("VIV.WebService");
    auto absent = readObject(typesOf("WSCTe"),
        QStringLiteral(
            "<PaginacaoOfint "
            "xmlns=\"%1\"><NumeroTotalDeRegistro>12</NumeroTotalDeRegistro></PaginacaoOfint>")
            .arg(s)
            .toUtf8());
    auto& page = static_cast<services::WSCTe::PaginacaoOfint2&>(*absent);
    // With the element missing the array is not specified, yet the total of 12 is still there. A
    // caller cannot take the number of items on a page for the total.
    EXPECT_FALSE(page.Itens_Specified());
    EXPECT_EQ(page.GetNumeroTotalDeRegistro(), 12);
    auto nil = readObject(typesOf("WSCTe"),
        QStringLiteral(
            "<PaginacaoOfint xmlns=\"%1\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
            "<Itens "
            "i:nil=\"true\"/><NumeroTotalDeRegistro>0</NumeroTotalDeRegistro></PaginacaoOfint>")
            .arg(s)
            .toUtf8());
    auto& empty = static_cast<services::WSCTe::PaginacaoOfint2&>(*nil);
    EXPECT_TRUE(empty.Itens_Specified()); // sent nil: an empty array
    EXPECT_TRUE(empty.GetItens().empty());
    // The total was sent as 0, and the flag shows that this zero came from the message and is not
    // an unset member.
    EXPECT_TRUE(empty.NumeroTotalDeRegistro_Specified());
}

// A nil string has no text, so its value looks like an empty one. The test fixes what the reader
// makes of it.
TEST(SharedContracts, ANilStringPayloadReadsBackSpecifiedAndEmpty)
{
    auto env = readObject(typesOf("WSMDFe"),
        QStringLiteral(
            "<RetornoOfstring xmlns=\"%1\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
            "<Objeto i:nil=\"true\"/><Status>false</Status></RetornoOfstring>")
            .arg(ns("VIV.WebService"))
            .toUtf8());
    auto& r = static_cast<services::WSMDFe::RetornoOfstring2&>(*env);
    // The flag is what separates a nil Objeto from one that was not sent at all; the empty text
    // alone would not tell.
    EXPECT_TRUE(r.Objeto_Specified());
    EXPECT_TRUE(r.GetObjeto().isEmpty());
    EXPECT_TRUE(r.Status_Specified());
    EXPECT_FALSE(r.GetStatus()); // the service's verdict: the caller tests it
}

// Two members of one class share the same item name, so the name has to be found through the
// member's array type and not through the member's own name.
TEST(SharedContracts, TwoObservationListsOfOneDocumentBothNameTheirItemsObservacao)
{
    const auto& types = typesOf("WSCargas");
    const auto& cte = services::WSCargas::descriptors::CTe3;
    EXPECT_EQ(types.itemName(cte, QStringLiteral("ObservacoesContribuinte")),
        QStringLiteral("Observacao"));
    EXPECT_EQ(
        types.itemName(cte, QStringLiteral("ObservacoesFisco")), QStringLiteral("Observacao"));
    // ... in the namespace of their array type, which is Observacao's of ECT.
    const TypeDesc* arrayType = nullptr;
    // Looks the member up by name instead of by a fixed index, so the test does not depend on its
    // position. The names are C strings and need strcmp, since == would compare addresses. If no
    // member matches, the pointer stays null and the check after the loop stops the test.
    for (const MemberDesc& m : cte.ownMembers())
        if (std::strcmp(m.name, "ObservacoesFisco") == 0)
            arrayType = effectiveType(m.type);
    ASSERT_TRUE(arrayType);
    EXPECT_STREQ(arrayType->name, "ArrayOfObservacao");
    EXPECT_EQ(types.xmlNameOf(*arrayType)->ns, ns("Dominio.ObjetosDeValor.Embarcador.CTe"));
}

// The C++ enumerators are plain ASCII, while the text on the wire can hold accents or unusual
// capitals. The value table links the two.
TEST(SharedContracts, EnumerationValuesKeepTheirSpellingAndAccents)
{
    namespace n = services::WSNFe;
    const auto& e = n::descriptors::TipoEmbarcacao;
    // This check is fatal because the table is indexed right afterwards, and a shorter table could
    // put that index outside it.
    ASSERT_EQ(e.valueCount, 56);
    // The enumerator's number serves as the index into the table, so both have to list the values
    // in the same order. A value inserted in one of them alone would pair later enumerators with
    // the wrong text.
    const int i = int(n::TipoEmbarcacao::LancamentoDeLinhas);
    EXPECT_STREQ(e.values[i].wireName, "LançamentoDeLinhas");
    EXPECT_STREQ(n::descriptors::TipoContaBanco.values[int(n::TipoContaBanco::Poupanca)].wireName,
        "Poupança");
    // Fixed positions are used here, counted from 0, so this is the seventh value. The check
    // covers its place as well as its spelling.
    EXPECT_STREQ(n::descriptors::TipoPropostaMultimodal.values[6].wireName, "TAkePayCabotagem");
    EXPECT_STREQ(n::descriptors::SituacaoFilial.values[1].wireName, "RecibidoDeMRDR");
}

// Fills each of the four arrays with a different shape of content, counts the live objects and
// then lets the product go.
TEST(SharedContracts, FreeingAProductFreesTheItemsOfItsFourArrays)
{
    namespace n = services::WSNFe;
    const long baseline = TRemotable::liveInstances();
    {
        n::Produto2 produto;
        ObjectArray<n::Filiais2> filiais;
        // The situation is an enumeration held by value, so this branch adds one object and not
        // two.
        filiais.appendNew()->SetSituacao(n::SituacaoFilial::Descontinuado);
        produto.SetFiliais(std::move(filiais));
        ObjectArray<n::Organizacao2> organizacao;
        organizacao.appendNew();
        organizacao.appendNew();
        produto.SetOrganizacao(std::move(organizacao));
        ObjectArray<n::ProdutoDivisaoCapacidade2> divisoes;
        // The unit of measure is an object of its own, owned by the division, and therefore counts
        // separately. This array adds two.
        divisoes.appendNew()->SetUnidadeDeMedida(std::make_unique<n::UnidadeDeMedida2>());
        produto.SetProdutoDivisoesCapacidade(std::move(divisoes));
        ObjectArray<n::Lote2> lotes;
        auto* lote = lotes.appendNew();
        // The date and the quantity are separate owned objects, so one lot brings three into the
        // count. The pointer is borrowed from the array and is not used once the array has been
        // moved.
        lote->SetDataValidade(std::make_unique<TXSDateTime>(2027, 6, 30));
        lote->SetQuantidadeLote(std::make_unique<TXSDecimal>(QStringLiteral("12.5")));
        produto.SetProdutoLotes(std::move(lotes));
        // The product itself, one branch, two organizations, two for the division and three for
        // the lot: 9 in total.
        EXPECT_EQ(TRemotable::liveInstances() - baseline, 1 + 1 + 2 + 2 + 3);
    }
    EXPECT_EQ(TRemotable::liveInstances(), baseline);
}

// Writes an invoice, reads it back, compares members at several depths and writes it again. It
// also covers the difference between a member set to nil and one left untouched.
TEST(SharedContracts, AnInvoiceRoundTripsThroughTheWire)
{
    namespace n = services::WSNFe;
    const auto& types = typesOf("WSNFe");
    const long baseline = TRemotable::liveInstances();
    {
        n::NotaFiscal4 nota; // NotaFiscal of ENF
        nota.SetChave(QStringLiteral("35261112345678000190550010000012341000012345"));
        nota.SetNumero(1234);
        nota.SetValor(std::make_unique<TXSDecimal>(QStringLiteral("15890.37")));
        nota.SetModalidadeFrete(n::ModalidadePagamentoFrete::A_Pagar);
        // The issuer is built from the inside out: each object is filled and then moved into its
        // owner. After std::move the local pointer is empty, so setting a member through it later
        // would dereference null.
        auto emitente = std::make_unique<n::Pessoa2>();
        emitente->SetCPFCNPJ(QStringLiteral("12345678000190"));
        emitente->SetTipoPessoa(n::TipoPessoa::Juridica);
        auto endereco = std::make_unique<n::Endereco2>();
        auto cidade = std::make_unique<n::Localidade2>();
        cidade->SetIBGE(3550308);
        endereco->SetCidade(std::move(cidade));
        emitente->SetEndereco(std::move(endereco));
        nota.SetEmitente(std::move(emitente));
        ObjectArray<n::Produto2> produtos;
        produtos.appendNew()->SetCodigocEAN(QStringLiteral("789"));
        nota.SetProdutos(std::move(produtos));
        // Setting null is not the same as setting nothing. It marks the member as specified, so an
        // empty element goes out, while Protocolo, which is not touched here, is left out of the
        // message.
        nota.SetTransportador(nullptr); // specified nil

        const QByteArray xml = writeObject(
            types, nota, ns("Dominio.ObjetosDeValor.Embarcador.NFe"), QStringLiteral("NotaFiscal"));
        auto back = readObject(types, xml);
        ASSERT_TRUE(back);
        ASSERT_EQ(
            &back->classDesc(), &n::descriptors::NotaFiscal4); // the namespace picked the ENF class
        auto& r = static_cast<n::NotaFiscal4&>(*back);
        // The amount is compared as text, so a rounding or a changed number of decimals would be
        // noticed.
        EXPECT_EQ(r.GetValor()->text(), QStringLiteral("15890.37"));
        EXPECT_EQ(r.GetModalidadeFrete(), n::ModalidadePagamentoFrete::A_Pagar);
        // Passes through three nested objects, so a level lost in writing or reading would show
        // here.
        EXPECT_EQ(r.GetEmitente()->GetEndereco()->GetCidade()->GetIBGE(), 3550308);
        EXPECT_EQ(r.GetProdutos()[0]->GetCodigocEAN(), QStringLiteral("789"));
        // Both halves are needed: the flag shows that the element arrived, and the null pointer
        // shows that it had no content.
        EXPECT_TRUE(r.Transportador_Specified());
        EXPECT_EQ(r.GetTransportador(), nullptr);
        EXPECT_FALSE(r.Protocolo_Specified());
        // Comparing the second output with the first also covers the members not checked one by
        // one. A lost flag, a changed order or a nil turned into an absent element would make the
        // bytes differ.
        EXPECT_EQ(writeObject(types, r, ns("Dominio.ObjetosDeValor.Embarcador.NFe"),
                      QStringLiteral("NotaFiscal")),
            xml);
    }
    // The invoice and its copy have both gone out of scope, including the nested address and city,
    // so no object created here may remain.
    EXPECT_EQ(TRemotable::liveInstances(), baseline);
}

} // namespace
