#pragma once

#include "platform/db/db_export.h"
#include "platform/runtime/value.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

namespace platform::db {

// One statement the SQLite stand-in can run, made from Oracle text. The text
// still holds its ":NAME" parameters; `boundValues` are values the adapter
// took out of the text and that must be bound under their (reserved,
// "KORVO$"-prefixed) names, so they never travel inside statement text.
struct PLATFORM_DB_EXPORT AdaptedStatement
{
    QString sql;
    QList<QPair<QString, platform::runtime::Value>> boundValues;
};

// The Oracle dialect adapter for SQLite. It works on tokens: text inside
// '...' literals, "..." quoted identifiers and comments is never changed.
//
// Rewrites:
//  - SYSDATE -> ora_sysdate(); a bare USER -> ora_user() (not "USER", not
//    after '.' or AS);
//  - registered ERP routines (dotted names, any case) -> their flat names,
//    the dotted name lower-cased with '.' replaced by '_':
//    KORVO.PKG_KORVO.GET_EMPRESA -> korvo_pkg_korvo_get_empresa(); a
//    parameterless routine written without "()" gets them;
//  - a session table (sqlite_stand_in.h) -> the connection's copy:
//    KORVO.CLAUSULA_IN -> temp.KORVO_CLAUSULA_IN;
//  - DELETE <name> -> DELETE FROM <name>;
//  - BEGIN s1; s2; ... END; -> one statement per s: a routine call becomes
//    SELECT flat(args), DML runs as itself;
//  - SET ROLE r [IDENTIFIED BY pw] ->
//    SELECT korvo_set_role(:KORVO$ROLE_NAME, :KORVO$ROLE_PASSWORD) with the
//    role's name (upper case unless quoted) and pw bound as values (pw NULL
//    without IDENTIFIED BY); more than one role, or anything after the
//    password, is rejected;
//  - /*SINGLE*/ expr -> ora_single(expr) (an aggregate that fails with
//    ORA-01427 on a second row), closed before a comment that ends the text;
// Rejected with a DatabaseError naming the construct: ROWNUM, the (+) outer
// join, CONNECT BY / START WITH / PRIOR, MINUS, MERGE, FOR UPDATE, sequences
// (NEXTVAL/CURRVAL), a dotted call "a.b(" or "a.b.c(" of an unregistered
// routine, and any PL/SQL in a block other than routine calls and DML
// (DECLARE, IF, LOOP, assignments, SELECT INTO, EXCEPTION...), text after a
// routine call's arguments and anything but a label after END.
class PLATFORM_DB_EXPORT OracleAdapter
{
public:
    // Throws DatabaseError for an unsupported construct.
    static QVector<AdaptedStatement> adapt(const QString& oracleSql);

    // The registry of ERP server routines known to the stand-in. Built in:
    // KORVO.SET_NLS_PARAMETERS (parameterless), KORVO.PKG_KORVO.SET_EMPRESA,
    // KORVO.PKG_KORVO.GET_EMPRESA (parameterless), KORVO.PKG_ERRO.MENSAGEM_ERRO,
    // KORVO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA and
    // .ZERA_INCONSISTENCIA (parameterless), KORVO.PERMISSAO_EMPRESA,
    // KORVO.FORMATA_CPF, KORVO.FORMATA_CNPJ,
    // KORVO_MAT.PKG_NOTA_ENTRADA.VENCIMENTOS_NOTA.
    // The functions themselves are registered on the connection by erp/.
    static void registerRoutine(const QString& dottedName, bool parameterless);
    static bool isRegistered(const QString& dottedName);
    static QStringList registeredRoutines(); // dotted, upper case
    // "KORVO.PKG_KORVO.GET_EMPRESA" -> "korvo_pkg_korvo_get_empresa".
    static QString flatName(const QString& dottedName);
};

} // namespace platform::db
