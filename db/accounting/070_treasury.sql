-- Treasury: bank and cash accounts, their movements and transfers, and the
-- extra-budget items.

-- DESCON: bank and cash accounts. BALCO is the account's chart account
-- (3111... cash, 3114... investment); CODIGO_TCE the code the court knows it
-- by, kept by the bank-account relation window. Read by CTB, CAIXA, OPS, EXT
-- and the trial balance; the run-start preparation corrects some columns.
CREATE TABLE DESCON (
  CONTA         VARCHAR(12) NOT NULL,
  CONTAC        VARCHAR(12),
  CODIGO_TCE    VARCHAR(20),
  EMPRESA       INTEGER,
  BANCO         VARCHAR(3) NOT NULL,
  AGENCIA       VARCHAR(6),
  BALCO         VARCHAR(6) NOT NULL,
  NOME_COMPLETO VARCHAR(150),
  AGENCIA_XML   VARCHAR(6),       -- the bank details as the court asks them
  DVAGENCIA_XML VARCHAR(1),
  CONTA_XML     VARCHAR(12),
  DV_CONTA_XML  VARCHAR(1),
  TIPOAPLICMG   VARCHAR(2),       -- kind of investment
  DTLAN         DATE,             -- opening of the account
  FONGRUPO      VARCHAR(2),
  FONCODIGO     VARCHAR(3),
  CONSTRAINT PK_DESCON PRIMARY KEY (CONTA)
);

-- ORDCAI: movements of the bank and cash accounts (CREDI money in, DEBIT
-- money out), with the document that caused each. Read by CTB (also through
-- EXTRATO) and CAIXA.
CREATE TABLE ORDCAI (
  NLANC   INTEGER NOT NULL,
  CONTA   VARCHAR(12),
  DTLAN   DATE,
  HISTO   VARCHAR(500),
  CREDI   NUMERIC(18,4),
  DEBIT   NUMERIC(18,4),
  NTRANSF INTEGER,                -- transfer between accounts
  ORDCRE  INTEGER,                -- credit order
  ORDPG   INTEGER,                -- payment order (ORDPAG.ORDPGSEQ)
  CHEQN   VARCHAR(20),
  CONSTRAINT PK_ORDCAI PRIMARY KEY (NLANC)
);

-- TRANSFERENCIA: transfers between accounts. Read by CTB and CAIXA.
CREATE TABLE TRANSFERENCIA (
  NTRANSF      INTEGER NOT NULL,
  CONTAORIGEM  VARCHAR(12),
  CONTADESTINO VARCHAR(12),
  DTLAN        DATE,
  VALOR        NUMERIC(18,4),
  CONSTRAINT PK_TRANSFERENCIA PRIMARY KEY (NTRANSF)
);

-- EXTRA: extra-budget items ("fichas extra") of an entity; COD_TIPOEXTRA
-- links an item to its TIPO_EXTRA code (kept by the extra-budget mapping
-- window). Read by EXT, AEX and OPS.
CREATE TABLE EXTRA (
  EMPRESA       INTEGER NOT NULL,
  EXTRA         INTEGER NOT NULL,
  BALCO         VARCHAR(6),
  DESCRICAO     VARCHAR(80),
  VINGRUPO      VARCHAR(3),
  VINCODIGO     VARCHAR(3),
  COD_TIPOEXTRA INTEGER,
  CONSTRAINT PK_EXTRA PRIMARY KEY (EMPRESA, EXTRA)
);
