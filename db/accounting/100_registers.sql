-- Tables that the supplementary registers keep beside the suite's data.

-- RESPONSAVEIS: responsible persons of each entity, kept by the
-- responsible-persons window (filled once from the role columns of
-- TABEMPRESA). TIPO_RELAT is the kind of post: 'GESTOR', 'CONTADOR',
-- 'CONTROLE INTERNO', 'ORDENADOR', 'TESOUREIRO', 'AUTORIDADE', 'FINANÇAS',
-- 'SETOR JURIDICO'. Read by the ORGAO files of both remittances, OPS and
-- EXT. CODIGO is unique across the whole table.
CREATE TABLE RESPONSAVEIS (
  EMPRESA            INTEGER NOT NULL,
  CODIGO             INTEGER NOT NULL,
  NOME               VARCHAR(60),
  CARGO              VARCHAR(50),
  RG                 VARCHAR(14),
  ORGAO_EXP          VARCHAR(10),
  CPF                VARCHAR(14),      -- with punctuation
  ENDERECO           VARCHAR(50),
  NUMERO             VARCHAR(4),
  COMPLEMENTO        VARCHAR(50),
  BAIRRO             VARCHAR(30),
  MUNICIPIO          VARCHAR(60),
  ESTADO             VARCHAR(2),
  CEP                VARCHAR(8),
  DDDFONE            VARCHAR(2),
  FONE               VARCHAR(8),
  FILIACAO           VARCHAR(40),
  DATA_INICIO        DATE,
  DATA_FIM           DATE,
  EMAIL              VARCHAR(50),
  ATIVO              VARCHAR(1),
  MATRICULA          VARCHAR(30),
  TIPO_RESP          VARCHAR(30),
  TIPO_RELAT         VARCHAR(30),
  CRC                VARCHAR(20),      -- CRC or OAB registration
  UF_CRC             VARCHAR(2),
  CNPJ_EMPRESA_TERC  VARCHAR(18),
  RAZAO_EMPRESA_TERC VARCHAR(80),
  PROVIMENTO         VARCHAR(22),
  DATA_ALTERA        DATE,
  CONSTRAINT PK_RESPONSAVEIS PRIMARY KEY (EMPRESA, CODIGO),
  CONSTRAINT UK_RESPONSAVEIS_CODIGO UNIQUE (CODIGO)
);

-- TIPO_EXTRA: the court's classification of extra-budget items (type,
-- subtype and breakdown of the subtype), kept by the extra-budget mapping
-- windows and linked to the items by EXTRA.COD_TIPOEXTRA. CODIGO_TCE, when
-- filled, is written instead of CODIGO. Read by EXT, AEX and OPS. The
-- triple (CODTIPO, CODSUBTIPO, CODDESDSUBTIPO) is checked by the window on
-- insert only, so it carries no constraint here.
CREATE TABLE TIPO_EXTRA (
  CODIGO         INTEGER NOT NULL,
  CODTIPO        INTEGER NOT NULL,
  CODSUBTIPO     INTEGER NOT NULL,
  CODDESDSUBTIPO INTEGER,
  DESCR_SUBTIPO  VARCHAR(100),
  DESCR_DESDOBRA VARCHAR(100),
  CODIGO_TCE     VARCHAR(20),
  CONSTRAINT PK_TIPO_EXTRA PRIMARY KEY (CODIGO)
);

-- TCEMG_RESPFASELIC: who answered for each phase (0 to 9) of the
-- procurements of an entity during a period; CODIF is a natural person of
-- DESFOR. Kept by the phase-responsibles window; read by RESPLIC,
-- REGADESAO and DISPENSA.
CREATE TABLE TCEMG_RESPFASELIC (
  EMPRESA INTEGER NOT NULL,
  DTINI   DATE NOT NULL,
  DTFIM   DATE NOT NULL,
  FASE    INTEGER NOT NULL,
  CODIF   INTEGER NOT NULL,
  CONSTRAINT PK_TCEMG_RESPFASELIC PRIMARY KEY (EMPRESA, FASE, CODIF, DTINI)
);
