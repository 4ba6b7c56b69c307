-- Schema KORVO_FIS: companies, tax types, withholding codes, EFD-Reinf
-- processes and the accounting-inconsistency tables.

CREATE TABLE EMPRESA (
    CODIGO_EMPRESA  INTEGER NOT NULL PRIMARY KEY,
    RAZAO_SOCIAL    VARCHAR2(100),
    LOGOTIPO        BLOB
);

-- RETENCAO_FONTE = 1 marks the taxes withheld at source.
CREATE TABLE TIPO_IMPOSTO (
    CODIGO_TIPO_IMPOSTO  INTEGER NOT NULL PRIMARY KEY,
    DESCRICAO            VARCHAR2(60),
    RETENCAO_FONTE       INTEGER DEFAULT 0 NOT NULL
);

-- Income-tax withholding codes of the tax lines (text: codes keep their leading zeros).
CREATE TABLE TIPO_RETENCAO_IRRF (
    ID_TIPO_RETENCAO_IRRF  INTEGER NOT NULL PRIMARY KEY,
    CODIGO_RETENCAO        VARCHAR2(10),  -- stand-in link column
    DESCRICAO              VARCHAR2(200)
);

CREATE TABLE REINF_PROCESSO (
    ID_REINF_PROCESSO     INTEGER NOT NULL PRIMARY KEY,
    NUMERO_PROCESSO       VARCHAR2(21),
    CODIGO_TIPO_PROCESSO  INTEGER,
    INICIO_VALIDADE       DATE,  -- stand-in link column
    FIM_VALIDADE          DATE   -- stand-in link column (null: open-ended)
);

-- Base table of the view V_REINF_TIPO_PROCESSO (a view of the ERP).
CREATE TABLE REINF_TIPO_PROCESSO (
    CODIGO     INTEGER NOT NULL PRIMARY KEY,
    DESCRICAO  VARCHAR2(60)
);
CREATE VIEW V_REINF_TIPO_PROCESSO AS
    SELECT CODIGO, DESCRICAO FROM REINF_TIPO_PROCESSO;

-- Filled by PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; the modules empty it.
CREATE TABLE INCONSISTENCIA_CONTABILIZACAO (
    CODIGO_EMPRESA  INTEGER,
    DATA            DATE,
    CHAVE           INTEGER,
    ESPECIE         VARCHAR2(30),
    DOCUMENTO       VARCHAR2(30),
    DESCRICAO_ERRO  VARCHAR2(4000)
);

-- Stand-in table: the inconsistencies a failing online posting leaves pending.
-- Every grava_inconsistencia copies all of its rows (a posting that fails on
-- its data fails the same way each time); zera_inconsistencia leaves it alone.
-- Tests and fixtures fill it; a connection may also queue rows of its own
-- (see the server functions).
CREATE TABLE INCONSISTENCIA_PENDENTE (
    CODIGO_EMPRESA  INTEGER,
    DATA            DATE,
    CHAVE           INTEGER,
    ESPECIE         VARCHAR2(30),
    DOCUMENTO       VARCHAR2(30),
    DESCRICAO_ERRO  VARCHAR2(4000)
);
