-- The court's account-plan reference database (TCE_PCASP.FDB), supplied
-- with the suite's installation and read only by the account-plan mapping
-- of the trial balance. Codes of states are two letters ('MG', 'SP', ...);
-- years are text ('2016'), compared with quoted years.

-- ESTADOS_PCASP: per state, whether its revenue, expenditure and plan tables
-- are the standard ('S', the rows of 'SP') or its own, and the first year
-- in which the national plan applies.
CREATE TABLE ESTADOS_PCASP (
  UF                     VARCHAR(2) NOT NULL,
  UTILIZA_RECEITA_PADRAO CHAR(1),
  UTILIZA_DESPESA_PADRAO CHAR(1),
  UTILIZA_PLANO_PADRAO   CHAR(1),
  EXERC_INICIAL          VARCHAR(4),
  CONSTRAINT PK_ESTADOS_PCASP PRIMARY KEY (UF)
);

-- GRUPO: accounting events as groups of paired accounts (D_C 'D' debit,
-- 'C' credit), per year and plan state; the mapping finds the account paired
-- with a liability in event '8.13-22'.
CREATE TABLE GRUPO (
  GRUPO  INTEGER NOT NULL,
  CONTA  VARCHAR(20) NOT NULL,
  D_C    CHAR(1),
  EVENTO VARCHAR(20),
  ANO    VARCHAR(4),
  UF     VARCHAR(2)
);

-- ARQ_AUX: auxiliary files stored by name (upper case).
CREATE TABLE ARQ_AUX (
  CODIGO  INTEGER NOT NULL,
  NOMEARQ VARCHAR(100),
  DADOS   BLOB SUB_TYPE 0,
  CONSTRAINT PK_ARQ_AUX PRIMARY KEY (CODIGO)
);

-- TABCATEC: per expenditure classification (undotted, with the state's
-- sub-element suffix), state and year, the filters of the commitment's
-- debit and credit entries ("/*CONTA*/" stands for the account column) and
-- the accounts of the patrimonial variation and of the accrual.
CREATE TABLE TABCATEC (
  CATEC           VARCHAR(30) NOT NULL,
  UF              VARCHAR(2) NOT NULL,
  ANO             VARCHAR(4) NOT NULL,
  EMPENHO_DEBITO  VARCHAR(1000),
  EMPENHO_CREDITO VARCHAR(1000),
  CONTA_VARIACAO  VARCHAR(20),
  CONTA_COMPETEN  VARCHAR(20),
  CONSTRAINT PK_TABCATEC PRIMARY KEY (CATEC, UF, ANO)
);

-- TABRECEITA: the same for revenue classifications (undotted, cut to the
-- state's length).
CREATE TABLE TABRECEITA (
  CODRE           VARCHAR(20) NOT NULL,
  UF              VARCHAR(2) NOT NULL,
  ANO             VARCHAR(4) NOT NULL,
  FILTRO_VARIACAO VARCHAR(1000),
  FILTRO_COMPETEN VARCHAR(1000),
  CONTA_VARIACAO  VARCHAR(20),
  CONTA_COMPETEN  VARCHAR(20),
  CONSTRAINT PK_TABRECEITA PRIMARY KEY (CODRE, UF, ANO)
);
