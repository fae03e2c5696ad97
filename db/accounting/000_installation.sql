-- The installation's own tables: the single client row, the suite's
-- parameter table, the accounting entities and the files the suite stores.

-- CADCLI: the one row describing the municipality's installation. MEXER
-- (the exercise year, as text) is read by almost every query, often through
-- "(SELECT MEXER FROM CADCLI)". The IDE files read CGC, the CONSOR file looks
-- it up, the entity settings window edits HABITANTES, the account-plan
-- mapping reads PCASP and CGC, and the database-lock message reads BLOQ*.
CREATE TABLE CADCLI (
  MEXER      VARCHAR(4),      -- exercise year of the data
  CLNT1      VARCHAR(60),     -- client name
  HABITANTES INTEGER,         -- population
  BLOQBANCO  CHAR(1),         -- 'S' while the database is locked for maintenance
  BLOQNOME   VARCHAR(40),
  BLOQMSG    VARCHAR(200),
  CGC        VARCHAR(18),     -- the municipality's CNPJ, with punctuation
  EST        VARCHAR(2),      -- state
  EMPRESA    INTEGER,         -- the installation's own entity (entity search starts on it)
  PCASP      CHAR(1),         -- 'S' when the national account plan is in use
  ENDERECO   VARCHAR(80),     -- address printed on reports
  BAIRRO     VARCHAR(60),
  CIDADE     VARCHAR(60),
  CEP        VARCHAR(9),
  FONE       VARCHAR(15),
  LOGO       BLOB SUB_TYPE 0  -- municipality's logo printed on reports
);

-- CONFIG_GIRN: parameters of the suite's modules, read by RETORNA_PARAMETRO
-- (the LQD file asks for CONTAS / RESP_LIQ).
CREATE TABLE CONFIG_GIRN (
  MODULO    VARCHAR(30) NOT NULL,
  PARAMETRO VARCHAR(60) NOT NULL,
  VALOR     VARCHAR(255),
  CONSTRAINT PK_CONFIG_GIRN PRIMARY KEY (MODULO, PARAMETRO)
);

