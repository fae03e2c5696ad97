-- The expenditure budget: classification tables, the approved budget, the
-- allocation lines ("fichas") and the changes made to them by decree.
--
-- Budget codes are kept as text, as the suite types them: PODER, ORGAO and
-- UNIDADE two digits each, FUNCAO 2, SUBFUNCAO 3, PROGRAMA 4, PROJATIV 4
-- (its first digit tells project from activity); CODLO is the unit's local
-- code; CATEC is the dotted economic classification (3.3.90.39.01) and
-- CFPRO the dotted functional-programmatic code (04.122.0002.2001.0000).
-- FONGRUPO followed by FONCODIGO is the source of funds.

-- TABUNIDADE: budget units. Read by the UOC and IUOC files, by the allocation
-- search and by the trial balance (CODTCE).
CREATE TABLE TABUNIDADE (
  PODER     VARCHAR(2) NOT NULL,
  ORGAO     VARCHAR(2) NOT NULL,
  UNIDADE   VARCHAR(2) NOT NULL,
  NOME      VARCHAR(100),
  CODLO     VARCHAR(10),
  CODAUDESP INTEGER,         -- fund identifier, 1 to 4
  CODTCE    VARCHAR(10),     -- unit code at the court
  CONSTRAINT PK_TABUNIDADE PRIMARY KEY (PODER, ORGAO, UNIDADE)
);

-- TABCATEC: economic classification of expenditure. Read by the DSP, AOC,
-- ABERLIC, DISPENSA, CONTRATOS and EMP files and by the allocation search.
CREATE TABLE TABCATEC (
  CATEGORIA    VARCHAR(1),
  GRUPO        VARCHAR(1),
  MODALIDADE   VARCHAR(2),
  ELEMENTO     VARCHAR(2),
  DESDOBRO     VARCHAR(2),
  CATEC        VARCHAR(20),     -- dotted form
  NOME         VARCHAR(150),
  TIPO_CAT     CHAR(1),         -- 'S' synthetic, 'A' analytic
  CONTA_MATRIZ VARCHAR(20)
);

-- TABCATEC_SUB: the suite's sub-elements with their account-plan filters,
-- read by the account-plan mapping for states without a reference row.
CREATE TABLE TABCATEC_SUB (
  CATECSUB        VARCHAR(30) NOT NULL,
  VALIDO          CHAR(1),
  IMPORTADO       CHAR(1),
  EMPENHO_DEBITO  VARCHAR(1000),
  EMPENHO_CREDITO VARCHAR(1000),
  CONTA_VARIACAO  VARCHAR(20),
  CONTA_COMPETEN  VARCHAR(20)
);

-- TABPROGRAMA: programs. Read by the PRO and INCPRO files and the allocation
-- search.
CREATE TABLE TABPROGRAMA (
  PROGRAMA VARCHAR(4) NOT NULL,
  NOME     VARCHAR(200),
  OBJETIVO VARCHAR(2000),
  CONSTRAINT PK_TABPROGRAMA PRIMARY KEY (PROGRAMA)
);

-- TABPROJATIV: actions (projects and activities). Read by the PRO, AMP and
-- INCAMP files.
CREATE TABLE TABPROJATIV (
  PROJATIV  VARCHAR(4) NOT NULL,
  NOME      VARCHAR(500),
  INDICADOR VARCHAR(200),     -- product
  UNIDADE   VARCHAR(30),      -- unit of measure (CADUNIMEDIDA.SIGLA)
  CONSTRAINT PK_TABPROJATIV PRIMARY KEY (PROJATIV)
);

-- TABACAO: sub-actions of a project or activity, named by the allocation
-- search.
CREATE TABLE TABACAO (
  PROJATIV VARCHAR(4) NOT NULL,
  ACAO     VARCHAR(4) NOT NULL,
  NOME     VARCHAR(200)
);

-- TABFUNCAOSUBFUNCAO: functions and sub-functions with their code in the
-- national account matrix (complementary information of the account plan).
CREATE TABLE TABFUNCAOSUBFUNCAO (
  FUNCAO       VARCHAR(2) NOT NULL,
  SUBFUNCAO    VARCHAR(3) NOT NULL,
  NOME         VARCHAR(100),
  CONTA_MATRIZ VARCHAR(20)
);

