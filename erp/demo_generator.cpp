/*
 * Fills an SQLite database with made-up but coherent ERP data: companies, cattle farmers,
 * suppliers, court processes and entry notes with their taxes, settlements, returns and payable
 * titles. DemoGenerator::generate checks the options and wraps everything in one transaction, in
 * which the reference fixture is loaded first and Writer then adds the rows, with SettlementWriter
 * handling the settlements. Later steps pick from the lists that earlier steps left in Writer. One
 * seeded Random supplies every draw, so adding, removing or moving a draw changes the rows
 * generated after it.
 */
#include "erp/demo_generator.h"

#include "erp/sqlite_util_p.h"
#include "erp/stand_in_database.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/exception.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace erp {

namespace {

    using platform::runtime::Exception;

    // --- determinism -------------------------------------------------------------

    // splitmix64, with our own range functions: the standard distributions are
    // implementation-defined, and the demo must come out the same everywhere.
    class Random
    {
    public:
        explicit Random(std::uint64_t seed)
            : m_state(seed)
        { }

        // Each call moves the state on by a fixed odd step and returns a scrambled copy, so the
        // seed and the number of earlier calls alone decide the result. The arithmetic is unsigned
        // and wraps at 64 bits by design.
        std::uint64_t next()
        {
            std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            return z ^ (z >> 31);
        }
        // [0, 1)
        double unit() { return double(next() >> 11) * 0x1.0p-53; }
        // [low, high]
        long long between(long long low, long long high)
        {
            // The remainder picks one of high - low + 1 values: between(0, 3) takes next() % 4 and
            // gives 0 to 3. high must not be below low; with high = low - 1 the divisor would be
            // zero.
            return low + static_cast<long long>(next() % std::uint64_t(high - low + 1));
        }
        double real(double low, double high) { return low + (high - low) * unit(); }
        // Uses up one draw whatever the probability; 0 can never succeed and 1 always does,
        // because unit() stays below 1.
        bool chance(double probability) { return unit() < probability; }
        template <typename T, size_t N> const T& pick(const std::array<T, N>& items)
        {
            return items[size_t(next() % N)];
        }

    private:
        std::uint64_t m_state;
    };

    // Rounds to two decimals with halves away from zero, so 1234.567 becomes 1234.57.
    double cents(double value) { return std::round(value * 100.0) / 100.0; }

    // --- writing -----------------------------------------------------------------

    using Cell = std::variant<std::monostate, long long, double, std::string>;
    // The monostate alternative is what Inserter::row binds as SQL NULL.
    const Cell null = std::monostate {};

    // An INSERT prepared once and run per row.
    class Inserter
    {
    public:
        // The statement is prepared here, so the table and its columns must already exist in the
        // database.
        Inserter(sqlite3* db, const std::string& table, const std::vector<std::string>& columns)
            : m_statement(detail::prepare(db, sql(table, columns)))
            , m_columns(int(columns.size()))
        { }

        // Cells go by position, in the order of the column list given to the constructor. Too few
        // cells throw std::out_of_range from at(); cells beyond the column count are ignored.
        void row(const std::vector<Cell>& cells)
        {
            // SQLite numbers its parameters from 1, hence i + 1 in the binds.
            for (int i = 0; i < m_columns; ++i) {
                const Cell& cell = cells.at(size_t(i));
                if (const auto* integer = std::get_if<long long>(&cell))
                    m_statement.bind(i + 1, *integer);
                else if (const auto* number = std::get_if<double>(&cell))
                    m_statement.bind(i + 1, *number);
                else if (const auto* text = std::get_if<std::string>(&cell))
                    m_statement.bind(i + 1, std::string_view(*text));
                else
                    m_statement.bindNull(i + 1);
            }
            m_statement.run();
            // SQLite accepts new bindings only after a reset, so the next row depends on this
            // call. Every column is bound again each time, so no value carries over from the row
            // before.
            m_statement.reset();
        }

    private:
        static std::string sql(const std::string& table, const std::vector<std::string>& columns)
        {
            // Columns A and B of table T give "INSERT INTO T (A, B) VALUES (?1, ?2)". Names go
            // into the text unquoted, so they must be plain identifiers.
            std::string names;
            std::string marks;
            for (size_t i = 0; i < columns.size(); ++i) {
                names += (i ? ", " : "") + columns[i];
                marks += (i ? ", ?" : "?") + std::to_string(i + 1);
            }
            return "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
        }

        detail::Statement m_statement;
        int m_columns;
    };

    // --- names and documents -------------------------------------------------------

    const std::array<const char*, 24> kFirstNames
        = { "JOSÉ", "JOÃO", "ANTÔNIO", "FRANCISCO", "CARLOS", "PAULO", "PEDRO", "LUCAS", "LUIZ",
              "MARCOS", "MARIA", "ANA", "FRANCISCA", "ANTÔNIA", "ADRIANA", "JULIANA", "MÁRCIA",
              "FERNANDA", "SEBASTIÃO", "GERALDO", "RAIMUNDO", "CONCEIÇÃO", "ODAIR", "IRACEMA" };
    const std::array<const char*, 20> kSurnames = { "SILVA", "SANTOS", "OLIVEIRA", "SOUZA",
        "RODRIGUES", "FERREIRA", "ALVES", "PEREIRA", "LIMA", "GOMES", "COSTA", "RIBEIRO", "MARTINS",
        "CARVALHO", "ARAÚJO", "BARBOSA", "MENDES", "NOGUEIRA", "ASSUNÇÃO", "GUIMARÃES" };
    const std::array<const char*, 12> kPlaces
        = { "BOA VISTA", "SÃO JOSÉ", "ÁGUA LIMPA", "SANTA FÉ", "RIO VERDE", "TRÊS BARRAS",
              "BELA VISTA", "PARAÍSO", "SERRA AZUL", "CACHOEIRA", "ITAPIRANGA", "CAPÃO BONITO" };
    const std::array<const char*, 10> kServiceKinds
        = { "TRANSPORTES", "SERVIÇOS VETERINÁRIOS", "MANUTENÇÃO INDUSTRIAL", "CONSULTORIA CONTÁBIL",
              "EMBALAGENS", "ENGENHARIA", "LIMPEZA E CONSERVAÇÃO", "SEGURANÇA PATRIMONIAL",
              "INFORMÁTICA", "LABORATÓRIO DE ANÁLISES" };
    // LTDA stands here twice on purpose of weight: pick() chooses evenly among the entries, so it
    // comes up in two of six draws.
    const std::array<const char*, 6> kCompanySuffixes
        = { "LTDA", "LTDA ME", "S/A", "EIRELI", "LTDA EPP", "LTDA" };
    // The position decides the company: entry 0 becomes code 1. The size of this list is also the
    // upper limit for the number of companies.
    const std::array<const char*, 9> kCompanyNames = { "FRIGORÍFICO KORVO S/A - MATRIZ",
        "FRIGORÍFICO KORVO S/A - FILIAL BARRA DO GARÇAS",
        "FRIGORÍFICO KORVO S/A - FILIAL ARAGUAÍNA", "KORVO ALIMENTOS LTDA", "CURTUME SÃO JOÃO LTDA",
        "FRIGORÍFICO KORVO S/A - FILIAL PONTES E LACERDA", "KORVO COMÉRCIO EXTERIOR LTDA",
        "FRIGORÍFICO KORVO S/A - FILIAL ROLIM DE MOURA", "KORVO LOGÍSTICA LTDA" };

