-- The installation's own tables: the single client row and the suite's
-- parameter table.

-- CADCLI: one row describing the municipality's installation.
CREATE TABLE CADCLI (
  MEXER      VARCHAR(4),      -- exercise year of the data
  CLNT1      VARCHAR(60),     -- client name
  HABITANTES INTEGER,         -- population
  BLOQBANCO  CHAR(1),         -- 'S' while the database is locked for maintenance
  BLOQNOME   VARCHAR(40),
  BLOQMSG    VARCHAR(200)
);

-- CONFIG_GIRN: parameters of the suite's modules.
CREATE TABLE CONFIG_GIRN (
  MODULO    VARCHAR(30) NOT NULL,
  PARAMETRO VARCHAR(60) NOT NULL,
  VALOR     VARCHAR(255),
  CONSTRAINT PK_CONFIG_GIRN PRIMARY KEY (MODULO, PARAMETRO)
);

-- TABEMPRESA: the accounting entities (organs) of the municipality.
CREATE TABLE TABEMPRESA (
  EMPRESA    INTEGER NOT NULL,
  NOME       VARCHAR(60),
  CGC        VARCHAR(18),     -- CNPJ
  TIPO       VARCHAR(2),
  CODAUDESP  VARCHAR(5),      -- organ code at the court
  CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);

-- XMLFORFILES: files (data packets) stored by the suite.
CREATE TABLE XMLFORFILES (
  NOMEARQUIVO VARCHAR(100) NOT NULL,
  ARQUIVO     BLOB SUB_TYPE 0,
  CONSTRAINT PK_XMLFORFILES PRIMARY KEY (NOMEARQUIVO)
);
