-- The fleet: vehicles and equipment, their requisitions and trips.

-- VEICULO: vehicles and equipment. CODIGO_TIPO_VEI is the suite's vehicle
-- type (1 to 8); TPBAIXA the kind of write-off (1 to 9). Read by the CVC file.
CREATE TABLE VEICULO (
  PLACA            VARCHAR(10) NOT NULL,
  CODIGO_TIPO_VEI  INTEGER,
  CODIGO_MARCA_VEI INTEGER,
  MODELO           VARCHAR(50),
  ANO              VARCHAR(4),
  CHASSI           VARCHAR(30),
  RENAVAM          VARCHAR(14),
  DESTINO          INTEGER,
  AQUISICAO        DATE,
  KMINICIAL        INTEGER,          -- odometer at the start of the year
  HORIMETRO        CHAR(1),          -- 'S' when measured in hours
  BAIXADO          CHAR(1),          -- 'S' written off
  DTBAIXA          DATE,
  TPBAIXA          INTEGER,
  NOTAEXPBAIXA     VARCHAR(100),
  CONSTRAINT PK_VEICULO PRIMARY KEY (PLACA)
);

-- VEICULO_MARCA: makes. Read by the CVC file.
CREATE TABLE VEICULO_MARCA (
  CODIGO_MAR    INTEGER NOT NULL,
  DESCRICAO_MAR VARCHAR(50),
  CONSTRAINT PK_VEICULO_MARCA PRIMARY KEY (CODIGO_MAR)
);

-- DESTINO: destinations of the vehicles, each of one entity. Read by the
-- CVC file.
CREATE TABLE DESTINO (
  COD       INTEGER NOT NULL,
  EMPRESA   INTEGER,
  DESCRICAO VARCHAR(60),
  CONSTRAINT PK_DESTINO PRIMARY KEY (COD)
);

-- REQUI, ICADREQ: requisitions of fuel and parts with their items. Read by
-- the CVC file.
CREATE TABLE REQUI (
  REQUI       INTEGER NOT NULL,
  DTPAG       DATE,
  PKEMP_REQUI INTEGER,               -- commitment that pays it
  NEMPG_REQUI VARCHAR(20),
  CONSTRAINT PK_REQUI PRIMARY KEY (REQUI)
);

CREATE TABLE ICADREQ (
  REQUI     INTEGER NOT NULL,
  CADPRO    VARCHAR(11),
  PLACA     VARCHAR(10),
  CODCCUSTO INTEGER,
  QUAN2     NUMERIC(18,4),
  VATO2     NUMERIC(18,4),
  KM        INTEGER
);

-- PORTARIA, MOTOR: the gate log of vehicle trips and the drivers. Read by
-- the CVC file.
CREATE TABLE PORTARIA (
  CODMOTOR INTEGER,
  PLACA    VARCHAR(10),
  SAIDA    TIMESTAMP,
  ENTRADA  TIMESTAMP,
  LOCAL    VARCHAR(250)
);

CREATE TABLE MOTOR (
  COD     INTEGER NOT NULL,
  NOME    VARCHAR(60),
  CREDTPA VARCHAR(20),               -- driving licence
  CONSTRAINT PK_MOTOR PRIMARY KEY (COD)
);
