#include "WithholdingStandIn.h"

#include "erp/server.h"
#include "erp/stand_in_database.h"

#include <cmath>
#include <stdexcept>

namespace withholding_test {

using platform::runtime::Value;

StandIn::StandIn(const QStringList& fixtures)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary directory");
    erp::installServer();
    m_path = m_dir.filePath(QStringLiteral("erp.db"));
    erp::create(m_path);
    m_connection = platform::db::openSqlite(m_path, QStringLiteral("KORVO"));
    QStringList all { QStringLiteral("withholding_notas") };
    all += fixtures;
    for (const QString& name : all)
        erp::loadFixture(m_connection->sqliteHandle(), name);
    m_session = std::make_unique<platform::db::Session>(QStringLiteral("withholding-test"));
    m_database = std::make_unique<platform::db::Database>(*m_session);
    m_database->attach(m_connection.get());
}

StandIn::~StandIn()
{
    m_database.reset();
    m_session.reset();
    m_connection.reset();
}

void StandIn::exec(const QString& sql)
{
    platform::db::Query q(*m_database);
    q.setSql(sql);
    q.execSQL();
}

void StandIn::execRaw(const QString& sql) { erp::runScript(m_connection->sqliteHandle(), sql); }

QDate d(const char* ddmmyyyy)
{
    return QDate::fromString(QString::fromLatin1(ddmmyyyy), QStringLiteral("dd/MM/yyyy"));
}

ReportParams period(const char* from, const char* to)
{
    ReportParams p;
    p.inicial = d(from);
    p.final = d(to);
    return p;
}

void bind(platform::db::Query& query, const ReportParams& p)
{
    query.param(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(p.empresa);
    query.param(QStringLiteral("DATA_INICIAL")).setAsDateTime(p.inicial.startOfDay());
    query.param(QStringLiteral("DATA_FINAL")).setAsDateTime(p.final.startOfDay());
    query.param(QStringLiteral("CODIGO_TIPO_IMPOSTO")).setAsFloat(p.tipoImposto);
    query.param(QStringLiteral("CODIGO_FORNECEDOR")).setAsFloat(p.fornecedor);
    query.param(QStringLiteral("TIPO_DATA")).setAsString(p.tipoData);
    query.param(QStringLiteral("TOTALIZA_MES_ANO")).setAsFloat(p.totalizaMesAno);
}

qint64 cents(const Value& value)
{
    if (value.isEmptyOrNull())
        throw std::runtime_error("null amount");
    return std::llround(value.asFloat() * 100.0);
}

std::vector<Row> rows(platform::db::Query& query)
{
    std::vector<Row> result;
    const QStringList names = query.fieldNames();
    for (query.first(); !query.eof(); query.next()) {
        Row row;
        for (const QString& name : names)
            row[name.toUpper()] = query.fieldByName(name).value();
        result.push_back(std::move(row));
    }
    return result;
}

} // namespace withholding_test
