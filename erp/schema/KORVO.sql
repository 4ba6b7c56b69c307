-- Schema KORVO: the ERP's session and filter tables, and the stand-in's own
-- permission and error-text tables that the server functions read.
-- Measures are REAL, keys and codes INTEGER, dates DATE (day numbers since
-- 1899-12-30, the fraction being the time of day), texts VARCHAR2.

-- KORVO_SESSION and CLAUSULA_IN hold rows of one database session (global
-- temporary tables in the ERP): the definitions below are shared, and every
-- connection reads and writes its own copy of the rows (erp::installServer
-- registers them; rows written to these files' tables are never read).

-- Connection parameters the host leaves for a module; NAME starts with *BDE*
-- for the module's own rows, N_VALUE orders them.
CREATE TABLE KORVO_SESSION (
    NAME     VARCHAR2(128),
    C_VALUE  VARCHAR2(4000),
    N_VALUE  REAL
);

-- Lists of values that report statements read with IN (SELECT ... WHERE CHAVE = n).
-- A row carries its value in exactly one of NUMERO, DATA, CARACTER.
CREATE TABLE CLAUSULA_IN (
    CHAVE     INTEGER NOT NULL,
    NUMERO    REAL,
    DATA      DATE,
    CARACTER  VARCHAR2(4000)
);
CREATE INDEX CLAUSULA_IN_CHAVE ON CLAUSULA_IN (CHAVE);

-- Companies each database user may see: read by korvo.permissao_empresa(code).
-- The whole table is a stand-in choice (the ERP keeps this elsewhere).
CREATE TABLE USUARIO_EMPRESA (
    USUARIO         VARCHAR2(30) NOT NULL,  -- stand-in link column (database user, upper case)
    CODIGO_EMPRESA  INTEGER NOT NULL,       -- stand-in link column
    PRIMARY KEY (USUARIO, CODIGO_EMPRESA)
);

-- Actions a database user may run on a form (the withholding form asks for "print").
-- A stand-in choice as well.
CREATE TABLE PERMISSAO_ACAO (
    USUARIO     VARCHAR2(30) NOT NULL,   -- stand-in link column
    FORMULARIO  VARCHAR2(100) NOT NULL,  -- stand-in link column (the form's component name)
    ACAO        VARCHAR2(30) NOT NULL,   -- stand-in link column
    PRIMARY KEY (USUARIO, FORMULARIO, ACAO)
);

-- Texts korvo.pkg_erro.mensagem_erro answers, keyed by the first Oracle error
-- code found in the raw message ("ORA-00001"). With USA_TEXTO_ORIGINAL = 1 the
-- answer is the raw message's own text after the code (the way application
-- errors raised with a user text are shown), MENSAGEM when that text is empty.
CREATE TABLE ERRO_MENSAGEM (
    CODIGO_ERRO         VARCHAR2(9) NOT NULL PRIMARY KEY,
    MENSAGEM            VARCHAR2(4000),
    USA_TEXTO_ORIGINAL  INTEGER DEFAULT 0 NOT NULL
);
