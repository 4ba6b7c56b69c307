#include "FunruralStandIn.h"

#include "erp/server.h"
#include "erp/stand_in_database.h"

#include <cmath>
#include <stdexcept>

namespace funrural_test {

using platform::runtime::Value;

StandIn::StandIn(const QStringList& fixtures)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary directory");
    erp::installServer();
    m_path = m_dir.filePath(QStringLiteral("erp.db"));
    erp::create(m_path);
    m_connection = platform::db::openSqlite(m_path, QStringLiteral("KORVO"));
    QStringList all { QStringLiteral("reference"), QStringLiteral("funrural_base") };
    all += fixtures;
    for (const QString& name : all)
        erp::loadFixture(m_connection->sqliteHandle(), name);
    m_session = std::make_unique<platform::db::Session>(QStringLiteral("funrural-test"));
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

void bind(platform::db::Query& query, const ReportParams& p)
{
    query.paramCount(); // parses the statement's parameters
    auto number = [&](const char* name, double value) {
        if (auto* param = query.findParam(QString::fromLatin1(name)))
            param->setAsFloat(value);
    };
    if (auto* param = query.findParam(QStringLiteral("DATA_INICIAL")))
        param->setAsDate(p.inicial);
    if (auto* param = query.findParam(QStringLiteral("DATA_FINAL")))
        param->setAsDate(p.final);
    number("CODIGO_EMPRESA", p.empresa);
    number("CODIGO_TIPO_IMPOSTO", p.tipoImposto);
    number("CODIGO_FORNECEDOR", p.fornecedor);
    number("TIPORELATORIO", p.tipoRelatorio);
    number("FORMA_CONTRIBUICAO", p.formaContribuicao);
    number("FILTRA_INDAQUISICAO", p.filtraIndAquisicao);
    number("ORDENACAO", p.ordenacao);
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

} // namespace funrural_test
