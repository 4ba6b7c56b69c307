#pragma once

#include <QString>

// True when the ERP grants the session's user `acao` on the form whose
// component name is `formulario` ("print" on "F_RImpostoRetidoFonte").
//
// Fails closed: when the answer cannot be obtained (a database error, no
// connection, the rights table missing) the result is false, silently. It
// changes nothing. On the stand-in the rights are rows of
// KORVO.PERMISSAO_ACAO for the connection's database user.
bool PermissaoAcao(const QString& acao, const QString& formulario) noexcept;
