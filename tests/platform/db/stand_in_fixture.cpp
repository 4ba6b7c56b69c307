/*
 * Backs the StandIn test fixture with functions registered in SQLite under the ERP routines'
 * names, a small schema, and the wrapper that joins them to a Connection, a Session and a
 * Database. The functions find their state through the handle of the calling context, in one
 * process-wide hash, and some log their call there for calls() to return. The constructor
 * registers the functions, creates the tables and only then attaches the database; the destructor
 * detaches and drops the state. KORVO and KORVO_FIS must already be schemas of the handle when the
 * tables are made.
 */
#include "stand_in_fixture.h"

#include "platform/db/sqlite_stand_in.h"

#include <QHash>
#include <sqlite3.h>
#include <stdexcept>

namespace {

struct DoubleState
{
    QStringList calls;
    // Keeps a company that is unset or NULL apart from company 0.
    bool hasCompany = false;
    double company = 0;
};

// Keyed by raw handle with no tie to the connection's lifetime, so an entry is reset on
// registration and removed while the handle is still known.
QHash<sqlite3*, DoubleState>& states()
{
    static QHash<sqlite3*, DoubleState> s;
    return s;
}

// One value for the whole process: a password set by one test holds for later ones until it is set
// again, and an empty one turns the check off.
QString& expectedPassword()
{
    static QString pw;
    return pw;
}

DoubleState& stateOf(sqlite3_context* ctx) { return states()[sqlite3_context_db_handle(ctx)]; }

// SQL NULL gives a null QString. The bytes are copied, since SQLite owns the buffer.
QString text(sqlite3_value* v)
{
    const char* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return t ? QString::fromUtf8(t) : QString();
}

// With two arguments the first is the role and the second the password; a single argument is taken
// as the password. The call is logged before the check, so a refused attempt shows in calls() too,
// without its password.
void setRole(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    stateOf(ctx).calls << (argc == 2 ? QStringLiteral("SET_ROLE(%1)").arg(text(argv[0]))
                                     : QStringLiteral("SET_ROLE"));
    if (!expectedPassword().isEmpty() && text(argv[argc - 1]) != expectedPassword()) {
        sqlite3_result_error(
            ctx, "ORA-01979: missing or invalid password for role 'KORVO_USER'", -1);
        return;
    }
    sqlite3_result_null(ctx);
}

void setNls(sqlite3_context* ctx, int, sqlite3_value**)
{
    stateOf(ctx).calls << QStringLiteral("SET_NLS_PARAMETERS");
    sqlite3_result_null(ctx);
}

// SQLite reads NULL as 0.0, so a NULL company is logged as SET_EMPRESA(0) but clears hasCompany,
// and getEmpresa then returns NULL.
void setEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    DoubleState& s = stateOf(ctx);
    s.hasCompany = sqlite3_value_type(argv[0]) != SQLITE_NULL;
    s.company = sqlite3_value_double(argv[0]);
    s.calls << QStringLiteral("SET_EMPRESA(%1)").arg(s.company);
    sqlite3_result_null(ctx);
}

void getEmpresa(sqlite3_context* ctx, int, sqlite3_value**)
{
    const DoubleState& s = stateOf(ctx);
    // The stored double is cut to an integer: 5.7 comes back as 5.
    if (s.hasCompany)
        sqlite3_result_int64(ctx, sqlite3_int64(s.company));
    else
        sqlite3_result_null(ctx);
}

void mensagemErro(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (text(argv[0]).contains(QLatin1String("ORA-00001")))
        sqlite3_result_text(ctx, "Registro já cadastrado.", -1, SQLITE_TRANSIENT);
    else
        sqlite3_result_null(ctx);
}

// Copies the pending rows and leaves them in place, so two calls without a ZERA between them write
// the rows twice.
void grava(sqlite3_context* ctx, int, sqlite3_value**)
{
    stateOf(ctx).calls << QStringLiteral("GRAVA");
    sqlite3* db = sqlite3_context_db_handle(ctx);
    char* err = nullptr;
    if (sqlite3_exec(db,
            "INSERT INTO KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO "
            "SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO FROM "
            "temp.PENDENTE",
            nullptr, nullptr, &err)
        != SQLITE_OK) {
        // SQLite copies the message, so it can be freed straight after.
        sqlite3_result_error(ctx, err, -1);
        sqlite3_free(err);
        return;
    }
    sqlite3_result_null(ctx);
}

void zera(sqlite3_context* ctx, int, sqlite3_value**)
{
    stateOf(ctx).calls << QStringLiteral("ZERA");
    sqlite3_exec(
        sqlite3_context_db_handle(ctx), "DELETE FROM temp.PENDENTE", nullptr, nullptr, nullptr);
    sqlite3_result_null(ctx);
}

