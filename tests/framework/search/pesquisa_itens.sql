-- Rows the search dialog tests look for: accented names in three spellings, a quote, LIKE
-- wildcards inside the data, a null name, numbers that order differently as text, a date and an
-- active flag.
CREATE TABLE KORVO.PESQUISA_ITEM (
    CODIGO  INTEGER,
    NOME    VARCHAR2(60),
    CIDADE  VARCHAR2(60),
    VALOR   REAL,
    DATA    DATE,
    ATIVO   INTEGER
);
INSERT INTO KORVO.PESQUISA_ITEM (CODIGO, NOME, CIDADE, VALOR, DATA, ATIVO) VALUES
    (1,  'AÇÃO PRINCIPAL',    'São Paulo', 10,   julianday('2024-03-15') - 2415018.5, 1),
    (2,  'ação secundária',   'Curitiba',  9,    julianday('2024-01-02') - 2415018.5, 1),
    (3,  'Ação Mista',        'Recife',    100,  NULL,                                0),
    (4,  'D''Ávila Comércio', 'Natal',     NULL, julianday('2023-12-31') - 2415018.5, 1),
    (5,  NULL,                'Belém',     5,    NULL,                                0),
    (6,  '50% OFF',           'Natal',     50,   NULL,                                1),
    (7,  'A_B',               'Natal',     7,    NULL,                                1),
    (10, 'OUTRO',             'Manaus',    1,    NULL,                                1);
CREATE TABLE KORVO.X (ID INTEGER);
INSERT INTO KORVO.X (ID) VALUES (1), (2), (3);
