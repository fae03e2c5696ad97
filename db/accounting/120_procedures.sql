-- Selectable procedures of the suite that the generators read.

SET TERM ^ ;

-- EXTRATO: the statement of one bank or cash account between two dates, one
-- row per movement of ORDCAI in date order, with the account's balance after
-- the movement.
-- PHISTORICO filters the history with LIKE ('%' takes every line); PTIPO
-- 'A' gives every line, 'C' only credits, 'D' only debits; PCHEQUE and
-- PORDEM, when not empty, keep the lines of that cheque or payment order.
-- Read by the CTB file, always as EXTRATO(account, '%', start, end, 'A',
-- '', '').
CREATE PROCEDURE EXTRATO (
  PCONTA     VARCHAR(12),
  PHISTORICO VARCHAR(500),
  PDTINI     DATE,
  PDTFIM     DATE,
  PTIPO      VARCHAR(1),
  PCHEQUE    VARCHAR(20),
  PORDEM     VARCHAR(20))
RETURNS (
  NLANC   INTEGER,
  CONTA   VARCHAR(12),
  DTLAN   DATE,
  HISTO   VARCHAR(500),
  DEBIT   NUMERIC(18,4),
  CREDIT  NUMERIC(18,4),
  SALDO   NUMERIC(18,4),
  NTRANSF INTEGER,
  ORDCRE  INTEGER,
  ORDPG   INTEGER,
  CHEQN   VARCHAR(20))
AS
BEGIN
  SELECT COALESCE(SUM(COALESCE(M.CREDI, 0) - COALESCE(M.DEBIT, 0)), 0)
  FROM ORDCAI M
  WHERE M.CONTA = :PCONTA AND M.DTLAN < :PDTINI
  INTO :SALDO;

  FOR SELECT M.NLANC, M.CONTA, M.DTLAN, M.HISTO, COALESCE(M.DEBIT, 0),
             COALESCE(M.CREDI, 0), M.NTRANSF, M.ORDCRE, M.ORDPG, M.CHEQN
      FROM ORDCAI M
      WHERE M.CONTA = :PCONTA
        AND M.DTLAN BETWEEN :PDTINI AND :PDTFIM
      ORDER BY M.DTLAN, M.NLANC
      INTO :NLANC, :CONTA, :DTLAN, :HISTO, :DEBIT, :CREDIT, :NTRANSF, :ORDCRE,
           :ORDPG, :CHEQN
  DO
  BEGIN
    -- The balance runs over every line; the filters only choose which show.
    SALDO = SALDO + CREDIT - DEBIT;
    IF (COALESCE(HISTO, '') LIKE COALESCE(PHISTORICO, '%')
        AND (COALESCE(PTIPO, 'A') NOT IN ('C', 'D')
             OR (PTIPO = 'C' AND CREDIT <> 0)
             OR (PTIPO = 'D' AND DEBIT <> 0))
        AND (COALESCE(PCHEQUE, '') = '' OR CHEQN = PCHEQUE)
        AND (COALESCE(PORDEM, '') = '' OR CAST(ORDPG AS VARCHAR(20)) = PORDEM)) THEN
      SUSPEND;
  END
END^

-- PPA_LISTA_ACOES: the actions of the multi-year plan per entity and budget
-- line with their final targets and resources for the four plan years:
-- the rows of the original plan plus, for PTIPO 'A', those of the amending
-- laws, counting only the laws dated on or before PDATA. Read by the PRO and
-- INCAMP files, always as ppa_lista_acoes('A', first day of the exercise).
CREATE PROCEDURE PPA_LISTA_ACOES (
  PTIPO VARCHAR(1),
  PDATA DATE)
RETURNS (
  EMPRESA      INTEGER,
  PODER        VARCHAR(2),
  UNIDADE      VARCHAR(2),
  FUNCAO       VARCHAR(2),
  SUBFUNCAO    VARCHAR(3),
  PROGRAMA     VARCHAR(4),
  NOMEPROGRAMA VARCHAR(200),
  PROJATIV     VARCHAR(4),
  NOMEPROJATIV VARCHAR(500),
  META1_FINAL  NUMERIC(18,4),
  META2_FINAL  NUMERIC(18,4),
  META3_FINAL  NUMERIC(18,4),
  META4_FINAL  NUMERIC(18,4),
  ANO1_FINAL   NUMERIC(18,4),
  ANO2_FINAL   NUMERIC(18,4),
  ANO3_FINAL   NUMERIC(18,4),
  ANO4_FINAL   NUMERIC(18,4))
AS
BEGIN
  FOR SELECT A.EMPRESA, A.PODER, A.UNIDADE, A.FUNCAO, A.SUBFUNCAO,
             P.PROGRAMA, T.NOME, A.PROJATIV, J.NOME,
             SUM(COALESCE(A.META1, 0)), SUM(COALESCE(A.META2, 0)),
             SUM(COALESCE(A.META3, 0)), SUM(COALESCE(A.META4, 0)),
             SUM(COALESCE(A.ANO1, 0)), SUM(COALESCE(A.ANO2, 0)),
             SUM(COALESCE(A.ANO3, 0)), SUM(COALESCE(A.ANO4, 0))
      FROM PPA_ACOES A
      INNER JOIN PPA_PROGRAMA P ON P.CODPROG = A.CODPROG
      LEFT JOIN PPA_CADASTRO C ON C.CODLEI = A.CODLEI
      LEFT JOIN TABPROGRAMA T ON T.PROGRAMA = P.PROGRAMA
      LEFT JOIN TABPROJATIV J ON J.PROJATIV = A.PROJATIV
      WHERE (C.CODLEI IS NULL OR C.DTLEI IS NULL OR C.DTLEI <= :PDATA)
        AND (C.CODLEI IS NULL OR C.TIPO_LANC = 'NV' OR :PTIPO = 'A')
      GROUP BY A.EMPRESA, A.PODER, A.UNIDADE, A.FUNCAO, A.SUBFUNCAO,
               P.PROGRAMA, T.NOME, A.PROJATIV, J.NOME
      INTO :EMPRESA, :PODER, :UNIDADE, :FUNCAO, :SUBFUNCAO, :PROGRAMA,
           :NOMEPROGRAMA, :PROJATIV, :NOMEPROJATIV, :META1_FINAL, :META2_FINAL,
           :META3_FINAL, :META4_FINAL, :ANO1_FINAL, :ANO2_FINAL, :ANO3_FINAL,
           :ANO4_FINAL
  DO
    SUSPEND;
END^

SET TERM ; ^
