-- Views over the base tables, as the suite offers them to its reports.

-- VIEWLIQ: the settlements of the commitments and their annulments, one row
-- each (the DESSUB rows that pay no other settlement). Read by LQD, ALQ,
-- OPS, AOP and NTF.
CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, CODPER) AS
SELECT S.PKEMP, S.NUMSUB, S.NUMSUBA, S.DATAE, S.VADEM, S.CODPER
FROM DESSUB S
WHERE S.NUMLIQ IS NULL;
