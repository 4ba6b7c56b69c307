-- Schema KORVO_FIN: payable titles (the due dates of entry notes).

CREATE TABLE TITULO_PAGAR (
    ID_TITULO_PAGAR  INTEGER NOT NULL PRIMARY KEY,  -- stand-in link column
    DATA_VENCIMENTO  DATE,                          -- stand-in link column
    VALOR            REAL
);
CREATE INDEX TITULO_PAGAR_VENCIMENTO ON TITULO_PAGAR (DATA_VENCIMENTO);