-- DESORC: the approved expenditure budget, one row per budget line. Read by
-- the DSP, CRONEM and IUOC files; the DSP file stamps COD_RELACIONAMENTO_TCE.
CREATE TABLE DESORC (
  FICHA                  INTEGER,
  EMPRESA                INTEGER,
  PODER                  VARCHAR(2),
  ORGAO                  VARCHAR(2),
  UNIDADE                VARCHAR(2),
  CODLO                  VARCHAR(10),
  FUNCAO                 VARCHAR(2),
  SUBFUNCAO              VARCHAR(3),
  PROGRAMA               VARCHAR(4),
  PROJATIV               VARCHAR(4),
  CATEGORIA              VARCHAR(1),
  GRUPO                  VARCHAR(1),
  MODALIDADE             VARCHAR(2),
  ELEMENTO               VARCHAR(2),
  DESDOBRO               VARCHAR(2),
  FONGRUPO               VARCHAR(2),
  FONCODIGO              VARCHAR(3),
  DOTAC                  NUMERIC(18,4),   -- appropriation
  COD_RELACIONAMENTO_TCE INTEGER
);

-- DESDIS: the allocation lines ("fichas") of expenditure, budget lines
-- (EXTRA 'N') and extra-budget lines (EXTRA 'S'). Read by nearly every file
-- of the monthly follow-up (UOC, LAO, AOC, ABERLIC, DISPENSA, CONTRATOS,
-- EMP, ANL, RSP, LQD, ALQ, OPS, AOP, NTF, CVC, CAIXA, EXT) and by the
-- allocation search; the forecast register reads ELEMENTO and DESDOBRO.
-- An allocation number may repeat across entities, so it is no key.
CREATE TABLE DESDIS (
  FICHA         INTEGER NOT NULL,
  EMPRESA       INTEGER,
  EXTRA         CHAR(1),          -- 'N' budget line, 'S' extra-budget line
  FICHA_EXTRA   INTEGER,          -- the extra-budget item (EXTRA.EXTRA)
  PODER         VARCHAR(2),
  ORGAO         VARCHAR(2),
  UNIDADE       VARCHAR(2),
  CODLO         VARCHAR(10),
  FUNCAO        VARCHAR(2),
  SUBFUNCAO     VARCHAR(3),
  PROGRAMA      VARCHAR(4),
  PROJATIV      VARCHAR(4),
  ACAO          VARCHAR(4),
  CFPRO         VARCHAR(25),
  CATEGORIA     VARCHAR(1),
  GRUPO         VARCHAR(1),
  MODALIDADE    VARCHAR(2),
  ELEMENTO      VARCHAR(2),
  DESDOBRO      VARCHAR(2),
  CATEC         VARCHAR(20),
  FONINDUSO     VARCHAR(1),
  FONGRUPO      VARCHAR(2),
  FONCODIGO     VARCHAR(3),
  VINGRUPO      VARCHAR(3),
  VINCODIGO     VARCHAR(3),
  FUNDO         VARCHAR(10),
  CREDITO       VARCHAR(2),       -- 'OR' ordinary, 'ES' special, 'EX' extraordinary
  ESPECIAL      CHAR(1),
  TIPO          VARCHAR(2),
  BALCO         VARCHAR(6),       -- ledger account; 3211... prior-year payables
  RPROC         CHAR(1),          -- payables: 'S' processed, 'N' not processed
  DOTAC         NUMERIC(18,4),    -- initial appropriation
  ALTDO         NUMERIC(18,4),    -- changes to the appropriation
  SATUA         NUMERIC(18,4),    -- balance
  SALDO_RESERVA NUMERIC(18,4)     -- balance after reservations
);

-- CADDECRETO: decrees that change the budget, with the authorising law.
-- Read by the LAO and AOC files.
CREATE TABLE CADDECRETO (
  DECRETO   INTEGER NOT NULL,
  LEI       VARCHAR(10),
  DTLEI     DATE,
  DTLAN     DATE,            -- date of the decree
  HISTORICO VARCHAR(2000),
  CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO)
);

-- DESALD: entries of the budget changes, one per decree and allocation line;
-- IE is the kind of change (1 annulment, 2 excess of revenue, 3 surplus,
-- 4 credit operation, 8 and 9 the court's own kinds). Read by the LAO and
-- AOC files.
CREATE TABLE DESALD (
  DECRETO INTEGER,
  FICHA   INTEGER,
  DTLAN   DATE,
  VALOR   NUMERIC(18,4),     -- positive supplement, negative reduction
  IE      INTEGER
);

-- RELACIONAMENTO_TCE_I: short codes of the budget keys, rebuilt by the DSP
-- (DESPESA rows) and REC (RECEITA rows) files of the planning instruments.
CREATE TABLE RELACIONAMENTO_TCE_I (
  COD     INTEGER NOT NULL,
  DESPESA VARCHAR(60),
  RECEITA VARCHAR(30)
);
