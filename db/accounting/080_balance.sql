-- The accounting in the court's plan: the chart, the monthly balances, the
-- daily movements, and the carry-over table of the trial balance.

-- CONPLA_TCE: the chart of accounts in the court's plan. TIPO 'A' marks an
-- analytic account; ESPECIFIC starts with the account's detail type, e.g.
-- "(11)". Read by the BALANCETE file.
CREATE TABLE CONPLA_TCE (
  BALCO                   VARCHAR(20) NOT NULL,
  NOME                    VARCHAR(150),
  ESPECIFIC               VARCHAR(200),
  TIPO                    CHAR(1),
  IDENTIFICADOR_SUP_FINAN CHAR(1),     -- 'F' financial, 'P' permanent
  CONSTRAINT PK_CONPLA_TCE PRIMARY KEY (BALCO)
);

-- CONPLA_TCE_MES: balances per account, entity (UG) and month; MES '00'
-- holds the opening balances, '13' and '14' the closing movements. Read by
-- the BALANCETE file.
CREATE TABLE CONPLA_TCE_MES (
  BALCO         VARCHAR(20) NOT NULL,
  UG            INTEGER NOT NULL,
  MES           VARCHAR(2) NOT NULL,
  SALDO_INICIAL NUMERIC(18,4),
  DEBIT         NUMERIC(18,4),
  CREDI         NUMERIC(18,4),
  SALDO_FINAL   NUMERIC(18,4),
  CONSTRAINT PK_CONPLA_TCE_MES PRIMARY KEY (BALCO, UG, MES)
);

-- CONDIA_TCE: daily accounting movements in the court's plan, with the
-- detail columns of every detail type. IE is the entry kind as text: '0'
-- and '1' opening entries, '30' and above closing entries. Read by the
-- BALANCETE file through the account-plan mapping's column lists.
CREATE TABLE CONDIA_TCE (
  UG          INTEGER,
  BALCO       VARCHAR(20),
  DATAE       DATE,
  IE          VARCHAR(2),
  DEBIT       NUMERIC(18,4),
  CREDI       NUMERIC(18,4),
  ISF         CHAR(1),             -- financial-surplus indicator
  CODLO       VARCHAR(10),
  CDCATEC     VARCHAR(20),         -- dotted economic classification
  CDFUNCAO    VARCHAR(2),
  CDSUBFUNCAO VARCHAR(3),
  CDPROGRAMA  VARCHAR(4),
  CDPROJATIV  VARCHAR(4),
  CDACAO      VARCHAR(4),
  CODRE       VARCHAR(20),
  FONGRUPO    VARCHAR(2),
  FONCODIGO   VARCHAR(3),
  VINGRUPO    VARCHAR(3),
  VINCODIGO   VARCHAR(3),
  FONTE_STN   VARCHAR(10),
  NDOC        VARCHAR(20),
  ANO_DOC     VARCHAR(4),
  FORN_IDENT  VARCHAR(18),         -- creditor's CPF or CNPJ
  FORN_TIPO   VARCHAR(2),
  ANO_RESTO   VARCHAR(4),
  CONTA       VARCHAR(12)          -- DESCON.CONTA
);

-- SICOM_MG_SALDOS: the trial balance's own carry-over table, one row per
-- entity, month, year, account, detail type and detail key, written by the
-- BALANCETE file and read back for the next month's opening balances. Its
-- rows arrive with CODIGO 0: the trigger numbers them.
CREATE TABLE SICOM_MG_SALDOS (
  CODIGO        INTEGER NOT NULL,
  EMPRESA       INTEGER NOT NULL,
  MES           INTEGER NOT NULL,
  EXERCICIO     INTEGER NOT NULL,
  CONTACONTABIL VARCHAR(20) NOT NULL,
  CONTACORRENTE VARCHAR(2) NOT NULL,   -- '00' the account's row, '11' to '24' details
  DETALHE       VARCHAR(250) NOT NULL,
  SALDOINICIAL  NUMERIC(18,4),
  DEBIT         NUMERIC(18,4),
  CREDIT        NUMERIC(18,4),
  SALDOFINAL    NUMERIC(18,4),
  CONSTRAINT PK_SICOM_MG_SALDOS PRIMARY KEY (CODIGO),
  CONSTRAINT UK_SICOM_MG_SALDOS
    UNIQUE (EMPRESA, MES, EXERCICIO, CONTACORRENTE, CONTACONTABIL, DETALHE)
);

CREATE SEQUENCE GEN_SICOM_MG_SALDOS;

SET TERM ^ ;

CREATE TRIGGER SICOM_MG_SALDOS_BI FOR SICOM_MG_SALDOS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
    NEW.CODIGO = NEXT VALUE FOR GEN_SICOM_MG_SALDOS;
END^

SET TERM ; ^