-- TABEMPRESA: the accounting entities (organs) of the municipality, one row
-- each; kept by the entity settings window. Read by every remittance: the
-- IDE and ORGAO files, PERC, REGLIC, REGADESAO, CONTRATOS, the payment files
-- and the trial balance, among others. The columns with a role suffix
-- (_GESTOR, _AUTORID, _CONT, _TESOU, _ORDENA, _FINAN) are the legacy data of
-- the responsible persons, imported once into RESPONSAVEIS.
CREATE TABLE TABEMPRESA (
  EMPRESA       INTEGER NOT NULL,
  NOME          VARCHAR(80),
  CGC           VARCHAR(18),     -- CNPJ, with punctuation
  TIPO          INTEGER,         -- 1 to 10; 1 is the prefecture
  CODAUDESP     INTEGER,         -- organ code at the court
  CODIGO_ORG    VARCHAR(2),      -- default budget organ
  COD_UNID      INTEGER,         -- default budget unit
  ENDERECO      VARCHAR(60),
  BAIRRO        VARCHAR(60),
  CEP           VARCHAR(9),
  FONE          VARCHAR(15),
  FAX           VARCHAR(15),
  EMAIL_EMPRESA VARCHAR(50),
  CONTATO       VARCHAR(50),
  CONTEMPLA_MG  VARCHAR(5),      -- '1-SIM' or '2-NAO'
  PERC_MG       NUMERIC(15,2),   -- purchase percentage set by the entity
  CONTA_MATRIZ  VARCHAR(20),     -- code of the entity in the national account matrix

  NOME_GESTOR       VARCHAR(40),
  CPF_GESTOR        VARCHAR(14),
  RG_GESTOR         VARCHAR(15),
  RG_EMISSOR_GESTOR VARCHAR(10),
  END_GESTOR        VARCHAR(80),
  FONE_GESTOR       VARCHAR(13),
  EMAIL_GESTOR      VARCHAR(50),
  CEP_GESTOR        VARCHAR(9),
  BAIRRO_GESTOR     VARCHAR(60),
  FILIACAO_GESTOR   VARCHAR(255),
  CARGO_GESTOR      VARCHAR(45),
  CIDADE_GESTOR     VARCHAR(40),
  UF_GESTOR         VARCHAR(2),
  INIMANDATO_GESTOR DATE,
  FIMMANDATO_GESTOR DATE,

  NOME_AUTORID          VARCHAR(40),
  CPF_AUTORID           VARCHAR(14),
  RG_AUTORID            VARCHAR(15),
  RG_EMISSOR_AUTORID    VARCHAR(10),
  END_AUTORID           VARCHAR(80),
  FONE_AUTORID          VARCHAR(13),
  EMAIL_AUTORID         VARCHAR(50),
  CEP_AUTORID           VARCHAR(9),
  BAIRRO_AUTORID        VARCHAR(60),
  FILIACAO_AUTORID      VARCHAR(255),
  CARGO_AUTORID         VARCHAR(45),
  CIDADE_AUTORID        VARCHAR(40),
  UF_AUTORID            VARCHAR(2),
  INIMANDATO_AUTORIDADE DATE,
  FIMMANDATO_AUTORIDADE DATE,

  NOME_CONT           VARCHAR(40),
  CPF_CONT            VARCHAR(14),
  RG_CONT             VARCHAR(15),
  RG_EMISSOR_CONT     VARCHAR(10),
  END_CONT            VARCHAR(80),
  FONE_CONT           VARCHAR(13),
  EMAIL_CONT          VARCHAR(50),
  CEP_CONT            VARCHAR(9),
  BAIRRO_CONT         VARCHAR(60),
  FILIACAO_CONT       VARCHAR(255),
  CARGO_CONT          VARCHAR(45),
  CARGO_CONTADOR      VARCHAR(45),
  CIDADE_CONT         VARCHAR(40),
  UF_CONT             VARCHAR(2),
  CRC_CONT            VARCHAR(20),
  CRC_CONT_UF         VARCHAR(2),
  UF_CRC_CONT         VARCHAR(2),
  INIMANDATO_CONTADOR DATE,
  FIMMANDATO_CONTADOR DATE,

  NOME_TESOU            VARCHAR(40),
  CPF_TESOU             VARCHAR(14),
  RG_TESOU              VARCHAR(15),
  RG_EMISSOR_TESOU      VARCHAR(10),
  END_TESOU             VARCHAR(80),
  FONE_TESOU            VARCHAR(13),
  EMAIL_TESOU           VARCHAR(50),
  CEP_TESOU             VARCHAR(9),
  BAIRRO_TESOU          VARCHAR(60),
  FILIACAO_TESOU        VARCHAR(255),
  CARGO_TESOU           VARCHAR(45),
  CIDADE_TESOU          VARCHAR(40),
  UF_TESOU              VARCHAR(2),
  INIMANDATO_TESOUREIRO DATE,
  FIMMANDATO_TESOUREIRO DATE,

  NOME_ORDENA          VARCHAR(40),   -- also the settler's name of the LQD file
  CPF_ORDENA           VARCHAR(14),
  RG_ORDENA            VARCHAR(15),
  RG_EMISSOR_ORDENA    VARCHAR(10),
  END_ORDENA           VARCHAR(80),
  FONE_ORDENA          VARCHAR(13),
  EMAIL_ORDENA         VARCHAR(50),
  CEP_ORDENA           VARCHAR(9),
  BAIRRO_ORDENA        VARCHAR(60),
  FILIACAO_ORDENA      VARCHAR(255),
  CARGO_ORDENA         VARCHAR(45),
  CIDADE_ORDENA        VARCHAR(40),
  UF_ORDENA            VARCHAR(2),
  MATR_ORDENA          VARCHAR(10),
  INIMANDATO_ORDENADOR DATE,
  FIMMANDATO_ORDENADOR DATE,

  NOME_FINAN          VARCHAR(40),
  CPF_FINAN           VARCHAR(14),
  RG_FINAN            VARCHAR(15),
  RG_EMISSOR_FINAN    VARCHAR(10),
  END_FINAN           VARCHAR(80),
  FONE_FINAN          VARCHAR(13),
  EMAIL_FINAN         VARCHAR(50),
  CEP_FINAN           VARCHAR(9),
  BAIRRO_FINAN        VARCHAR(60),
  FILIACAO_FINAN      VARCHAR(255),
  CARGO_FINAN         VARCHAR(45),
  CIDADE_FINAN        VARCHAR(40),
  UF_FINAN            VARCHAR(2),
  INIMANDATO_FINANCAS DATE,
  FIMMANDATO_FINANCAS DATE,
  CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);

-- XMLFORFILES: files stored by the suite, each a client-dataset data packet.
-- The BO, BF, BP, DVP and DFC files copy the statement tables stored here.
CREATE TABLE XMLFORFILES (
  NOMEARQUIVO VARCHAR(100) NOT NULL,
  ARQUIVO     BLOB SUB_TYPE 0,
  CONSTRAINT PK_XMLFORFILES PRIMARY KEY (NOMEARQUIVO)
);
