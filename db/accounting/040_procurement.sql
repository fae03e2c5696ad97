-- Purchasing: the product register, procurements with their items,
-- proposals, results, quotations, publications, commissions and opinions.
--
-- NUMLIC, the procurement number, is the internal key that joins all these
-- tables. PROCLIC is the process number as typed with the mask "999999/99":
-- six digits, a slash and the last two digits of the process year.

-- CADEST: the product register. Read by the ITEM file (which the run-start
-- preparation keeps free of repeated descriptions), ABERLIC, JULGLIC,
-- HOMOLIC, REGADESAO, DISPENSA, CONTRATOS and CVC; edited by the item
-- descriptions window.
CREATE TABLE CADEST (
  CADPRO    VARCHAR(11) NOT NULL,
  DISC1     VARCHAR(1024),    -- description
  UNID1     VARCHAR(10),      -- unit of measure (CADUNIMEDIDA.SIGLA)
  DTAINSERE TIMESTAMP,        -- created
  DTAALT    TIMESTAMP,        -- last changed
  TIPOPRO   CHAR(1),          -- 'P', 'E' parts, 'C' fuel, 'L', 'S'
  TIPOCOMB  CHAR(1),          -- fuel: 'A', 'G', 'D'
  CONSTRAINT PK_CADEST PRIMARY KEY (CADPRO)
);

-- CADUNIMEDIDA: units of measure; TCEMT_COD is the unit's name as the
-- court's item records take it. Read by the PRO, JULGLIC, HOMOLIC,
-- REGADESAO, DISPENSA and CONTRATOS files.
CREATE TABLE CADUNIMEDIDA (
  SIGLA     VARCHAR(10) NOT NULL,
  DESCRICAO VARCHAR(50),
  TCEMT_COD VARCHAR(50),
  CONSTRAINT PK_CADUNIMEDIDA PRIMARY KEY (SIGLA)
);

-- CENTROCUSTO: cost centres; a vehicle has one of its own (PLACA). Read by
-- the procurement files for the budget unit and by the CVC file.
CREATE TABLE CENTROCUSTO (
  CODCCUSTO INTEGER NOT NULL,
  DESCR     VARCHAR(60),
  EMPRESA   INTEGER,
  PODER     VARCHAR(2),
  UNIDADE   VARCHAR(2),
  PLACA     VARCHAR(10),
  CONSTRAINT PK_CENTROCUSTO PRIMARY KEY (CODCCUSTO)
);

-- PARAMCOPRAS: purchasing parameters; AGRUPACAO '1' numbers the items by
-- their grouped number. Read by the REGADESAO and DISPENSA files.
CREATE TABLE PARAMCOPRAS (
  ID        INTEGER NOT NULL,
  AGRUPACAO VARCHAR(1),
  CONSTRAINT PK_PARAMCOPRAS PRIMARY KEY (ID)
);