    // Draws the base digits and appends two modulo-11 check digits, the second computed over the
    // first as well. The result is digits only, without punctuation: 11 for a CPF, 14 for a CNPJ.
    std::string digitsWithCheck(Random& random, int baseDigits, bool cnpj)
    {
        std::vector<int> digits;
        for (int i = 0; i < baseDigits; ++i)
            digits.push_back(int(random.between(0, 9)));
        if (cnpj) {
            // Branch 0001, as most companies have.
            digits[8] = 0, digits[9] = 0, digits[10] = 0, digits[11] = 1;
        }
        for (int round = 0; round < 2; ++round) {
            int sum = 0;
            const int n = int(digits.size());
            for (int i = 0; i < n; ++i) {
                // CPF weights fall to 2 at the last digit, from 10 in the first round and 11 in
                // the second. CNPJ weights count up from 2 at the last digit and start over after
                // 9, so twelve digits get 5 4 3 2 9 8 7 6 5 4 3 2.
                const int weight = cnpj ? ((n - i + 1 - 2) % 8) + 2 : n + 1 - i;
                sum += digits[size_t(i)] * weight;
            }
            // For the CPF base 111444777 the first sum is 162, the rest 8 and the digit 3; with
            // that 3 included the second sum is 204, the rest 6 and the digit 5. Rests 0 and 1
            // would give 11 and 10, which are no digits, so they become 0.
            const int rest = sum % 11;
            digits.push_back(rest < 2 ? 0 : 11 - rest);
        }
        std::string text;
        for (int d : digits)
            text += char('0' + d);
        return text;
    }

    std::string cpf(Random& random) { return digitsWithCheck(random, 9, false); }

    std::string cnpj(Random& random) { return digitsWithCheck(random, 12, true); }

    // Six names in ten get a second surname, which may repeat the first.
    std::string personName(Random& random)
    {
        std::string name = std::string(random.pick(kFirstNames)) + " " + random.pick(kSurnames);
        if (random.chance(0.6))
            name += std::string(" ") + random.pick(kSurnames);
        return name;
    }

    // --- the model -----------------------------------------------------------------

    constexpr long long kFunrural = 7, kGilrat = 8, kSenar = 9, kContribuicao = 10;
    // These types appear only in the tax lines of notes; the four above are also written to each
    // company's PARAMETROS row.
    constexpr long long kIcms = 1, kIpi = 2, kIrrf = 5, kIss = 6, kInss = 11, kCsrf = 12;

    struct Rates
    {
        // Percentages, in the order the two constants below are initialised.
        double funrural, gilrat, contribuicao, senar;
    };
    // The full rate is the sum of the three parts: 0.1 + 1.2 + 0.2 = 1.5 here, and 0.1 + 1.7 +
    // 0.25 = 2.05 for legal entities. Keep that when changing a rate, or a note taxed in one line
    // and a split one would no longer carry the same total.
    constexpr Rates kIndividual { 1.5, 0.1, 1.2, 0.2 };
    constexpr Rates kLegalEntity { 2.05, 0.1, 1.7, 0.25 };

    struct Company
    {
        long long code;
        std::optional<long long> funruralType; // null: the family falls back to 7
    };

    struct Farmer
    {
        // The supplier code ties the farmer to entry notes; the other two ids are zero for a
        // producer company that is no registered farmer.
        long long supplier;
        long long pecuarista;
        long long propriedade;
        bool individual;
        std::string incidence; // "R", "F" or "" (null)
    };

    struct Supplier
    {
        long long code;
    };

    struct Note
    {
        long long sequential;
        long long company;
        long long supplier;
        // Date serial with the time of day as its fraction, while issue is always a whole day.
        double entry;
        double issue;
        double total;
        std::string situation; // "" for null
    };