// Eleven characters are split 3-3-3-2, so 12345678901 becomes 123.456.789-01. Other lengths come
// back unchanged, and NULL becomes empty text.
void formataCpf(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QString d = text(argv[0]);
    const QString f = d.size() == 11
        ? d.mid(0, 3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.mid(9, 2)
        : d;
    const QByteArray u = f.toUtf8();
    // The buffer dies on return, hence SQLITE_TRANSIENT, which makes SQLite take a copy.
    sqlite3_result_text(ctx, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// Company 3 is the one refused; NULL reads as 0 and is allowed.
void permissao(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_int(ctx, sqlite3_value_int(argv[0]) != 3 ? 1 : 0);
}

} // namespace

void registerServerDoubles(sqlite3* db)
{
    // Starts from an empty state, because a new connection can get the address of one closed
    // earlier.
    states()[db] = DoubleState();
    struct F
    {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    // SQLite picks a function by name and argument count, so korvo_set_role needs a row for each
    // of its two forms.
    const F fns[] = {
        { "korvo_set_role", 1, setRole },
        { "korvo_set_role", 2, setRole },
        { "korvo_set_nls_parameters", 0, setNls },
        { "korvo_pkg_korvo_set_empresa", 1, setEmpresa },
        { "korvo_pkg_korvo_get_empresa", 0, getEmpresa },
        { "korvo_pkg_erro_mensagem_erro", 1, mensagemErro },
        { "korvo_fis_pkg_inconsistencia_contabil_grava_inconsistencia", 0, grava },
        { "korvo_fis_pkg_inconsistencia_contabil_zera_inconsistencia", 0, zera },
        { "korvo_formata_cpf", 1, formataCpf },
        { "korvo_permissao_empresa", 1, permissao },
    };
    for (const F& f : fns)
        sqlite3_create_function_v2(
            db, f.name, f.args, SQLITE_UTF8, nullptr, f.fn, nullptr, nullptr, nullptr);
}

// Without IF NOT EXISTS, a second run on the same database throws. PENDENTE is a temp table,
// private to this connection and gone when it closes.
void createMinimalSchema(sqlite3* db)
{
    const char* sql = R"(
        CREATE TABLE KORVO_FIS.EMPRESA (CODIGO_EMPRESA INTEGER, RAZAO_SOCIAL VARCHAR2(60), LOGOTIPO BLOB);
        CREATE TABLE KORVO_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO INTEGER, DESCRICAO VARCHAR2(60), RETENCAO_FONTE VARCHAR2(1));
        CREATE TABLE KORVO_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA INTEGER, DATA DATE,
            CHAVE INTEGER, ESPECIE VARCHAR2(10), DOCUMENTO VARCHAR2(20), DESCRICAO_ERRO VARCHAR2(200));
        CREATE TABLE KORVO.CLAUSULA_IN (CHAVE INTEGER, NUMERO REAL, DATA DATE, CARACTER VARCHAR2(100));
        CREATE TABLE KORVO.KORVO_SESSION (NAME VARCHAR2(60), C_VALUE VARCHAR2(200), N_VALUE INTEGER);
        CREATE TEMP TABLE PENDENTE (CODIGO_EMPRESA INTEGER, DATA DATE, CHAVE INTEGER, ESPECIE VARCHAR2(10),
            DOCUMENTO VARCHAR2(20), DESCRICAO_ERRO VARCHAR2(200));
    )";
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string e = err ? err : "?";
        sqlite3_free(err);
        throw std::runtime_error(e);
    }
}

StandIn::StandIn(const QString& path)
    : m_connection(platform::db::openSqlite(path, QStringLiteral("KORVO_TESTE")))
    , m_session(QStringLiteral("Default"), QStringLiteral("test/"))
    , m_database(m_session, QStringLiteral("Data_Base"))
{
    registerServerDoubles(handle());
    createMinimalSchema(handle());
    m_database.attach(m_connection.get());
}

// Members are destroyed after this body, so the connection is still there for the detach and for
// looking up the key.
StandIn::~StandIn()
{
    m_database.detach();
    states().remove(handle());
}

void StandIn::exec(const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(handle(), sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string e = err ? err : "?";
        sqlite3_free(err);
        throw std::runtime_error(e);
    }
}

// Runs only the first statement in sql and steps it once. An empty result gives "<no row>", which
// keeps it apart from a NULL column.
QString StandIn::scalar(const char* sql)
{
    sqlite3_stmt* st = nullptr;
    QString out = QStringLiteral("<no row>");
    if (sqlite3_prepare_v2(handle(), sql, -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(handle()));
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        out = t ? QString::fromUtf8(t) : QStringLiteral("<null>");
    } else if (rc != SQLITE_DONE) {
        // Copied before the finalize, which can change the connection's error message.
        const std::string e = sqlite3_errmsg(handle());
        sqlite3_finalize(st);
        throw std::runtime_error(e);
    }
    sqlite3_finalize(st);
    return out;
}

// value() does not insert, so an unknown handle gives an empty list and the hash stays as it was.
QStringList StandIn::calls() const { return states().value(m_connection->sqliteHandle()).calls; }

void StandIn::setExpectedRolePassword(const QString& password) { expectedPassword() = password; }

void createStandInFiles(const QString& path)
{
    QStringList files { path };
    for (const char* schema : platform::db::sqlite::kSchemas)
        files << path + QLatin1Char('.') + QLatin1String(schema);
    // Setting the id also makes SQLite write the file header; a database that is merely opened
    // stays at zero bytes.
    const QByteArray stamp = "PRAGMA application_id = "
        + QByteArray::number(platform::db::sqlite::kStandInApplicationId);
    for (const QString& file : files) {
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(
            file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        const bool ok = rc == SQLITE_OK
            && sqlite3_exec(db, stamp.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        // A failed open can still hand back a handle, so the close comes before the throw; closing
        // a null handle does nothing.
        sqlite3_close(db);
        if (!ok)
            throw std::runtime_error("cannot create " + file.toStdString());
    }
}
