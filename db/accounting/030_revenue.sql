-- Revenue: the revenue plan, the forecast, the revenue lines and the
-- collections.
--
-- CODRE is the suite's internal revenue code (a code beginning with 9 is a
-- deduction from revenue; 91 to 99 name the kind of deduction); COD_TCE and
-- CODRE_ORIGEM are the court's revenue code.

-- RECTAB: the revenue plan. Read by the REC files of both remittances, PAREC
-- and ARC.
CREATE TABLE RECTAB (
  CODRE        VARCHAR(20) NOT NULL,
  CODRE_ORIGEM VARCHAR(20),
  NOMRE        VARCHAR(200),
  CONTA_MATRIZ VARCHAR(20),
  CONSTRAINT PK_RECTAB PRIMARY KEY (CODRE)
);

-- RECORC: the revenue forecast of the budget, one row per revenue line. Read
-- by the REC file of the planning instruments (which stamps
-- COD_RELACIONAMENTO_TCE) and by MTBIARREC.
CREATE TABLE RECORC (
  FICHA                  INTEGER,
  CODRE                  VARCHAR(20),
  EMPRESA                INTEGER,
  FONGRUPO               VARCHAR(2),
  FONCODIGO              VARCHAR(3),
  TOTOR                  NUMERIC(18,4),   -- forecast amount
  COD_RELACIONAMENTO_TCE INTEGER
);

-- PREREC: monthly collection forecast per revenue code. Read by the
-- MTBIARREC file.
CREATE TABLE PREREC (
  CODRE      VARCHAR(20) NOT NULL,
  VJANEIRO   NUMERIC(18,4),
  VFEVEREIRO NUMERIC(18,4),
  VMARCO     NUMERIC(18,4),
  VABRIL     NUMERIC(18,4),
  VMAIO      NUMERIC(18,4),
  VJUNHO     NUMERIC(18,4),
  VJULHO     NUMERIC(18,4),
  VAGOSTO    NUMERIC(18,4),
  VSETEMBRO  NUMERIC(18,4),
  VOUTUBRO   NUMERIC(18,4),
  VNOVEMBRO  NUMERIC(18,4),
  VDEZEMBRO  NUMERIC(18,4)
);

-- RECDIS: the revenue lines ("fichas"), budget revenue (EXTRA 'N') and
-- extra-budget receipts (EXTRA 'S', FICHA_EXTRA the item). Read by the REC
-- files, PAREC, ARC, CTB, CAIXA and EXT.
CREATE TABLE RECDIS (
  FICHA       INTEGER NOT NULL,
  CODRE       VARCHAR(20),
  COD_TCE     VARCHAR(20),
  EMPRESA     INTEGER,
  EXTRA       CHAR(1),
  FICHA_EXTRA INTEGER,
  FONGRUPO    VARCHAR(2),
  FONCODIGO   VARCHAR(3)
);

-- RECALP: changes to the revenue forecast. Read by the PAREC file.
CREATE TABLE RECALP (
  FICHA INTEGER NOT NULL,
  DTLAN DATE,
  VALOR NUMERIC(18,4)       -- positive increase, negative decrease
);

-- ORDCRE: credit orders, the documents of money received; TRANSFENTIDADE is
-- set for transfers received from another entity. Read by the CTB file.
CREATE TABLE ORDCRE (
  ORDCRE         INTEGER NOT NULL,
  DTLAN          DATE,
  CONTA          VARCHAR(12),
  VALOR          NUMERIC(18,4),
  TRANSFENTIDADE INTEGER,
  CONSTRAINT PK_ORDCRE PRIMARY KEY (ORDCRE)
);

-- RECEIT: revenue collections and extra-budget receipts, one row per
-- collection of a revenue line into an account (negative amounts are
-- reversals; FICHADEDUZ names the line a deduction reduces). Read by the REC
-- and ARC files of the monthly follow-up, CTB, CAIXA, EXT and AEX.
CREATE TABLE RECEIT (
  FICHA      INTEGER,
  FICHADEDUZ INTEGER,
  ORDCRE     INTEGER,
  CONTA      VARCHAR(12),
  DTLAN      DATE,
  DTREC      TIMESTAMP,        -- moment of the receipt
  VAREC      NUMERIC(18,4),
  HISTO      VARCHAR(500)
);
