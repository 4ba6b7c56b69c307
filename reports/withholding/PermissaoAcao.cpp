#include "reports/withholding/PermissaoAcao.h"

#include "data/ModuleSession.h"
#include "platform/db/query.h"

bool PermissaoAcao(const QString& acao, const QString& formulario) noexcept
{
    try {
        platform::db::Query query(korvo::data::moduleSession(), QStringLiteral("Data_Base"));
        query.sql() = QStringList {
            QStringLiteral("SELECT COUNT(*) PERMITIDO"),
            QStringLiteral("  FROM KORVO.PERMISSAO_ACAO"),
            QStringLiteral(" WHERE USUARIO = UPPER(USER)"),
            QStringLiteral("   AND FORMULARIO = :FORMULARIO"),
            QStringLiteral("   AND ACAO = :ACAO"),
        };
        query.param(QStringLiteral("FORMULARIO")).setAsString(formulario);
        query.param(QStringLiteral("ACAO")).setAsString(acao);
        query.open();
        return !query.isEmpty() && query.fieldByName(QStringLiteral("PERMITIDO")).asInteger() > 0;
    } catch (...) {
        // A right that cannot be read is a right not granted; the form
        // simply leaves its report buttons disabled.
        return false;
    }
}