    class SettlementWriter
    {
    public:
        explicit SettlementWriter(sqlite3* db)
            : m_acerto(db, "KORVO_PEC.ACERTO",
                { "ID_ACERTO", "CANCELADO", "ALIQUOTA_FUNRURAL", "VALOR_FUNRURAL",
                    "ID_PROPRIEDADE_RURAL" })
            , m_link(db, "KORVO_PEC.ACERTO_NOTA_FISCAL",
                  { "ID_ACERTO", "SEQUENCIAL_NOTA_ENTRADA", "TIPO_NOTA" })
            , m_return(db, "KORVO_PEC.ACERTO_DEVOLUCAO", { "ID_ACERTO", "VALOR_TOTAL" })
            , m_item(db, "KORVO_PEC.ITEM_ESPECIE_NOTA",
                  { "SEQUENCIAL_NOTA_ENTRADA", "ESPECIE", "QUANTIDADE" })
            , m_batchLink(db, "KORVO_PEC.ACERTO_LOTE", { "ID_ACERTO", "ID_LOTE_ABATE" })
            , m_batch(db, "KORVO_PEC.LOTE_ABATE", { "ID_LOTE_ABATE", "ID_ORDEM_COMPRA" })
            , m_order(db, "KORVO_PEC.ORDEM_COMPRA_GADO", { "ID_ORDEM_COMPRA", "PESO_MORTO" })
            , m_price(db, "KORVO_PEC.LOTE_ABATE_PRECO",
                  { "ID_LOTE_ABATE", "PESO", "VALOR_UNITARIO", "TIPO_PESO" })
            , m_nota(db, "KORVO_MAT.NOTA_DEVOLUCAO", { "ID_NOTA_DEVOLUCAO", "ID_NOTA_SAIDA" })
            , m_entrada(db, "KORVO_MAT.ENTRADA_NOTA_DEVOLUCAO",
                  { "SEQUENCIAL_NOTA_ENTRADA", "ID_NOTA_DEVOLUCAO" })
        { }

        // Writes one settlement over one or two notes of the same farmer, together with its batch,
        // order and prices. The flags in automatic run parallel to notes, so both must have the
        // same length and order.
        void write(Random& random, const std::vector<Note>& notes, const Farmer& farmer,
            const std::vector<bool>& automatic, DemoSummary& summary)
        {
            const long long id = ++m_nextSettlement;
            const Rates& rates = farmer.individual ? kIndividual : kLegalEntity;
            // The settlement's rate follows the farmer's incidence: "F" takes the SENAR rate and
            // anything else, null included, the full FUNRURAL rate.
            const double rate = farmer.incidence == "F" ? rates.senar : rates.funrural;
            double total = 0;
            for (const Note& note : notes)
                total += note.total;
            // The tax is taken on the sum of the notes and rounded once: 200,000.00 at 1.5 gives
            // 3,000.00. About one settlement in twenty is marked cancelled.
            m_acerto.row({ id, random.chance(0.05) ? 1LL : 0LL, rate, cents(total * rate / 100.0),
                farmer.propriedade });
            for (size_t i = 0; i < notes.size(); ++i) {
                m_link.row({ id, notes[i].sequential, std::string("N") });
                // Only automatic notes get species rows: fat oxen always, fat cows in four cases
                // of ten.
                if (automatic[i]) {
                    m_item.row({ notes[i].sequential, std::string("BOI GORDO"),
                        double(random.between(5, 40)) });
                    if (random.chance(0.4))
                        m_item.row({ notes[i].sequential, std::string("VACA GORDA"),
                            double(random.between(1, 20)) });
                }
            }
            // One slaughter batch per settlement, priced on live and dead weight;
            // the purchase order says which of the two counts.
            const long long batch = id;
            // Batch and purchase order take the settlement's own number, so the three ids agree
            // and need no counters of their own.
            m_order.row({ batch, random.chance(0.6) ? 0LL : 1LL });
            m_batch.row({ batch, batch });
            m_batchLink.row({ id, batch });
            // Turns the note formula, weight times price over 15, around at a fixed price of 300:
            // a total of 60,000 gives a live weight of 3,000.
            const double liveWeight = std::round(total * 15.0 / 300.0);
            m_price.row({ batch, liveWeight, 300.0, std::string("V") });
            // Dead weight is 53% of live weight at a price raised by the same factor, so both rows
            // come to nearly the same amount: 3,000 at 300.00 against 1,590 at 566.04.
            m_price.row(
                { batch, std::round(liveWeight * 0.53), cents(300.0 / 0.53), std::string("M") });
            if (random.chance(0.12))
                m_return.row({ id, cents(total * random.real(0.01, 0.06)) });
            // Counts only settlements written by this method; linkAsComplement adds an ACERTO row
            // without raising the figure.
            ++summary.settlements;
        }

        // A 'C' link does not make a note settled.
        void linkAsComplement(Random& random, const Note& note)
        {
            // Takes its number from the same counter as write(), so the two never give the same
            // ID_ACERTO. The row has no property and a tax value of zero.
            const long long id = ++m_nextSettlement;
            m_acerto.row({ id, 0LL, kIndividual.funrural, 0.0, null });
            m_link.row({ id, note.sequential, std::string("C") });
        }

        // A return document of an entry note, through NOTA_DEVOLUCAO.
        void returnDocument(long long note, long long exitNote)
        {
            // The new id joins the two rows: one points to the exit note, the other to the entry
            // note. The caller writes the exit note itself.
            const long long id = ++m_nextReturnDocument;
            m_nota.row({ id, exitNote });
            m_entrada.row({ note, id });
        }

    private:
        Inserter m_acerto, m_link, m_return, m_item, m_batchLink, m_batch, m_order, m_price, m_nota,
            m_entrada;
        // Both counters live in the object and start at zero, so one SettlementWriter must serve
        // the whole run; a second one would hand out the same ids again.
        long long m_nextSettlement = 0;
        long long m_nextReturnDocument = 0;
    };

    class Writer
    {
    public:
        Writer(sqlite3* db, const DemoOptions& options)
            : m_db(db)
            , m_options(options)
            , m_random(options.seed)
            , m_firstDay(platform::runtime::dateToSerial(options.lastDay.addDays(-364)))
            , m_days(365 * options.years)
        { }

        // The order matters: processes() draws from the farmers, notes() from companies, farmers
        // and suppliers, and chooseCompany and between would have nothing to pick from in empty
        // lists.
        DemoSummary run()
        {
            companies();
            farmers();
            suppliers();
            processes();
            notes();
            return m_summary;
        }

