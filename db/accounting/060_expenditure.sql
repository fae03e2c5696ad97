-- Expenditure execution: commitments, settlements, payment orders and the
-- split of each payment over the accounts that paid it.

-- DESPES: commitments and their annulments and reinforcements, one row
-- each. TPEM 'OR', 'GL', 'ES', 'AD' are commitments, 'AN' and 'DA'
-- annulments, 'EX' extra-budget commitments; PKEMPA is the commitment an
-- annulment or reinforcement refers to. A prior-year payable carries its
-- year of origin (ANO_RESTO) and its codes of origin (*_ANT). Read by EMP,
-- ANL, RSP, LQD, ALQ, OPS, AOP, NTF, CVC, CTB, CAIXA and EXT.
CREATE TABLE DESPES (
  PKEMP          INTEGER NOT NULL,
  PKEMPA         INTEGER,
  NEMPG          VARCHAR(20),      -- commitment number
  DATAE          DATE,
  TPEM           VARCHAR(2),
  VADEM          NUMERIC(18,4),    -- value; negative for annulments
  FICHA          INTEGER,
  CATEGORIA      VARCHAR(1),
  GRUPO          VARCHAR(1),
  MODALIDADE     VARCHAR(2),
  ELEMENTO       VARCHAR(2),
  DESDOBRO       VARCHAR(2),
  CATEC          VARCHAR(20),      -- dotted economic classification
  CODIF          INTEGER,          -- creditor
  PRODU          VARCHAR(2000),    -- detailed description of the item
  CONTRATO       VARCHAR(20),
  FUNDLEGAL      VARCHAR(40),      -- 'LICITAÇÃO', 'DISPENSA', 'INEXIGIBILIDADE (ART. 25)'
  LICIT          VARCHAR(40),
  PROCLIC        VARCHAR(9),
  NUMLIC         INTEGER,          -- CADLICITACAO.NLICITACAO
  REFORCO        CHAR(1),          -- 'S' reinforcement
  ANO_RESTO      VARCHAR(4),
  CODLO_ANT      VARCHAR(10),
  CFPRO_ANT      VARCHAR(25),
  CATEC_ANT      VARCHAR(20),
  FRG            VARCHAR(2),       -- source of funds of a payable: group
  FRC            VARCHAR(3),       -- and code
  DTPAG          DATE,
  VAPAG          NUMERIC(18,4),
  TRANSFENTIDADE INTEGER,
  CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP)
);

-- DESSUB: the sub-entries of a commitment. A settlement (liquidação) or its
-- annulment is a row without NUMLIQ, with the settled value in VADEM
-- (negative for an annulment, NUMSUBA naming the settlement annulled) and
-- CODPER the settling person; a payment is a row whose NUMLIQ names the
-- settlement it pays, with the paid value in VAPAG. VIEWLIQ shows the
-- settlements. Read by LQD, ALQ, OPS, AOP and NTF.
CREATE TABLE DESSUB (
  PKEMP   INTEGER NOT NULL,
  NUMSUB  INTEGER NOT NULL,
  NUMLIQ  INTEGER,
  NUMSUBA INTEGER,
  DATAE   DATE,
  VADEM   NUMERIC(18,4),
  VAPAG   NUMERIC(18,4),
  DTPAG   DATE,
  CODPER  INTEGER,
  CONSTRAINT PK_DESSUB PRIMARY KEY (PKEMP, NUMSUB)
);

-- NOTA: invoices attached to settlements. Read by the NTF file.
CREATE TABLE NOTA (
  NOTA             VARCHAR(20) NOT NULL,
  SERIE            VARCHAR(8),
  PKEMP            INTEGER,
  NUMSUB           INTEGER,
  DTLAN            DATE,          -- issue
  DTVENC           DATE,          -- due
  VALOR            NUMERIC(18,4),
  NFE_CHAVE_ACESSO VARCHAR(60),
  NFE_AUTORIZACAO  VARCHAR(15)
);

-- ORDPAG: payment orders; COMP 'S' when complete, a negative VALOR an
-- annulment. Read by OPS, AOP, CTB, CAIXA and EXT.
CREATE TABLE ORDPAG (
  ORDPG    INTEGER NOT NULL,
  ORDPGSEQ INTEGER,                -- order number
  COMP     CHAR(1),
  DATAE    DATE,
  DTPAG    DATE,
  VALOR    NUMERIC(18,4),
  PRODU    VARCHAR(2000),
  CONSTRAINT PK_ORDPAG PRIMARY KEY (ORDPG)
);

-- SUBORD: the settlement lines an order pays. Read by OPS, AOP and CTB.
CREATE TABLE SUBORD (
  ORDPG  INTEGER NOT NULL,
  PKEMP  INTEGER NOT NULL,
  NUMSUB INTEGER
);

-- DESCSUB: withholdings of a settlement, each on an extra-budget line.
-- Read by OPS.
CREATE TABLE DESCSUB (
  PKEMP  INTEGER NOT NULL,
  NUMSUB INTEGER,
  FICHA  INTEGER,
  VALOR  NUMERIC(18,4),
  COMP   CHAR(1)
);

-- RATEIO_PAGAMENTO: payment lines, one per commitment, settlement and
-- account of an order; CHEQN is the financial document ('DESCONTO' marks a
-- withholding) and TIPODOCFINAN its kind. Read by OPS, CAIXA and EXT.
CREATE TABLE RATEIO_PAGAMENTO (
  ORDPG        INTEGER,
  ORDPGSEQ     INTEGER,
  DTLAN        DATE,
  PKEMP        INTEGER,
  NEMPG        VARCHAR(20),
  NUMSUB       INTEGER,
  EMPRESA      INTEGER,
  CONTA        VARCHAR(12),
  VALOR        NUMERIC(18,4),
  DESCO        NUMERIC(18,4),     -- withheld
  CHEQN        VARCHAR(20),
  TIPODOCFINAN VARCHAR(2)
);

-- TRANSFENTIDADE: financial transfers to other entities, named by the
-- commitments that pay them. Read by EXT.
CREATE TABLE TRANSFENTIDADE (
  TRANSFENTIDADE INTEGER NOT NULL,
  EMPRESA        INTEGER,
  DTLAN          DATE,
  VALOR          NUMERIC(18,4),
  CONSTRAINT PK_TRANSFENTIDADE PRIMARY KEY (TRANSFENTIDADE)
);
