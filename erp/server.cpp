#include "erp/server.h"

#include "erp/session_state.h"
#include "erp/sqlite_util_p.h"
#include "platform/db/sqlite_stand_in.h"
#include "platform/runtime/date_serial.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace erp {

namespace {

    using detail::Statement;

    std::mutex g_configMutex;
    std::optional<std::string> g_expectedRolePassword;

    sqlite3* dbOf(sqlite3_context* context) { return sqlite3_context_db_handle(context); }

    std::string textOf(sqlite3_value* value)
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return text ? std::string(text, size_t(sqlite3_value_bytes(value))) : std::string();
    }

    void resultNumber(sqlite3_context* context, double value)
    {
        if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9.0e15)
            sqlite3_result_int64(context, static_cast<long long>(value));
        else
            sqlite3_result_double(context, value);
    }

    void resultText(sqlite3_context* context, const std::string& text)
    {
        // Oracle has no empty strings.
        if (text.empty())
            sqlite3_result_null(context);
        else
            sqlite3_result_text(context, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }

    // Runs a function body, turning C++ exceptions into SQL errors.
    template <typename Body> void guarded(sqlite3_context* context, Body&& body)
    {
        try {
            body();
        } catch (const std::exception& error) {
            sqlite3_result_error(context, error.what(), -1);
        } catch (...) {
            sqlite3_result_error(
                context, "ORA-06510: PL/SQL: unhandled user-defined exception", -1);
        }
    }

    // A number argument as Oracle would take it: numbers as they are, numeric text
    // converted, null as null; anything else fails like a PL/SQL conversion.
    std::optional<double> numberArgument(sqlite3_value* value)
    {
        switch (sqlite3_value_numeric_type(value)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER:
        case SQLITE_FLOAT:
            return sqlite3_value_double(value);
        default:
            throw std::runtime_error(
                "ORA-06502: PL/SQL: numeric or value error: character to number conversion error");
        }
    }

    // --- KORVO.PKG_KORVO -------------------------------------------------------

    void getEmpresa(sqlite3_context* context, int, sqlite3_value**)
    {
        guarded(context, [&] {
            if (const auto company = session::company(dbOf(context)))
                resultNumber(context, *company);
            else
                sqlite3_result_null(context);
        });
    }

    void setEmpresa(sqlite3_context* context, int, sqlite3_value** argv)
    {
        guarded(context, [&] {
            session::setCompany(dbOf(context), numberArgument(argv[0]));
            sqlite3_result_null(context);
        });
    }

    // --- KORVO.SET_NLS_PARAMETERS, SET ROLE -----------------------------------

    void setNlsParameters(sqlite3_context* context, int, sqlite3_value**)
    {
        guarded(context, [&] {
            session::recordCall(dbOf(context), session::kSetNlsParameters);
            sqlite3_result_null(context);
        });
    }

    bool samePassword(const std::string& given, const std::string& expected)
    {
        // Look at every byte whatever the first difference, so the time taken
        // does not tell how much of the password was right.
        unsigned char difference = given.size() == expected.size() ? 0 : 1;
        const size_t length = std::max(given.size(), expected.size());
        for (size_t i = 0; i < length; ++i) {
            const auto a = static_cast<unsigned char>(i < given.size() ? given[i] : 0);
            const auto b = static_cast<unsigned char>(i < expected.size() ? expected[i] : 0);
            difference |= static_cast<unsigned char>(a ^ b);
        }
        return difference == 0;
    }

    // korvo_set_role(pw) or korvo_set_role(role, pw). The error texts never carry
    // the password.
    void setRole(sqlite3_context* context, int argc, sqlite3_value** argv)
    {
        guarded(context, [&] {
            if (argc == 2) {
                // The name as Oracle holds it: the adapter upper-cases an
                // unquoted one and keeps a quoted one as written.
                const std::string role = textOf(argv[0]);
                if (role != "KORVO_USER")
                    throw std::runtime_error("ORA-01919: role '" + role + "' does not exist");
            }
            sqlite3_value* password = argv[argc - 1];
            std::optional<std::string> expected;
            {
                std::lock_guard lock(g_configMutex);
                expected = g_expectedRolePassword;
            }
            if (expected) {
                const bool given = sqlite3_value_type(password) != SQLITE_NULL;
                if (!given || !samePassword(textOf(password), *expected))
                    throw std::runtime_error(
                        "ORA-01979: missing or invalid password for role 'KORVO_USER'");
            }
            session::recordCall(dbOf(context), session::kSetRole);
            sqlite3_result_null(context);
        });
    }

    // --- KORVO.PKG_ERRO.MENSAGEM_ERRO -----------------------------------------

    // The first "ORA-" followed by five digits, or npos.
    size_t findOracleCode(const std::string& text)
    {
        for (size_t at = text.find("ORA-"); at != std::string::npos;
             at = text.find("ORA-", at + 1)) {
            bool digits = at + 9 <= text.size();
            for (size_t i = at + 4; digits && i < at + 9; ++i)
                digits = std::isdigit(static_cast<unsigned char>(text[i]));
            if (digits)
                return at;
        }
        return std::string::npos;
    }

    // The message's own text after "ORA-nnnnn: ", up to the end of its line or
    // the next Oracle code (the error stack that follows).
    std::string ownText(const std::string& text, size_t codeAt)
    {
        size_t begin = codeAt + 9;
        if (begin < text.size() && text[begin] == ':')
            ++begin;
        size_t end = text.find_first_of("\r\n", begin);
        const size_t nextCode = findOracleCode(text.substr(begin));
        if (nextCode != std::string::npos)
            end = std::min(end, begin + nextCode);
        std::string own
            = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        const auto first = own.find_first_not_of(" \t");
        const auto last = own.find_last_not_of(" \t");
        return first == std::string::npos ? std::string() : own.substr(first, last - first + 1);
    }

    void mensagemErro(sqlite3_context* context, int, sqlite3_value** argv)
    {
        guarded(context, [&] {
            const std::string message = textOf(argv[0]);
            const size_t codeAt = findOracleCode(message);
            if (codeAt == std::string::npos) {
                sqlite3_result_null(context);
                return;
            }
            auto lookup = detail::prepare(dbOf(context),
                "SELECT MENSAGEM, USA_TEXTO_ORIGINAL FROM KORVO.ERRO_MENSAGEM WHERE CODIGO_ERRO = "
                "?1");
            lookup.bind(1, std::string_view(message).substr(codeAt, 9));
            if (!lookup.step()) {
                sqlite3_result_null(context);
                return;
            }
            std::string answer;
            if (lookup.columnInt64(1) == 1)
                answer = ownText(message, codeAt);
            if (answer.empty())
                answer = lookup.columnText(0);
            resultText(context, answer);
        });
    }

    // --- KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL ---------------------------------

    void gravaInconsistencia(sqlite3_context* context, int, sqlite3_value**)
    {
        guarded(context, [&] {
            session::recordPendingInconsistencies(dbOf(context));
            session::recordCall(dbOf(context), session::kGravaInconsistencia);
            sqlite3_result_null(context);
        });
    }

    void zeraInconsistencia(sqlite3_context* context, int, sqlite3_value**)
    {
        guarded(context, [&] {
            session::clearPendingInconsistencies(dbOf(context));
            session::recordCall(dbOf(context), session::kZeraInconsistencia);
            sqlite3_result_null(context);
        });
    }

    void registraInconsistencia(sqlite3_context* context, int, sqlite3_value** argv)
    {
        guarded(context, [&] {
            session::PendingInconsistency row;
            if (const auto empresa = numberArgument(argv[0]))
                row.codigoEmpresa = static_cast<long long>(*empresa);
            row.data = numberArgument(argv[1]);
            if (const auto chave = numberArgument(argv[2]))
                row.chave = static_cast<long long>(*chave);
            row.especie = textOf(argv[3]);
            row.documento = textOf(argv[4]);
            row.descricaoErro = textOf(argv[5]);
            session::queueInconsistency(dbOf(context), row);
            sqlite3_result_null(context);
        });
    }

    // --- per-execution caches ----------------------------------------------------

    // Functions called once per row keep what they can reuse for one run of the
    // statement that calls them: auxiliary data under a negative index belongs to
    // the calling statement and lives until it is reset, so a nested statement
    // is prepared once per run instead of once per row, and answers that cannot
    // change within a run (the same statement sees the same data) are reused.
    // Each function kind has its own index. When SQLite does not keep the data,
    // every call simply works uncached.
    enum AuxSlot : int { kPermissionSlot = -7101, kDueDatesSlot = -7102 };

    template <typename T> T* callerCache(sqlite3_context* context, AuxSlot slot)
    {
        if (auto* cached = static_cast<T*>(sqlite3_get_auxdata(context, slot)))
            return cached;
        sqlite3_set_auxdata(context, slot, new T, [](void* data) { delete static_cast<T*>(data); });
        return static_cast<T*>(sqlite3_get_auxdata(context, slot));
    }

    // --- KORVO.PERMISSAO_EMPRESA ------------------------------------------------

    // The database user of a connection without the platform's set-up (which
    // registers ora_user(), the function behind USER).
    constexpr const char* kDefaultUser = "KORVO";

    std::string sessionUser(sqlite3* db)
    {
        Statement user(db, "SELECT UPPER(ora_user())");
        if (!user)
            return kDefaultUser;
        return user.step() ? user.columnText(0) : std::string();
    }

    bool userMaySee(sqlite3* db, const std::string& user, double code)
    {
        auto lookup = detail::prepare(
            db, "SELECT 1 FROM KORVO.USUARIO_EMPRESA WHERE USUARIO = ?1 AND CODIGO_EMPRESA = ?2");
        lookup.bind(1, std::string_view(user)).bind(2, code);
        return lookup.step();
    }

    struct PermissionCache
    {
        std::optional<std::string> user;
        std::map<double, bool> answers;
    };

    void permissaoEmpresa(sqlite3_context* context, int, sqlite3_value** argv)
    {
        guarded(context, [&] {
            const auto code = numberArgument(argv[0]);
            if (!code) {
                sqlite3_result_int(context, 0);
                return;
            }
            sqlite3* db = dbOf(context);
            PermissionCache uncached;
            PermissionCache* cache = callerCache<PermissionCache>(context, kPermissionSlot);
            if (!cache)
                cache = &uncached;
            if (!cache->user)
                cache->user = sessionUser(db);
            auto answer = cache->answers.find(*code);
            if (answer == cache->answers.end())
                answer = cache->answers.emplace(*code, userMaySee(db, *cache->user, *code)).first;
            sqlite3_result_int(context, answer->second ? 1 : 0);
        });
    }

    // --- KORVO.FORMATA_CPF / FORMATA_CNPJ --------------------------------------

    // Formats the digits of a document number with a mask of '0's; fewer digits
    // than the mask are padded with zeros on the left (a number that lost them),
    // anything longer or without digits comes back unchanged.
    void formatDocument(sqlite3_context* context, sqlite3_value* value, const char* mask)
    {
        if (sqlite3_value_type(value) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
        const std::string text = textOf(value);
        std::string digits;
        for (char c : text)
            if (std::isdigit(static_cast<unsigned char>(c)))
                digits += c;
        size_t width = 0;
        for (const char* m = mask; *m; ++m)
            width += *m == '0';
        if (digits.empty() || digits.size() > width) {
            resultText(context, text);
            return;
        }
        digits.insert(0, width - digits.size(), '0');
        std::string formatted;
        size_t next = 0;
        for (const char* m = mask; *m; ++m)
            formatted += *m == '0' ? digits[next++] : *m;
        resultText(context, formatted);
    }

    void formataCpf(sqlite3_context* context, int, sqlite3_value** argv)
    {
        formatDocument(context, argv[0], "000.000.000-00");
    }

    void formataCnpj(sqlite3_context* context, int, sqlite3_value** argv)
    {
        formatDocument(context, argv[0], "00.000.000/0000-00");
    }

    // --- KORVO_MAT.PKG_NOTA_ENTRADA.VENCIMENTOS_NOTA ---------------------------

    struct DueDatesCache
    {
        std::optional<Statement> titles;
    };

    void vencimentosNota(sqlite3_context* context, int, sqlite3_value** argv)
    {
        guarded(context, [&] {
            if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
                sqlite3_result_null(context);
                return;
            }
            DueDatesCache uncached;
            DueDatesCache* cache = callerCache<DueDatesCache>(context, kDueDatesSlot);
            if (!cache)
                cache = &uncached;
            if (!cache->titles) {
                cache->titles.emplace(detail::prepare(dbOf(context),
                    "SELECT TP.DATA_VENCIMENTO"
                    "  FROM KORVO_MAT.VENCIMENTOS_NOTA V"
                    "  JOIN KORVO_FIN.TITULO_PAGAR TP ON TP.ID_TITULO_PAGAR = V.ID_TITULO_PAGAR"
                    " WHERE V.SEQUENCIAL_NOTA_ENTRADA = ?1"
                    "   AND TP.DATA_VENCIMENTO IS NOT NULL"
                    " ORDER BY TP.DATA_VENCIMENTO, TP.ID_TITULO_PAGAR"));
            }
            Statement& titles = *cache->titles;
            titles.reset();
            titles.bindValue(1, argv[0]);
            std::string joined;
            while (titles.step()) {
                const QDate date = platform::runtime::serialToDate(titles.columnDouble(0));
                char text[16];
                std::snprintf(
                    text, sizeof text, "%02d/%02d/%04d", date.day(), date.month(), date.year());
                if (!joined.empty())
                    joined += ", ";
                joined += text;
            }
            titles.reset();
            resultText(context, joined);
        });
    }

    // --- stand-in only -----------------------------------------------------------

    void estadoSessao(sqlite3_context* context, int, sqlite3_value** argv)
    {
        guarded(context, [&] {
            const std::string key = textOf(argv[0]);
            if (key == "EMPRESA") {
                if (const auto company = session::company(dbOf(context)))
                    resultNumber(context, *company);
                else
                    sqlite3_result_null(context);
            } else if (key == "PENDENTES") {
                sqlite3_result_int64(context, session::pendingInconsistencyCount(dbOf(context)));
            } else {
                sqlite3_result_int64(context, session::callCount(dbOf(context), key));
            }
        });
    }

    struct FunctionEntry
    {
        const char* name;
        int arity;
        bool deterministic;
        void (*function)(sqlite3_context*, int, sqlite3_value**);
    };

    // GET_EMPRESA is deterministic on purpose: SQLite then evaluates it once per
    // statement run instead of once per row, which is also what a statement sees
    // on the real server (the package variable does not change under it).
    constexpr FunctionEntry kFunctions[] = {
        { "korvo_pkg_korvo_get_empresa", 0, true, getEmpresa },
        { "korvo_pkg_korvo_set_empresa", 1, false, setEmpresa },
        { "korvo_set_nls_parameters", 0, false, setNlsParameters },
        { "korvo_set_role", 1, false, setRole },
        { "korvo_set_role", 2, false, setRole },
        { "korvo_pkg_erro_mensagem_erro", 1, false, mensagemErro },
        { "korvo_fis_pkg_inconsistencia_contabil_grava_inconsistencia", 0, false,
            gravaInconsistencia },
        { "korvo_fis_pkg_inconsistencia_contabil_zera_inconsistencia", 0, false,
            zeraInconsistencia },
        { "korvo_fis_pkg_inconsistencia_contabil_registra_inconsistencia", 6, false,
            registraInconsistencia },
        { "korvo_permissao_empresa", 1, false, permissaoEmpresa },
        { "korvo_formata_cpf", 1, true, formataCpf },
        { "korvo_formata_cnpj", 1, true, formataCnpj },
        { "korvo_mat_pkg_nota_entrada_vencimentos_nota", 1, false, vencimentosNota },
        { "korvo_estado_sessao", 1, false, estadoSessao },
    };

    // The ERP's tables whose rows belong to one database session (global
    // temporary tables there): the host's parameters for a module's connection
    // and the report filters' lists of values. Their statements use no session
    // key, so every connection must see only its own rows.
    const char* const kSessionTables[] = { "KORVO.KORVO_SESSION", "KORVO.CLAUSULA_IN" };

    int autoExtensionEntry(sqlite3* db, char** errorMessage, const sqlite3_api_routines*)
    {
        const int rc = registerServerFunctions(db);
        if (rc != SQLITE_OK && errorMessage)
            *errorMessage = sqlite3_mprintf("stand-in ERP functions: %s", sqlite3_errstr(rc));
        return rc;
    }

} // namespace

int registerServerFunctions(sqlite3* db)
{
    for (const FunctionEntry& entry : kFunctions) {
        const int flags = SQLITE_UTF8 | (entry.deterministic ? SQLITE_DETERMINISTIC : 0);
        const int rc = sqlite3_create_function_v2(
            db, entry.name, entry.arity, flags, nullptr, entry.function, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

void installServer()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (const char* expected = std::getenv("KORVO_ERP_EXPECTED_ROLE_PASSWORD");
            expected && *expected)
            setExpectedRolePassword(std::string(expected));
        for (const char* table : kSessionTables)
            platform::db::sqlite::registerSessionTable(QString::fromLatin1(table));
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(autoExtensionEntry));
    });
}

void setExpectedRolePassword(std::optional<std::string> password)
{
    std::lock_guard lock(g_configMutex);
    g_expectedRolePassword = std::move(password);
}

const std::vector<std::string>& serverFunctionNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const FunctionEntry& entry : kFunctions)
            if (list.empty() || list.back() != entry.name)
                list.push_back(entry.name);
        return list;
    }();
    return names;
}

} // namespace erp