    private:
        // -- companies and parameters
        void companies()
        {
            // One more company for every 5,000 notes, from 3 up to the length of the name list:
            // 12,000 notes give 5 companies and 30,000 reach the limit of 9. The minimum leaves at
            // least one ordinary company beside the two special ones.
            const int count = std::clamp(3 + m_options.notes / 5000, 3, int(kCompanyNames.size()));
            Inserter empresa(
                m_db, "KORVO_FIS.EMPRESA", { "CODIGO_EMPRESA", "RAZAO_SOCIAL", "LOGOTIPO" });
            Inserter usuario(m_db, "KORVO.USUARIO_EMPRESA", { "USUARIO", "CODIGO_EMPRESA" });
            Inserter parametros(m_db, "KORVO_PEC.PARAMETROS",
                { "CODIGO_EMPRESA", "TIPO_IMPOSTO_FUNRURAL", "TIPO_IMPOSTO_GILRAT",
                    "TIPO_IMPOSTO_SENAR", "TIPO_IMPOSTO_CONTRIBUICAO_PREV",
                    "FUNRURAL_PESSOA_FISICA", "FUNRURAL_PESSOA_JURIDICA", "FUNRURAL_PF_GILRAL",
                    "FUNRURAL_PJ_GILRAL", "FUNRURAL_PF_CONTRIBUICAO", "FUNRURAL_PJ_CONTRIBUICAO",
                    "FUNRURAL_PF_SENAR", "FUNRURAL_PJ_SENAR" });
            for (int i = 0; i < count; ++i) {
                Company company { i + 1, kFunrural };
                // The last company is hidden from the demo user and the one
                // before it has no FUNRURAL type of its own.
                const bool hidden = i == count - 1;
                if (i == count - 2)
                    company.funruralType.reset();
                empresa.row({ company.code, std::string(kCompanyNames[size_t(i)]), null });
                // A company is hidden simply by leaving out its USUARIO_EMPRESA row for the demo
                // user; notes are still generated for it.
                if (!hidden)
                    usuario.row({ std::string("KORVO"), company.code });
                // The values follow the column list above: four tax types, then the rates in
                // pairs, individual before legal entity. A company without a type of its own gets
                // NULL in the first of them.
                parametros.row(
                    { company.code, company.funruralType ? Cell(*company.funruralType) : null,
                        kGilrat, kSenar, kContribuicao, kIndividual.funrural, kLegalEntity.funrural,
                        kIndividual.gilrat, kLegalEntity.gilrat, kIndividual.contribuicao,
                        kLegalEntity.contribuicao, kIndividual.senar, kLegalEntity.senar });
                // Company codes run from 1 without gaps, in the order of this list; company()
                // relies on that to find a code at position code - 1.
                m_companies.push_back(company);
            }
            // Cell has no blob alternative, so the logo is set by a statement of its own. Only
            // company 1 gets one, which leaves the others to show a report without a logo.
            detail::exec(m_db,
                "UPDATE KORVO_FIS.EMPRESA SET LOGOTIPO = "
                "X'89504E470D0A1A0A0000000D494844520000000400"
                "0000020802000000F0CAEA340000001049444154789C6390B79A0C470CC81C005C5A0761DFC9A4D600"
                "00"
                "000049454E44AE426082' WHERE CODIGO_EMPRESA = 1");
            Inserter permissao(m_db, "KORVO.PERMISSAO_ACAO", { "USUARIO", "FORMULARIO", "ACAO" });
            permissao.row({ std::string("KORVO"), std::string("F_RImpostoRetidoFonte"),
                std::string("print") });
            m_summary.companies = count;
        }

        // -- cattle farmers
        void farmers()
        {
            // One farmer for every eight notes but at least 20, so 1,000 notes give 125 farmers
            // who each sell several times.
            const int count = std::max(20, m_options.notes / 8);
            Inserter entidade(
                m_db, "KORVO_VEN.ENTIDADE", { "ID_ENTIDADE", "TIPO_ENTIDADE", "NOME" });
            Inserter fornecedor(m_db, "KORVO_MAT.FORNECEDOR",
                { "CODIGO_FORNECEDOR", "RAZAO_SOCIAL", "CGC", "ID_ENTIDADE" });
            Inserter pecuarista(m_db, "KORVO_PEC.PECUARISTA",
                { "ID_PECUARISTA", "ID_ENTIDADE", "INCIDENCIA_FUNRURAL",
                    "PREVIDENCIA_CONTRIBUICAO" });
            Inserter propriedade(m_db, "KORVO_PEC.PROPRIEDADE_RURAL",
                { "ID_PROPRIEDADE_RURAL", "ID_PECUARISTA", "NOME_PROPRIEDADE" });
            for (int i = 0; i < count; ++i) {
                Farmer farmer;
                farmer.individual = !m_random.chance(0.1);
                // Farmers and other suppliers share this counter, so a supplier code is unique
                // across both; the first farmer gets 1001.
                farmer.supplier = ++m_nextSupplier;
                farmer.pecuarista = i + 1;
                farmer.propriedade = i + 1;
                const long long entity = ++m_nextEntity;
                std::string name;
                std::string document;
                if (farmer.individual) {
                    name = personName(m_random);
                    document = cpf(m_random);
                } else {
                    name = std::string("AGROPECUÁRIA ") + m_random.pick(kPlaces) + " "
                        + m_random.pick(kCompanySuffixes);
                    document = cnpj(m_random);
                }
                // A single draw splits the farmers into 78% "R", 17% "F" and 5% without an
                // incidence, which is stored as NULL.
                const double incidence = m_random.unit();
                farmer.incidence = incidence < 0.78 ? "R" : incidence < 0.95 ? "F" : "";
                // Legal entities always keep 3. Individuals have 1, except for 6% with 4 and,
                // among the rest, 5% with 7; the second draw happens only when the first one
                // failed.
                long long indicator = farmer.individual ? 1 : 3;
                if (farmer.individual && m_random.chance(0.06))
                    indicator = 4;
                else if (farmer.individual && m_random.chance(0.05))
                    indicator = 7;
                // The entity comes first because the supplier and farmer rows below refer to its
                // id.
                entidade.row({ entity, std::string(farmer.individual ? "F" : "J"), name });
                fornecedor.row({ farmer.supplier, name, document, entity });
                pecuarista.row({ farmer.pecuarista, entity,
                    farmer.incidence.empty() ? null : Cell(farmer.incidence), indicator });
                propriedade.row({ farmer.propriedade, farmer.pecuarista,
                    std::string("FAZENDA ") + m_random.pick(kPlaces) });
                m_farmers.push_back(farmer);
            }
            m_summary.farmers = count;
            // Added rather than assigned, because suppliers() adds its own count: the summary's
            // supplier figure includes the farmers.
            m_summary.suppliers += count;
        }

