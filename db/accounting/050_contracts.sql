-- Contracts with their allocations, addenda and signatories.

-- CONTRATOS: contracts; the first four characters of CODIGO are the
-- contract number; TIPOCO is the contract kind ('04' and '05' carry no
-- items). Read by the CONTRATOS and EMP files.
CREATE TABLE CONTRATOS (
  CODIGO              VARCHAR(20) NOT NULL,
  CONTRATONUM         VARCHAR(14),
  EMPRESA             INTEGER,
  ANO                 VARCHAR(4),
  DTASSI              DATE,              -- signature
  CODIF               INTEGER,           -- contracted party
  PROCLIC             VARCHAR(9),
  FLEGAL              VARCHAR(30),       -- 'LICITAÇÃO', 'DISPENSA', 'INEXIGIBILIDADE'
  MODALI              VARCHAR(30),
  TIPOCO              VARCHAR(2),
  OBJETO              VARCHAR(1000),
  OBJETI              VARCHAR(1000),
  VIGENI              DATE,
  VIGENF              DATE,
  VALCON              NUMERIC(18,4),
  REGEXE              VARCHAR(1),        -- form of supply, 1 to 5
  FORPAG              VARCHAR(500),
  MULTA_RESCISORIA    VARCHAR(200),
  MULTA_INADIMPLENCIA VARCHAR(200),
  GARANT              VARCHAR(2),        -- '01' to '05'
  RESPON              VARCHAR(60),       -- legal representative, also the signatory
  RESPON_DOC          VARCHAR(14),
  DTPUBL              DATE,
  VEICPUB             VARCHAR(100),
  CONSTRAINT PK_CONTRATOS PRIMARY KEY (CODIGO)
);

-- CONTRATOS_DOTACAO: allocation lines of a contract. Read by the CONTRATOS
-- and EMP files.
CREATE TABLE CONTRATOS_DOTACAO (
  CONTRATO VARCHAR(20) NOT NULL,
  FICHA    INTEGER,
  CODLO    VARCHAR(10),
  CFPRO    VARCHAR(25),
  CATEC    VARCHAR(20),
  VALOR    NUMERIC(18,4)
);

-- CONTRATOSADITAMENTO: addenda of a contract. Read by the CONTRATOS and EMP
-- files.
CREATE TABLE CONTRATOSADITAMENTO (
  CONTRATO         VARCHAR(20) NOT NULL,
  TERMO            VARCHAR(10),
  DESCRICAO        VARCHAR(1000),
  DTLAN            DATE,
  DATAENCERRAMENTO DATE,
  VALOR            NUMERIC(18,4),
  DTPUBLICACAO     DATE,
  TIPOHIST         VARCHAR(20)        -- 'Acréscimo', 'Diminuição', ...
);

-- CPFCONTRATOS: signatories of a contract (TIPOASSINATURA 'F'). Read by
-- the CONTRATOS file.
CREATE TABLE CPFCONTRATOS (
  CONTRATO       VARCHAR(20) NOT NULL,
  CPF            VARCHAR(14),
  NOME           VARCHAR(60),
  TIPOASSINATURA CHAR(1)
);
