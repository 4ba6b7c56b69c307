/*
 * Answers single questions against the ERP database through short-lived queries on the module
 * session, so no routine depends on a result another one left in memory. What links them is state
 * on the server: EmpresaSessao and LogotipoEmpresa both ask the same package for the session
 * company, and LimpaClausulaIn empties the lists of KORVO.CLAUSULA_IN that InsereClausulaIn fills
 * one value at a time. LeParametrosSessao consumes what it reads, so a second call finds only rows
 * written since.
 */
#include "data/RotinasBanco.h"

#include "data/ModuleSession.h"
#include "platform/db/query.h"
#include "platform/runtime/ascii_text.h"
#include "platform/runtime/exception.h"

using platform::db::Query;
using platform::runtime::ValueKind;

QString NomeFormularioAtivo;
bool FormularioCriado = false;

namespace {

// Number text for a key bound as text: whole numbers without decimals (123,
// not 123.0), the module's decimal separator otherwise.
QString keyText(const Value& value) { return value.asString(); }

} // namespace

QString NomeEmpresa(double codigoEmpresa)
{
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    Query query(korvo::data::moduleSession(), QStringLiteral("Data_Base"));
    query.sql() = QStringList { QStringLiteral(
        "select RAZAO_SOCIAL NOME from KORVO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa") };
    query.paramByName(QStringLiteral("empresa")).setAsFloat(codigoEmpresa);
    query.open();
    if (query.isEmpty())
        return QString();
    // Only a-z change case here, so accented letters stay as stored: "São" becomes "SãO".
    return platform::runtime::asciiUpper(query.fieldByName(QStringLiteral("NOME")).asString());
}

QImage LogotipoEmpresa()
{
    // The query is also built inside the try, so a failure to reach the database ends in a null
    // image like a missing logo does.
    try {
        Query query(korvo::data::moduleSession(), QStringLiteral("Data_Base"));
        query.sql() = QStringList { QStringLiteral("SELECT LOGOTIPO FROM KORVO_FIS.EMPRESA"),
            QStringLiteral(" WHERE CODIGO_EMPRESA = KORVO.PKG_KORVO.GET_EMPRESA") };
        query.open();
        if (query.isEmpty())
            return QImage();
        const auto& field = query.fieldByName(QStringLiteral("LOGOTIPO"));
        if (field.isNull())
            return QImage();
        QImage image;
        // Qt recognises the image format from the bytes themselves; bytes it cannot decode give
        // false and count as no logo.
        if (!image.loadFromData(field.asBlob()))
            return QImage();
        return image;
    } catch (...) {
        // A logo is decoration: a report without one is still a report.
        return QImage();
    }
}

QString UsuarioBanco()
{
    Query query(korvo::data::moduleSession(), QStringLiteral("Data_Base"));
    query.sql() = QStringList { QStringLiteral("select user \"USER\" from dual") };
    query.open();
    return query.fieldByName(QStringLiteral("USER")).asString();
}