        // -- service and input suppliers
        void suppliers()
        {
            const int count = std::max(10, m_options.notes / 40);
            Inserter entidade(
                m_db, "KORVO_VEN.ENTIDADE", { "ID_ENTIDADE", "TIPO_ENTIDADE", "NOME" });
            Inserter fornecedor(m_db, "KORVO_MAT.FORNECEDOR",
                { "CODIGO_FORNECEDOR", "RAZAO_SOCIAL", "CGC", "ID_ENTIDADE" });
            for (int i = 0; i < count; ++i) {
                const long long code = ++m_nextSupplier;
                const bool person = m_random.chance(0.08);
                const std::string name = person ? personName(m_random)
                                                : std::string(m_random.pick(kServiceKinds)) + " "
                        + m_random.pick(kPlaces) + " " + m_random.pick(kCompanySuffixes);
                // A few suppliers were never given an entity record.
                Cell entity = null;
                // Without an entity record the supplier row keeps NULL in ID_ENTIDADE, and no
                // entity id is used up.
                if (!m_random.chance(0.05)) {
                    entity = ++m_nextEntity;
                    entidade.row({ entity, std::string(person ? "F" : "J"), name });
                }
                fornecedor.row({ code, name, person ? cpf(m_random) : cnpj(m_random), entity });
                m_suppliers.push_back({ code });
            }
            m_summary.suppliers += count;
        }

        // -- judicial processes suspending the contribution
        void processes()
        {
            Inserter processo(m_db, "KORVO_FIS.REINF_PROCESSO",
                { "ID_REINF_PROCESSO", "NUMERO_PROCESSO", "CODIGO_TIPO_PROCESSO", "INICIO_VALIDADE",
                    "FIM_VALIDADE" });
            Inserter pecuaristaProcesso(m_db, "KORVO_PEC.PECUARISTA_PROCESSO_JUDICIAL",
                { "ID_PECUARISTA", "ID_REINF_PROCESSO" });
            // At least four, so that each case of the switch below occurs once; 125 farmers give 8
            // processes.
            const int count = std::max(4, int(m_farmers.size()) / 15);
            const QDate first = platform::runtime::serialToDate(m_firstDay);
            for (int i = 0; i < count; ++i) {
                // The farmer is drawn anew each time, so one farmer may have several processes.
                const Farmer& farmer
                    = m_farmers[size_t(m_random.between(0, long(m_farmers.size()) - 1))];
                const long long id = i + 1;
                char number[32];
                // Seven, two, four, one, two and four digits with their separators make 25
                // characters, so the buffer holds the text and its terminator.
                std::snprintf(number, sizeof number, "%07lld-%02lld.%04d.4.01.%04lld",
                    m_random.between(0, 9999999), m_random.between(10, 99),
                    first.year() - int(m_random.between(0, 6)), m_random.between(1000, 9999));
                // By default a process starts one to five years before the last demo year and has
                // no end; cases 0 and 3 of the switch keep both values.
                Cell start
                    = platform::runtime::dateToSerial(first.addYears(-int(m_random.between(1, 5))));
                Cell end = null;
                switch (i % 4) {
                case 1: // ends in the middle of the demo year
                    end = platform::runtime::dateToSerial(first.addDays(m_random.between(90, 270)));
                    break;
                case 2: { // valid only from the 5th to the 20th of one month
                    // Both dates are replaced here, so this kind of process covers 16 days of one
                    // month and leaves notes before and after it outside.
                    const QDate month = first.addMonths(int(m_random.between(0, 11)));
                    start = platform::runtime::dateToSerial(QDate(month.year(), month.month(), 5));
                    end = platform::runtime::dateToSerial(QDate(month.year(), month.month(), 20));
                    break;
                }
                default:
                    break;
                }
                // Every seventh process, from i = 6 on, is of type 1 and the others of type 2;
                // with fewer than seven processes type 1 does not occur.
                processo.row({ id, std::string(number), i % 7 == 6 ? 1LL : 2LL, start, end });
                pecuaristaProcesso.row({ farmer.pecuarista, id });
            }
            m_summary.processes = count;
        }

        // -- entry notes
        enum class Kind { Settled, StandAlone, SeparateOnly, Withholding, Plain };

        // The limits are cumulative: 40% settled, 20% stand-alone, 8% separate lines only, 27%
        // withholding and 5% plain. Moving one limit changes the share of two neighbours.
        Kind chooseKind()
        {
            const double roll = m_random.unit();
            if (roll < 0.40)
                return Kind::Settled;
            if (roll < 0.60)
                return Kind::StandAlone;
            if (roll < 0.68)
                return Kind::SeparateOnly;
            if (roll < 0.95)
                return Kind::Withholding;
            return Kind::Plain;
        }

        long long chooseCompany()
        {
            // Half the notes belong to the head office.
            if (m_random.chance(0.5) || m_companies.size() == 1)
                return m_companies.front().code;
            // The other half is spread evenly over positions 1 and up. With a single company that
            // range would be empty, which between() cannot handle, hence the size test above.
            return m_companies[size_t(m_random.between(1, long(m_companies.size()) - 1))].code;
        }

        const Company& company(long long code) const { return m_companies[size_t(code - 1)]; }

