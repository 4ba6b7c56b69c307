-- Schema KORVO_VEN: entities (persons and companies) and order categories.

-- TIPO_ENTIDADE 'F' is an individual, anything else a legal entity.
CREATE TABLE ENTIDADE (
    ID_ENTIDADE    INTEGER NOT NULL PRIMARY KEY,
    TIPO_ENTIDADE  VARCHAR2(1),
    NOME           VARCHAR2(100)
);
CREATE VIEW V_ENTIDADE AS
    SELECT ID_ENTIDADE, TIPO_ENTIDADE, NOME FROM ENTIDADE;

-- OPERACAO 'D' marks a return (devolução).
CREATE TABLE CATEGORIA_PEDIDO (
    ID_CATEGORIA_PEDIDO  INTEGER NOT NULL PRIMARY KEY,  -- stand-in link column
    DESCRICAO            VARCHAR2(60),
    OPERACAO             VARCHAR2(1)
);
