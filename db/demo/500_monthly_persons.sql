-- The prefecture's manager and accountant are also registered as creditors
-- (natural persons), as the ORGAO file of the monthly follow-up expects of
-- every responsible person; registered long before the reference month, so
-- PESSOA does not report them.
-- Keys: DESFOR.CODIF 2500-2519.

INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, ENDER, CEP, CEPCI, UF, DTCAD, DT_INSERIR)
  VALUES (2500, 'JOSÉ CARLOS DE ALMEIDA', '02', '214.736.580-71', 'RUA DOS IPÊS, 88', '37590-000', 'SANTA RITA DO DEMONSTRATIVO', 'MG', '2013-01-02', '2013-01-02');
INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, ENDER, CEP, CEPCI, UF, DTCAD, DT_INSERIR)
  VALUES (2501, 'MARIA APARECIDA FERREIRA', '02', '305.918.274-41', 'RUA SÃO SEBASTIÃO, 312', '37590-000', 'SANTA RITA DO DEMONSTRATIVO', 'MG', '2009-02-02', '2009-02-02');