        // Writes the entry notes one by one: it draws the kind, fills in the seller and total to
        // suit, inserts the note and then adds the taxes, settlement, returns and titles that kind
        // calls for. At most one settled note is waiting for a partner at a time.
        void notes()
        {
            Inserter nota(m_db, "KORVO_MAT.NOTA_ENTRADA",
                { "SEQUENCIAL_NOTA_ENTRADA", "NOTA_ENTRADA", "DATA_EMISSAO", "DATA_ENTRADA",
                    "CODIGO_EMPRESA", "CODIGO_FORNECEDOR", "TOTAL_PRODUTOS", "ORIGEM", "SITUACAO",
                    "SEQUENCIAL_CATEGORIA_ENTRADA", "ID_NOTA_FISCAL", "ID_PROPRIEDADE_RURAL" });
            // These inserters are members because line(), titles() and returns() write through
            // them, so those methods may be called only once this point has been passed.
            m_tributacao = std::make_unique<Inserter>(m_db, "KORVO_MAT.TRIBUTACAO_ENTRADA",
                std::vector<std::string> { "ID_TRIBUTACAO", "SEQUENCIAL_NOTA_ENTRADA",
                    "CODIGO_TIPO_IMPOSTO", "CODIGO_TIPO_TRIBUTACAO", "ALIQUOTA",
                    "IMPOSTO_CREDITADO", "BASE_CALCULO", "ID_TIPO_RETENCAO_IRRF" });
            m_titulo = std::make_unique<Inserter>(m_db, "KORVO_FIN.TITULO_PAGAR",
                std::vector<std::string> { "ID_TITULO_PAGAR", "DATA_VENCIMENTO", "VALOR" });
            m_vencimento = std::make_unique<Inserter>(m_db, "KORVO_MAT.VENCIMENTOS_NOTA",
                std::vector<std::string> { "SEQUENCIAL_NOTA_ENTRADA", "ID_TITULO_PAGAR" });
            m_notaSaida = std::make_unique<Inserter>(m_db, "KORVO_MAT.NOTA_SAIDA",
                std::vector<std::string> {
                    "ID_NOTA_SAIDA", "ID_CATEGORIA_PEDIDO", "SITUACAO", "VALOR_TOTAL" });
            m_documento = std::make_unique<Inserter>(m_db, "KORVO_MAT.NOTA_SAIDA_DOCUMENTOS",
                std::vector<std::string> { "ID_NOTA_SAIDA", "ID_NOTA_FISCAL_REFERENCIADA" });
            SettlementWriter settlements(m_db);

            // Settled notes wait here for a second note of the same farmer and
            // company, so that some settlements cover two notes.
            struct Open
            {
                bool present = false;
                Note note;
                size_t farmer = 0;
                bool automatic = false;
            } open;

            for (int i = 0; i < m_options.notes; ++i) {
                const Kind kind = chooseKind();
                Note note;
                note.sequential = i + 1;
                note.company = chooseCompany();
                note.entry = entryDate();
                // The time of day is dropped before going back up to three days, so the issue date
                // is never later than the entry.
                note.issue = std::floor(note.entry) - double(m_random.between(0, 3));
                // One draw gives 3% "C", 1% "R", 10% without a situation and 86% "A".
                const double situation = m_random.unit();
                note.situation = situation < 0.03 ? "C"
                    : situation < 0.04            ? "R"
                    : situation < 0.14            ? ""
                                                  : "A";
                // A producer company's stand-alone note counts as cattle too, so it can have
                // returns and gets a single title.
                const bool cattle = kind == Kind::Settled || kind == Kind::StandAlone
                    || kind == Kind::SeparateOnly;

                size_t farmerIndex = 0;
                long long category = 3;
                Cell propriedade = null;
                std::string origin = "M";
                // Now and then a rural producer company that is no registered
                // farmer sells a stand-alone note with FUNRURAL.
                std::optional<Farmer> producerCompany;
                if (kind == Kind::StandAlone && m_random.chance(0.1)) {
                    // The seller comes from the ordinary suppliers and is taxed at legal-entity
                    // rates with incidence "R". The ids of zero are not written anywhere: the
                    // note's property stays NULL.
                    producerCompany = Farmer {
                        m_suppliers[size_t(m_random.between(0, long(m_suppliers.size()) - 1))].code,
                        0, 0, false, "R"
                    };
                }
                if (producerCompany) {
                    note.supplier = producerCompany->supplier;
                    category = 1;
                    // Heads times weight times price per 15 units of weight: 20 heads of 500 at
                    // 300 come to 200,000.00.
                    note.total = cents(m_random.between(5, 60) * m_random.real(480.0, 560.0)
                        * m_random.real(280.0, 330.0) / 15.0);
                } else if (cattle) {
                    // A second note of the same farmer and company joins the open settlement.
                    if (kind == Kind::Settled && open.present && m_random.chance(0.35)) {
                        farmerIndex = open.farmer;
                        // The company drawn above is replaced by the waiting note's, since a
                        // settlement pairs only notes that agree in both farmer and company.
                        note.company = open.note.company;
                    } else {
                        farmerIndex = chooseFarmer(kind);
                    }
                    const Farmer& farmer = m_farmers[farmerIndex];
                    note.supplier = farmer.supplier;
                    propriedade = farmer.propriedade;
                    const double roll = m_random.unit();
                    // 5% get category 2, 3% category 5 and the rest category 1.
                    category = roll < 0.05 ? 2 : roll < 0.08 ? 5 : 1;
                    const int heads = int(m_random.between(5, 60));
                    note.total = cents(
                        heads * m_random.real(480.0, 560.0) * m_random.real(280.0, 330.0) / 15.0);
                    if (kind == Kind::Settled)
                        origin = m_random.chance(0.8) ? "F" : "E";
                } else {
                    note.supplier
                        = m_suppliers[size_t(m_random.between(0, long(m_suppliers.size()) - 1))]
                              .code;
                    // Seven in ten withholding notes get category 4; the others and all plain
                    // notes stay in 3.
                    category = kind == Kind::Withholding && m_random.chance(0.7) ? 4 : 3;
                    note.total = cents(m_random.real(350.0, 60000.0));
                    origin = "M";
                }
                // One note in twenty has no fiscal id. returns() then cannot reference it from an
                // exit note and has to take its other route.
                const Cell idNotaFiscal
                    = m_random.chance(0.95) ? Cell(700000 + note.sequential) : null;
                nota.row({ note.sequential, m_random.between(1000, 999999), note.issue, note.entry,
                    note.company, note.supplier, note.total, origin,
                    note.situation.empty() ? null : Cell(note.situation), category, idNotaFiscal,
                    propriedade });
                ++m_summary.notes;

                switch (kind) {
                case Kind::Settled: {
                    const Farmer& farmer = m_farmers[farmerIndex];
                    // Automatic notes have tax lines only half the time, and then never split, so
                    // about 30% of settled notes carry their tax in the settlement alone. Notes
                    // that are not automatic always have lines.
                    const bool automatic = m_random.chance(0.6);
                    if (!automatic || m_random.chance(0.5))
                        funruralLines(note, farmer, /*allowSplit*/ !automatic);
                    // Pair with an open note of the same farmer and company, or wait for one.
                    if (open.present && open.farmer == farmerIndex
                        && open.note.company == note.company) {
                        // The waiting note goes first in both lists so that each flag stays with
                        // its note. The pair can also come about by chance, when a freshly drawn
                        // farmer and company happen to match.
                        settlements.write(m_random, { open.note, note }, farmer,
                            { open.automatic, automatic }, m_summary);
                        open.present = false;
                    } else {
                        // A waiting note that does not match is settled alone now, and the current
                        // note takes its place.
                        if (open.present)
                            settlements.write(m_random, { open.note }, m_farmers[open.farmer],
                                { open.automatic }, m_summary);
                        open = { true, note, farmerIndex, automatic };
                    }
                    break;
                }
                case Kind::StandAlone:
                    // The producer company must be passed when there is one: farmerIndex is still
                    // 0 in that case and would name an unrelated farmer.
                    funruralLines(
                        note, producerCompany ? *producerCompany : m_farmers[farmerIndex], true);
                    if (m_random.chance(0.03))
                        settlements.linkAsComplement(m_random, note);
                    break;
                case Kind::SeparateOnly:
                    separateLines(note, m_farmers[farmerIndex]);
                    break;
                case Kind::Withholding:
                    withholdingLines(note);
                    break;
                case Kind::Plain:
                    line(note.sequential, kIcms, 12.0, note.total, null);
                    if (m_random.chance(0.3))
                        line(note.sequential, kIpi, 5.0, note.total, null);
                    break;
                }
                if (cattle)
                    returns(note, idNotaFiscal, settlements);
                titles(note, cattle);
            }
            // The last settled note may still be waiting when the loop ends; without this it would
            // have no settlement.
            if (open.present)
                settlements.write(
                    m_random, { open.note }, m_farmers[open.farmer], { open.automatic }, m_summary);
        }