Value BuscaDescricao(const QString& table, const QString& column, const QString& keyColumn,
    const QString& filter, const Value& value)
{
    Query query(korvo::data::moduleSession(), QStringLiteral("data_base"));
    query.sql() = QStringList { QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ")
        + table + QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = :1") };
    // The parentheses keep an OR inside the filter from escaping the key condition: without them
    // "key = :1 AND a OR b" would also match rows of other keys.
    if (!filter.isEmpty())
        query.sql().append(QStringLiteral("AND (") + filter + QLatin1Char(')'));
    // The key is bound as text whatever kind of value came in, so the statement needs no variant
    // per key type.
    query.paramByName(QStringLiteral("1")).setAsString(keyText(value));
    query.open();
    if (query.isEmpty())
        return Value::null();
    // An empty text counts as null too, so callers have one "nothing found" result to test for.
    const Value result = query.field(0).value();
    return result.isEmptyOrNull() ? Value::null() : result;
}

Value EmpresaSessao()
{
    Query query(korvo::data::moduleSession(), QStringLiteral("Data_Base"));
    query.sql()
        = QStringList { QStringLiteral("select KORVO.PKG_KORVO.Get_Empresa EMPRESA from dual") };
    query.open();
    const auto& field = query.fieldByName(QStringLiteral("EMPRESA"));
    if (field.isNull())
        return Value::null();
    return Value::fromInt32(qint32(field.asInteger()));
}

QDateTime DataServidor()
{
    Query query(korvo::data::moduleSession(), QStringLiteral("Data_Base"));
    query.sql() = QStringList { QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL") };
    // The hint names the column by its quoted alias, in the same mixed case, and must be set
    // before open() so that the field comes back as a date.
    query.setFieldTypeHint(QStringLiteral("Data"), ValueKind::Date);
    query.open();
    return query.fieldByName(QStringLiteral("Data")).asDateTime();
}

void LimpaClausulaIn(int chave)
{
    Query query(korvo::data::moduleSession(), QStringLiteral("Data_Base"));
    // Run this before refilling a list: InsereClausulaIn only adds rows, so values of an earlier
    // run under the same key would stay in the filter.
    query.sql() = QStringList { QStringLiteral("DELETE KORVO.CLAUSULA_IN WHERE CHAVE = :Chave") };
    query.paramByName(QStringLiteral("Chave")).setAsInteger(chave);
    query.execSQL();
}

void InsereClausulaIn(int chave, const Value& dados)
{
    // The fragment also closes the column list; with the parts around it a number gives "INSERT
    // INTO KORVO.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )". An unsupported kind
    // throws before any query exists, so the table stays untouched.
    QString column;
    switch (dados.kind()) {
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::Float32:
    case ValueKind::Float64:
    case ValueKind::Currency:
    case ValueKind::UInt8:
        column = QStringLiteral("NUMERO ) ");
        break;
    case ValueKind::Date:
        column = QStringLiteral("DATA )");
        break;
    case ValueKind::String:
        column = QStringLiteral("CARACTER ) ");
        break;
    default:
        throw platform::runtime::Exception(QStringLiteral("Tipo de dado inválido!"));
    }
    Query query(korvo::data::moduleSession(), QStringLiteral("Data_Base"));
    query.sql() = QStringList { QStringLiteral("INSERT INTO KORVO.CLAUSULA_IN ( CHAVE , "), column,
        QStringLiteral("VALUES ( :CHAVE , :DADOS )") };
    query.paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    // Numbers and dates go typed: as locale text the server could misread a
    // decimal comma or swap day and month.
    auto& dadosParam = query.paramByName(QStringLiteral("DADOS"));
    if (dados.kind() == ValueKind::Date)
        dadosParam.setValue(dados);
    else if (dados.kind() == ValueKind::String)
        dadosParam.setAsString(dados.rawString());
    else
        dadosParam.setAsFloat(dados.asFloat());
    query.execSQL();
}

QString LeParametrosSessao()
{
    Query query(korvo::data::moduleSession(), QStringLiteral("data_base"));
    // In LIKE the asterisks are plain characters and only % is a wildcard, so this finds names
    // that begin with *BDE*.
    query.sql() = QStringList { QStringLiteral(
        "select * from korvo.korvo_session where name like '*BDE*%' order by n_value") };
    query.open();
    QString lines;
    for (query.first(); !query.eof(); query.next()) {
        QString name = query.fieldByName(QStringLiteral("name")).asString();
        // A row named "*BDE*SERVER NAME" with c_value "X" becomes the line "SERVER NAME=X".
        name.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        lines += name + QLatin1Char('=') + query.fieldByName(QStringLiteral("c_value")).asString()
            + QLatin1Char('\n');
    }
    query.close();
    // The rows are deleted only after the loop has read them all; an exception while reading
    // leaves them in place for another try.
    query.sql()
        = QStringList { QStringLiteral("delete korvo.korvo_session where name like '*BDE*%'") };
    query.execSQL();
    return lines;
}

// Unlike the ?: operator, both alternatives are already evaluated when the call is made, so
// neither may depend on the condition to be valid.
Value IIF(const Value& condition, const Value& ifTrue, const Value& ifFalse)
{
    return condition.asBool() ? ifTrue : ifFalse;
}
