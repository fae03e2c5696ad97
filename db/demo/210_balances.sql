-- Monthly balances per account and entity, worked out from the entries of
-- 200_accounts.sql: month '00' holds the opening balances (the entries of
-- kind '0'), months '01' to '03' the opening balance, the debits and credits
-- of the month (opening entries excluded) and the closing balance.

INSERT INTO CONPLA_TCE_MES (BALCO, UG, MES, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)
  SELECT A.BALCO, A.UG, '00',
         SUM(CASE WHEN A.IE IN ('0', '1') THEN A.DEBIT - A.CREDI ELSE 0 END), 0, 0,
         SUM(CASE WHEN A.IE IN ('0', '1') THEN A.DEBIT - A.CREDI ELSE 0 END)
  FROM CONDIA_TCE A
  GROUP BY A.BALCO, A.UG;

INSERT INTO CONPLA_TCE_MES (BALCO, UG, MES, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL)
  SELECT A.BALCO, A.UG, M.MES,
         SUM(CASE WHEN A.IE IN ('0', '1') OR EXTRACT(MONTH FROM A.DATAE) < M.NUM THEN A.DEBIT - A.CREDI ELSE 0 END),
         SUM(CASE WHEN A.IE NOT IN ('0', '1') AND EXTRACT(MONTH FROM A.DATAE) = M.NUM THEN A.DEBIT ELSE 0 END),
         SUM(CASE WHEN A.IE NOT IN ('0', '1') AND EXTRACT(MONTH FROM A.DATAE) = M.NUM THEN A.CREDI ELSE 0 END),
         SUM(CASE WHEN A.IE IN ('0', '1') OR EXTRACT(MONTH FROM A.DATAE) <= M.NUM THEN A.DEBIT - A.CREDI ELSE 0 END)
  FROM CONDIA_TCE A
  CROSS JOIN (SELECT '01' AS MES, 1 AS NUM FROM RDB$DATABASE
              UNION ALL SELECT '02', 2 FROM RDB$DATABASE
              UNION ALL SELECT '03', 3 FROM RDB$DATABASE) M
  GROUP BY A.BALCO, A.UG, M.MES;