        double entryDate()
        {
            // m_firstDay opens the last year, so earlier years lie before it. With two years
            // m_days is 730: the range starts 365 days before m_firstDay and the largest offset,
            // 729, falls on the last day asked for.
            const double day
                = m_firstDay - (m_days - 365) + double(m_random.between(0, m_days - 1));
            // Mostly office hours; now and then the last second of the day.
            if (m_random.chance(0.01))
                return day + 86399.0 / 86400.0;
            // From 07:00 to 18:59 in whole minutes, turned into a fraction of the day.
            const double minutes = double(m_random.between(7 * 60, 18 * 60 + 59));
            return day + minutes / 1440.0;
        }

        // Draws until a farmer suits the kind of note, with a fixed number of tries so that it
        // ends even when hardly any farmer does.
        size_t chooseFarmer(Kind kind)
        {
            // Payroll farmers sell stand-alone notes with SENAR only; the other
            // kinds come from any farmer.
            for (int attempt = 0; attempt < 50; ++attempt) {
                const size_t index = size_t(m_random.between(0, long(m_farmers.size()) - 1));
                const bool payroll = m_farmers[index].incidence == "F";
                // Separate-only notes insist on a payroll farmer for three tries and take anyone
                // from the fourth; stand-alone notes reject payroll farmers on every try; settled
                // notes accept the first draw.
                if (kind == Kind::SeparateOnly ? payroll || attempt > 2
                                               : !(kind == Kind::StandAlone && payroll))
                    return index;
            }
            // After 50 misses the first farmer is used, whatever the incidence.
            return 0;
        }

        void line(long long note, long long type, double rate, double base, Cell retention,
            long long taxation = 1)
        {
            // The tax is computed here from base and rate, so callers pass the base and never the
            // amount: 200,000.00 at 1.5 gives 3,000.00.
            m_tributacao->row({ ++m_nextTaxLine, note, type, taxation, rate,
                cents(base * rate / 100.0), base, std::move(retention) });
            ++m_summary.taxLines;
        }

        long long funruralType(long long companyCode) const
        {
            // The company without a type has NULL in PARAMETROS, yet its lines are still written
            // under type 7, matching the fallback.
            return company(companyCode).funruralType.value_or(kFunrural);
        }

        // FUNRURAL as one line at the full rate, or split into contribution,
        // GILRAT and SENAR with the contribution under the FUNRURAL type.
        void funruralLines(const Note& note, const Farmer& farmer, bool allowSplit)
        {
            const Rates& rates = farmer.individual ? kIndividual : kLegalEntity;
            // Payroll farmers owe SENAR only. Where a split is allowed, the same rate is repeated
            // under the FUNRURAL type with taxation 2, the one place that value is used.
            if (farmer.incidence == "F") {
                line(note.sequential, kSenar, rates.senar, note.total, null);
                if (allowSplit)
                    line(note.sequential, funruralType(note.company), rates.senar, note.total, null,
                        2);
                return;
            }
            // With a split, an individual's 200,000.00 gives 2,400.00, 200.00 and 400.00, the same
            // 3,000.00 as the single line.
            if (allowSplit && m_random.chance(0.4)) {
                line(note.sequential, funruralType(note.company), rates.contribuicao, note.total,
                    null);
                line(note.sequential, kGilrat, rates.gilrat, note.total, null);
                line(note.sequential, kSenar, rates.senar, note.total, null);
            } else {
                line(note.sequential, funruralType(note.company), rates.funrural, note.total, null);
            }
        }

        // No FUNRURAL line, only separate ones: SENAR for payroll farmers, the
        // three parts for the others.
        void separateLines(const Note& note, const Farmer& farmer)
        {
            const Rates& rates = farmer.individual ? kIndividual : kLegalEntity;
            // Here the contribution goes under its own type, unlike in funruralLines, so the note
            // has no line of the company's FUNRURAL type.
            line(note.sequential, kSenar, rates.senar, note.total, null);
            if (farmer.incidence != "F") {
                line(note.sequential, kGilrat, rates.gilrat, note.total, null);
                line(note.sequential, kContribuicao, rates.contribuicao, note.total, null);
            }
        }

