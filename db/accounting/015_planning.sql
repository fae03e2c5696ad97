-- The planning instruments: the laws of the multi-year plan (PPA), the
-- budget-guidelines law (LDO) and the annual budget law (LOA), with the
-- plan's programs, actions and targets.

-- PPA_CADASTRO: laws of the planning module. MODULO 'PPA' multi-year plan,
-- 'LDO' guidelines law, 'ALT' amending law; TIPO_LANC 'NV' new law, 'AL'
-- amending law. Read by the LPP, LDO and INCPRO files.
CREATE TABLE PPA_CADASTRO (
  CODLEI    INTEGER NOT NULL,
  LEI       VARCHAR(10),
  DTLEI     DATE,
  DTPUBL    DATE,
  ANOINI    INTEGER,          -- first year of the plan
  ANOFIM    INTEGER,          -- last year of the plan
  MODULO    VARCHAR(3),
  TIPO_LANC VARCHAR(2),
  CONSTRAINT PK_PPA_CADASTRO PRIMARY KEY (CODLEI)
);

-- PPA_PROGRAMA: programs of the plan; TIPO_LANC 'IN' marks a program
-- included after the plan's approval. Read by the AMP, INCPRO and INCAMP
-- files and by PPA_LISTA_ACOES.
CREATE TABLE PPA_PROGRAMA (
  CODPROG   INTEGER NOT NULL,
  PROGRAMA  VARCHAR(4),
  CODLEI    INTEGER,
  TIPO_LANC VARCHAR(2),
  CONSTRAINT PK_PPA_PROGRAMA PRIMARY KEY (CODPROG)
);

-- PPA_ACOES: the plan's actions per budget line, with the physical target
-- (META1 to META4) and the resources (ANO1 to ANO4) of the four plan years.
-- A row names the law that set it (CODLEI): the rows of amending laws add to
-- those of the original plan. Read by the AMP file and by PPA_LISTA_ACOES.
CREATE TABLE PPA_ACOES (
  CODPROG   INTEGER,
  CODLEI    INTEGER,
  EMPRESA   INTEGER,
  PODER     VARCHAR(2),
  UNIDADE   VARCHAR(2),
  FUNCAO    VARCHAR(2),
  SUBFUNCAO VARCHAR(3),
  PROJATIV  VARCHAR(4),
  META1     NUMERIC(18,4),
  META2     NUMERIC(18,4),
  META3     NUMERIC(18,4),
  META4     NUMERIC(18,4),
  ANO1      NUMERIC(18,4),
  ANO2      NUMERIC(18,4),
  ANO3      NUMERIC(18,4),
  ANO4      NUMERIC(18,4)
);

-- PPA_METAS: resources of a program per plan year and law. Read by the
-- INCPRO file.
CREATE TABLE PPA_METAS (
  CODPROG INTEGER NOT NULL,
  CODLEI  INTEGER,
  ANO1    NUMERIC(18,4),
  ANO2    NUMERIC(18,4),
  ANO3    NUMERIC(18,4),
  ANO4    NUMERIC(18,4)
);

-- PPA_PROGALT: programs changed by an amending law. Read by the INCPRO file.
CREATE TABLE PPA_PROGALT (
  CODPROG INTEGER NOT NULL,
  CODLEI  INTEGER
);

-- LDO_META: fiscal targets of the guidelines law (COD 1 to 8), for the
-- three years A, B and C at current prices, at constant prices and as a
-- percentage of GDP. Read by the MTFIS file.
CREATE TABLE LDO_META (
  COD   INTEGER NOT NULL,
  ANO   INTEGER,
  ESP   VARCHAR(200),
  VCRRA NUMERIC(18,4),
  VCSTA NUMERIC(18,4),
  VPIBA NUMERIC(18,4),
  VCRRB NUMERIC(18,4),
  VCSTB NUMERIC(18,4),
  VPIBB NUMERIC(18,4),
  VCRRC NUMERIC(18,4),
  VCSTC NUMERIC(18,4),
  VPIBC NUMERIC(18,4),
  SQL   VARCHAR(2000),    -- the suite's own formula of the target
  TOT   NUMERIC(18,4)
);

-- LDO_RISCOS: fiscal risks (DESC1, VANO1) and the measures against them
-- (DESC2, VANO2). Read by the RFIS file.
CREATE TABLE LDO_RISCOS (
  COD   INTEGER NOT NULL,
  ANO   INTEGER,
  DESC1 VARCHAR(500),
  VANO1 NUMERIC(18,4),
  DESC2 VARCHAR(500),
  VANO2 NUMERIC(18,4),
  SQL   VARCHAR(2000),
  TOT   NUMERIC(18,4),
  TIPO  VARCHAR(2)
);

-- PARAMORC: budget parameters, the annual budget law among them; only its
-- first row is used. Read by the LOA file.
CREATE TABLE PARAMORC (
  LEI          VARCHAR(10),
  DTLEI        DATE,
  DTPUBLICACAO DATE,
  DOTACAO      CHAR(1),          -- 'E' when the law breaks expenditure down by element
  PERCE        NUMERIC(15,2)     -- percentage the law authorises for supplements
);
