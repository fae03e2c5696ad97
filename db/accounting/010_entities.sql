-- Persons and companies: creditors and suppliers with their partners and
-- certificates, and the persons who authorise, settle and pay expenditure.

-- DESFOR: creditors and suppliers (CODTIP '01' legal entity, '02' natural
-- person, '03' other; INSMF the CNPJ or CPF as typed). Read by the PESSOA
-- and ORGAO files, the procurement files (HABLIC, JULGLIC, HOMOLIC,
-- REGADESAO, DISPENSA), CONTRATOS, EMP, RSP, LQD, OPS, EXT and NTF; the
-- supplier dates window edits DTCAD and DT_ALTERAR.
CREATE TABLE DESFOR (
  CODIF      INTEGER NOT NULL,
  NOME       VARCHAR(50),
  NOM_FANT   VARCHAR(2000),   -- trade name, sent as the company's object
  CODTIP     VARCHAR(2),
  INSMF      VARCHAR(18),
  INEST      VARCHAR(30),     -- state registration
  INSCIM     VARCHAR(30),     -- municipal registration
  ENDER      VARCHAR(80),
  CEP        VARCHAR(9),
  CEPCI      VARCHAR(120),    -- city name
  UF         VARCHAR(2),
  DTCAD      DATE,            -- registration date
  DT_ALTERAR DATE,            -- date of the last change
  DT_INSERIR DATE,
  CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);

-- DESFOR_SOCIOS: partners of a legal-entity supplier. Read by the HABLIC file.
CREATE TABLE DESFOR_SOCIOS (
  CODIF         INTEGER NOT NULL,
  CODIF_SOCIO   INTEGER NOT NULL,
  CARGOSOCIO    VARCHAR(1),      -- kind of participation
  DT_JUNTACOMER DATE,            -- registration at the board of trade
  NUMREGISTRO   VARCHAR(20)
);

-- DESFORCRC: certificates of a supplier, told apart by a marker such as
-- "(INSS)" in their description. Read by the HABLIC and DISPENSA files.
CREATE TABLE DESFORCRC (
  CODIF        INTEGER NOT NULL,
  DESCCERTIDAO VARCHAR(100),
  DOCNUMCRC    VARCHAR(30),
  DATAEMICRC   DATE,
  DATAFIM      DATE
);

-- DESFORCRC_PADRAO: kinds of supplier certificates; the run-start
-- preparation adds the four kinds that HABLIC and DISPENSA look for.
CREATE TABLE DESFORCRC_PADRAO (
  CODIGO INTEGER NOT NULL,
  DESCR  VARCHAR(100),
  CONSTRAINT PK_DESFORCRC_PADRAO PRIMARY KEY (CODIGO)
);

-- ORDENPER: persons who authorise (TIPO_OPERACAO '1'), settle ('2') and
-- pay ('3') expenditure, by entity and period. Read by the EMP, LQD, OPS
-- and EXT files.
CREATE TABLE ORDENPER (
  CODPER        INTEGER NOT NULL,
  EMPRESA       INTEGER,
  PERINICI      DATE,
  PERFINAL      DATE,
  TIPO_OPERACAO VARCHAR(1),
  CPF           VARCHAR(14),
  NOME          VARCHAR(60),
  CONSTRAINT PK_ORDENPER PRIMARY KEY (CODPER)
);