        void withholdingLines(const Note& note)
        {
            if (m_random.chance(0.5))
                line(note.sequential, kIcms, 12.0, note.total, null);
            // Set by IRRF, CSRF and INSS only; the ICMS line above does not count as a
            // withholding.
            bool any = false;
            if (m_random.chance(0.7)) {
                line(note.sequential, kIrrf, m_random.chance(0.8) ? 1.5 : 1.0, note.total,
                    Cell(m_random.chance(0.8) ? 1LL : m_random.between(2, 5)));
                any = true;
            }
            if (m_random.chance(0.4)) {
                line(note.sequential, kCsrf, 4.65, note.total, Cell(3LL));
                any = true;
            }
            if (m_random.chance(0.3)) {
                // The base is only 60% of the note: 10,000.00 gives a base of 6,000.00 and a tax
                // of 660.00.
                line(note.sequential, kInss, 11.0, cents(note.total * 0.6), null);
                any = true;
            }
            // A note that got none of the three takes ISS, so every withholding note has at least
            // one of the four; the others add it in 15% of cases.
            if (!any || m_random.chance(0.15))
                line(note.sequential, kIss, double(m_random.between(2, 5)), note.total, null);
        }

        void returns(const Note& note, const Cell& idNotaFiscal, SettlementWriter& settlements);
        void titles(const Note& note, bool cattle);

        sqlite3* m_db;
        DemoOptions m_options;
        Random m_random;
        double m_firstDay; // of the last year
        int m_days; // the notes' span
        DemoSummary m_summary;
        std::vector<Company> m_companies;
        std::vector<Farmer> m_farmers;
        std::vector<Supplier> m_suppliers;
        std::unique_ptr<Inserter> m_tributacao, m_titulo, m_vencimento, m_notaSaida, m_documento;
        long long m_nextSupplier = 1000;
        long long m_nextEntity = 0;
        long long m_nextTaxLine = 0;
        long long m_nextTitle = 0;
        long long m_nextExitNote = 0;
    };

    // Returns of cattle: an exit note of the return category referencing the
    // entry note (some cancelled, some of another category, which do not count),
    // or now and then a return document reached through ENTRADA_NOTA_DEVOLUCAO.
    void Writer::returns(const Note& note, const Cell& idNotaFiscal, SettlementWriter& settlements)
    {
        // The same draw decides both branches. A note below 0.05 without a fiscal id fails the
        // first test and falls into the second, so it still gets a return, through the return
        // document.
        const double roll = m_random.unit();
        if (roll < 0.05 && !std::holds_alternative<std::monostate>(idNotaFiscal)) {
            const long long exitNote = ++m_nextExitNote;
            // Of these exit notes 75% are valid returns, 10% are returns with situation "C" and
            // 15% are valid notes of category 1.
            const double kind = m_random.unit();
            const long long category = kind < 0.85 ? 2 : 1;
            const std::string situation = kind < 0.75 || kind >= 0.85 ? "I" : "C";
            m_notaSaida->row(
                { exitNote, category, situation, cents(note.total * m_random.real(0.02, 0.1)) });
            m_documento->row({ exitNote, idNotaFiscal });
        } else if (roll < 0.07) {
            const long long exitNote = ++m_nextExitNote;
            m_notaSaida->row(
                { exitNote, 2LL, std::string("I"), cents(note.total * m_random.real(0.02, 0.1)) });
            settlements.returnDocument(note.sequential, exitNote);
        }
    }

    // Payable titles: cattle is paid once within a month, other purchases in up
    // to three monthly instalments; some notes have none.
    void Writer::titles(const Note& note, bool cattle)
    {
        if (m_random.chance(0.12))
            return;
        const int count = cattle ? 1 : int(m_random.between(1, 3));
        // Instalments are equal and each is rounded on its own: 1,000.00 in three parts gives
        // 333.33 each.
        const double value = cents(note.total / count);
        for (int i = 0; i < count; ++i) {
            const long long id = ++m_nextTitle;
            // Counted from the issue date, not the entry: cattle falls due after 3 to 30 days,
            // other purchases after 30, 60 and 90.
            const double due
                = note.issue + (cattle ? double(m_random.between(3, 30)) : 30.0 * (i + 1));
            m_titulo->row({ id, due, value });
            m_vencimento->row({ note.sequential, id });
            ++m_summary.titles;
        }
    }

} // namespace

DemoGenerator::DemoGenerator(DemoOptions options)
    : m_options(std::move(options))
{ }

DemoSummary DemoGenerator::generate(sqlite3* db)
{
    // Zero notes is valid and still produces the companies, farmers, suppliers and processes. A
    // bad option throws before the database is touched.
    if (m_options.notes < 0 || !m_options.lastDay.isValid() || m_options.years < 1
        || m_options.years > 100)
        throw Exception(QStringLiteral("Invalid options for the demo data"));
    // Demo data: the commit need not wait for the disk.
    detail::SyncsOff syncsOff(db);
    // BEGIN has a try of its own without a rollback: it fails when the caller already has a
    // transaction open, and that transaction must not be undone here.
    try {
        detail::exec(db, "BEGIN");
    } catch (const detail::SqliteError& error) {
        throw Exception(QString::fromUtf8(error.what()));
    }
    try {
        loadFixture(db, QStringLiteral("reference"));
        // The Writer is a temporary, so its prepared statements are released at the end of this
        // line, before the commit.
        DemoSummary summary = Writer(db, m_options).run();
        detail::exec(db, "COMMIT");
        return summary;
    } catch (const detail::SqliteError& error) {
        // Called directly and with its result ignored, so that a failing rollback cannot replace
        // the error that caused it.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw Exception(QString::fromUtf8(error.what()));
    } catch (...) {
        // Other exceptions, such as one from a row with too few cells, also undo the fixture and
        // all rows but reach the caller unchanged.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace erp