-- CADLIC: the procurement header. COMP '3' marks a procurement ready for
-- the court; LICIT is the modality text ('MAT / SERV - CONVITE', 'OBRA
-- TOMADA', 'PREGÃO PRESENCIAL', 'DISPENSA', 'INEXIGIBILIDADE', ...); DTHOM
-- the homologation date that places it in a month. Read by every
-- procurement file (REGLIC, ABERLIC, RESPLIC, HABLIC, JULGLIC, HOMOLIC,
-- PARELIC, REGADESAO, DISPENSA) and by CONTRATOS and EMP.
CREATE TABLE CADLIC (
  NUMLIC        INTEGER NOT NULL,
  PROCLIC       VARCHAR(9),
  EMPRESA       INTEGER,
  COMP          VARCHAR(1),
  LICIT         VARCHAR(40),
  NUMPRO        VARCHAR(10),      -- number within the modality
  REGISTROPRECO CHAR(1),          -- 'S' price registration
  CARONA        CHAR(1),          -- 'S' adhesion to another body's registration
  DATAE         DATE,             -- opening
  DTREAL        DATE,             -- judgement
  DTHOM         DATE,             -- homologation
  DTADJ         DATE,             -- adjudication
  DTENV         DATE,             -- qualification
  DTORD         DATE,             -- adhesion / registration record
  DISCR         VARCHAR(2000),    -- object
  DETALHE       VARCHAR(2000),    -- detailed object, the justification of a dispensation
  DISCR7        VARCHAR(100),     -- judgement criterion
  DISCR9        VARCHAR(200),     -- form of payment
  ESPECIETCE    VARCHAR(2),       -- nature of the object at the court
  PRAZOEX       VARCHAR(10),      -- execution period
  PRAZOEXTP     CHAR(1),          -- 'M' months, otherwise days
  MICROEMPRESA  VARCHAR(1),
  EXECUCAO_OBRA VARCHAR(1),
  CHAMADAPUB    VARCHAR(1),
  DECRETO       VARCHAR(8),       -- municipal decree regulating procurement
  DTDECRETO     DATE,
  DTPUBDECRETO  DATE,
  CONSTRAINT PK_CADLIC PRIMARY KEY (NUMLIC)
);

-- CADLICITACAO: the procurement process; NLICITACAO is the number the
-- commitments name (DESPES.NUMLIC). Read by the procurement files and EMP.
CREATE TABLE CADLICITACAO (
  NUMLIC     INTEGER NOT NULL,
  NLICITACAO INTEGER,
  PROCLIC    VARCHAR(9),
  CONSTRAINT PK_CADLICITACAO PRIMARY KEY (NUMLIC)
);

-- CADLIC_SESSAO: bid openings of a procurement. Read by REGADESAO.
CREATE TABLE CADLIC_SESSAO (
  NUMLIC INTEGER NOT NULL,
  SESSAO INTEGER NOT NULL
);

-- CADPROLIC: the items requested in a procurement, each on an allocation
-- line (FICHA, set by the forecast register) or a cost centre. Read by
-- ABERLIC, RESPLIC, JULGLIC, REGADESAO, DISPENSA and CONTRATOS.
CREATE TABLE CADPROLIC (
  NUMLIC    INTEGER NOT NULL,
  ITEM      INTEGER NOT NULL,
  ITEM_AG   INTEGER,            -- grouped item number
  ITEMORC   INTEGER,            -- item of the quotation
  CADPRO    VARCHAR(11),
  LOTELIC   VARCHAR(8),
  QUAN1     NUMERIC(18,4),
  VAMED1    NUMERIC(18,4),      -- average quoted price
  FICHA     INTEGER,
  CODCCUSTO INTEGER
);

-- CADPRO: the items of the final result, per winning supplier (SUBEM '1').
-- Read by ABERLIC, JULGLIC, HOMOLIC and CONTRATOS.
CREATE TABLE CADPRO (
  NUMLIC     INTEGER NOT NULL,
  ITEM       INTEGER,
  CADPRO     VARCHAR(11),
  CODIF      INTEGER,
  ITEMP      INTEGER,
  ULT_SESSAO INTEGER,
  SUBEM      CHAR(1),
  QUAN1      NUMERIC(18,4),
  VAUN1      NUMERIC(18,4)      -- unit price
);

-- CADPRO_FINAL: the final result per supplier item. Drives ABERLIC,
-- RESPLIC, HABLIC, PARELIC, REGADESAO and DISPENSA.
CREATE TABLE CADPRO_FINAL (
  NUMLIC     INTEGER NOT NULL,
  ULT_SESSAO INTEGER,
  CODIF      INTEGER,
  ITEMP      INTEGER,
  SUBEM      CHAR(1),
  VAUNF      NUMERIC(18,4)      -- final unit price
);

-- CADPRO_PROPOSTA: the proposals of each bid opening; LOTELIC holds the lot
-- number in its characters 5 to 8. Read by the procurement files.
CREATE TABLE CADPRO_PROPOSTA (
  NUMLIC  INTEGER NOT NULL,
  SESSAO  INTEGER,
  CODIF   INTEGER,
  ITEMP   INTEGER,
  ITEM    INTEGER,
  LOTELIC VARCHAR(8)
);

-- CADLOTELIC: the lots of a procurement. Read by ABERLIC and JULGLIC.
CREATE TABLE CADLOTELIC (
  NUMLIC  INTEGER NOT NULL,
  LOTELIC VARCHAR(8) NOT NULL,
  DESCR   VARCHAR(250)
);

-- CADORC: price quotations of a procurement. Read by ABERLIC and REGADESAO.
CREATE TABLE CADORC (
  NUMORC VARCHAR(10) NOT NULL,
  DTORC  DATE,
  NUMLIC INTEGER,
  CONSTRAINT PK_CADORC PRIMARY KEY (NUMORC)
);

-- ICADORC: items of a quotation. Read by REGADESAO and DISPENSA.
CREATE TABLE ICADORC (
  NUMORC VARCHAR(10) NOT NULL,
  ITEM   INTEGER NOT NULL,
  QTD    NUMERIC(18,4)
);

-- VCADORC: quoted values per supplier; GANHOU names the winning supplier.
-- Read by REGADESAO.
CREATE TABLE VCADORC (
  NUMORC    VARCHAR(10) NOT NULL,
  ITEM      INTEGER NOT NULL,
  CODIF     INTEGER,
  VLRGANHOU NUMERIC(18,4),
  GANHOU    INTEGER
);

-- ICADORC_FIC: items of a quotation per allocation line. Read by DISPENSA.
CREATE TABLE ICADORC_FIC (
  NUMORC VARCHAR(10) NOT NULL,
  ITEM   INTEGER NOT NULL,
  FICHA  INTEGER,
  QTD    NUMERIC(18,4),
  VALOR  NUMERIC(18,4)
);

-- PUBLICLIC: publications of a procurement. Read by ABERLIC, REGADESAO and
-- DISPENSA.
CREATE TABLE PUBLICLIC (
  NUMLIC   INTEGER NOT NULL,
  DTPUB    DATE,
  TIPOPUBL VARCHAR(50)          -- vehicle
);

-- CADPRO_FICHA_PREVISTA: planned value per allocation line of a
-- procurement, kept by the forecast register. Read by ABERLIC and DISPENSA.
CREATE TABLE CADPRO_FICHA_PREVISTA (
  NUMLIC      INTEGER NOT NULL,
  FICHA       INTEGER NOT NULL,
  ELEMENTO    VARCHAR(2),
  DESDOBRO    VARCHAR(2) NOT NULL,
  SUBDESDOBRO VARCHAR(11),
  BALCO_TCE   VARCHAR(21),
  VALOR       DOUBLE PRECISION
);

-- PROLIC: the proponents of a procurement; OBS is the reason for choosing
-- the supplier of a dispensation. Read by HABLIC and DISPENSA.
CREATE TABLE PROLIC (
  NUMLIC INTEGER NOT NULL,
  CODIF  INTEGER NOT NULL,
  OBS    VARCHAR(500)
);

-- PROLICS: proponents per bid opening. Read by REGADESAO.
CREATE TABLE PROLICS (
  NUMLIC INTEGER NOT NULL,
  SESSAO INTEGER,
  CODIF  INTEGER
);

-- REGPRECODOC: documents of a price-registration record; ULTIMA 'S' marks
-- the latest. Read by REGADESAO.
CREATE TABLE REGPRECODOC (
  NUMLIC  INTEGER NOT NULL,
  DTPRAZO DATE,                 -- validity
  ULTIMA  CHAR(1)
);

-- LICITCOMISS, COMISSAO, MEMBROS: the procurement's commission and its
-- members. Read by RESPLIC.
CREATE TABLE LICITCOMISS (
  NUMLIC    INTEGER NOT NULL,
  CODCOMISS INTEGER NOT NULL
);

CREATE TABLE COMISSAO (
  CODCOMISS INTEGER NOT NULL,
  TIPO      CHAR(1),            -- 'E' special commission
  PORTARIA  VARCHAR(10),        -- act of appointment
  DATA      DATE,
  DT_INI_PI DATE,               -- term start
  DT_FIM_PI DATE,               -- term end
  CONSTRAINT PK_COMISSAO PRIMARY KEY (CODCOMISS)
);

CREATE TABLE MEMBROS (
  CODCOMISS INTEGER NOT NULL,
  CPF       VARCHAR(14),
  NOME      VARCHAR(60),
  CARGO     VARCHAR(50),        -- 'Presidente', 'Membro', 'Pregoeiro', ...
  CARGOTP   VARCHAR(50)         -- 'Servidor Efetivo', 'Cargo Comissão', ...
);

-- PARECERLIC: legal or technical opinions on a procurement. Read by PARELIC.
CREATE TABLE PARECERLIC (
  NUMLIC           INTEGER NOT NULL,
  PARECERDT        DATE,
  PARECER          CHAR(1),     -- 'T' technical, 'E', 'J' legal
  PARECERRESP      VARCHAR(60),
  PARECERRESPDOC   VARCHAR(14),
  PARECERRESPTPDOC CHAR(1)      -- 'C' CPF
);
