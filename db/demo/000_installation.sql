-- Demonstration installation: Santa Rita do Demonstrativo, a small
-- municipality of the south of Minas Gerais (18 432 inhabitants), with its
-- prefecture (entity 1) and its chamber (entity 2), exercise 2016. The
-- files 010 to 290 hold one area of the suite each; db/demo/README.md lists
-- the data problems left in on purpose.

INSERT INTO CADCLI (MEXER, CLNT1, HABITANTES, CGC, BLOQBANCO, EST, EMPRESA, PCASP, ENDERECO, BAIRRO, CIDADE, CEP, FONE)
  VALUES ('2016', 'PREFEITURA MUNICIPAL DE SANTA RITA DO DEMONSTRATIVO', 18432, '18.338.178/0001-02', 'N', 'MG', 1, 'S',
          'PRAÇA DOUTOR JOAQUIM LEITE, 120', 'CENTRO', 'SANTA RITA DO DEMONSTRATIVO', '37590-000', '(35)3461-1200');

INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP, CODIGO_ORG, COD_UNID, ENDERECO, BAIRRO, CEP, FONE,
                        EMAIL_EMPRESA, CONTATO, CONTEMPLA_MG, PERC_MG, CONTA_MATRIZ)
  VALUES (1, 'PREFEITURA MUNICIPAL DE SANTA RITA DO DEMONSTRATIVO', '18.338.178/0001-02', '1', '02', '02', 1,
          'PRAÇA DOUTOR JOAQUIM LEITE, 120', 'CENTRO', '37590-000', '3534611200',
          'contabilidade@santaritadodemonstrativo.mg.gov.br', 'MARIA APARECIDA FERREIRA', '1-SIM', 25, '10131');
INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP, CODIGO_ORG, COD_UNID, ENDERECO, BAIRRO, CEP, FONE,
                        EMAIL_EMPRESA, CONTATO, CONTEMPLA_MG, PERC_MG, CONTA_MATRIZ)
  VALUES (2, 'CÂMARA MUNICIPAL DE SANTA RITA DO DEMONSTRATIVO', '01.612.092/0001-23', '2', '01', '01', 1,
          'RUA CORONEL FRANCISCO BRAGA, 45', 'CENTRO', '37590-000', '3534611350',
          'camara@santaritadodemonstrativo.mg.leg.br', 'CLÁUDIO ROBERTO LIMA', '2-NAO', 0, '10132');

INSERT INTO CONFIG_GIRN (MODULO, PARAMETRO, VALOR) VALUES ('CONTABIL', 'EXERCICIO', '2016');
-- 'N': the settler of the LQD file is the person in charge of settlements
-- during the period (ORDENPER).
INSERT INTO CONFIG_GIRN (MODULO, PARAMETRO, VALOR) VALUES ('CONTAS', 'RESP_LIQ', 'N');
