-- What the prefecture added to its multi-year plan 2014-2017 after approving
-- it: two programs included by a law of the plan's module (0100 and 0101,
-- with their actions 2100 and 2101), one program of the plan changed by the
-- same law (0102), and two budget units created after the 2016 budget
-- (organ 33). Read by the program-inclusion remittance (INCPRO, INCAMP,
-- IUOC); the planning files see the same programs, actions and units.

-- The including law belongs to the plan's module as an amending law, so the
-- plan's law list (new laws only) and the amending-law look-ups (module
-- 'ALT') do not take it.
INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, DTPUBL, ANOINI, ANOFIM, MODULO, TIPO_LANC)
  VALUES (330, '1.987', '2015-11-20', '2015-11-23', 2014, 2017, 'PPA', 'AL');

INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO)
  VALUES ('0100', 'SAÚDE DA FAMÍLIA NO CAMPO', 'Levar as equipes de saúde da família às comunidades rurais do município.');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO)
  VALUES ('0101', 'ESPORTE NA ESCOLA', 'Oferecer atividades esportivas no contraturno escolar.');
INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO)
  VALUES ('0102', 'ILUMINAÇÃO PÚBLICA', 'Ampliar e modernizar a rede de iluminação pública.');

INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, TIPO_LANC) VALUES (100, '0100', 330, 'IN');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, TIPO_LANC) VALUES (101, '0101', 330, 'IN');
INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, TIPO_LANC) VALUES (102, '0102', 330, 'NV');
INSERT INTO PPA_PROGALT (CODPROG, CODLEI) VALUES (102, 330);

INSERT INTO PPA_METAS (CODPROG, CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (100, 330, 0, 0, 185000.00, 192400.50);
INSERT INTO PPA_METAS (CODPROG, CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (101, 330, 0, 0, 42000.00, 43680.00);
INSERT INTO PPA_METAS (CODPROG, CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (102, 330, 0, 0, 75000.00, 78000.00);

-- The actions of the included programs. The unit of measure of 2100 is
-- longer than the file takes: INCAMP keeps its first 15 characters.
INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR, UNIDADE)
  VALUES ('2100', 'MANUTENÇÃO DAS EQUIPES DE SAÚDE RURAL', 'FAMÍLIA ACOMPANHADA', 'FAMÍLIAS ATENDIDAS');
INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR, UNIDADE)
  VALUES ('2101', 'ESCOLINHAS DE ESPORTE', 'ALUNO ATENDIDO', 'ALUNO');

INSERT INTO PPA_ACOES (CODPROG, CODLEI, EMPRESA, PODER, UNIDADE, FUNCAO, SUBFUNCAO, PROJATIV,
                       META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
  VALUES (100, 330, 1, '02', '01', '10', '301', '2100', 0, 0, 320, 340, 0, 0, 185000.00, 192400.50);
INSERT INTO PPA_ACOES (CODPROG, CODLEI, EMPRESA, PODER, UNIDADE, FUNCAO, SUBFUNCAO, PROJATIV,
                       META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
  VALUES (101, 330, 1, '02', '01', '27', '812', '2101', 0, 0, 150, 150, 0, 0, 42000.00, 43680.00);

-- Organ 33 came after the budget: its units have budget lines but no line
-- in the initial budget. The second unit's name was never filled in, which
-- the unit files report.
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODAUDESP)
  VALUES ('02', '33', '01', 'SECRETARIA MUNICIPAL DE ESPORTES', '0233010000', 1);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODAUDESP)
  VALUES ('02', '33', '02', '', '0233020000', 1);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV)
  VALUES (3300, 1, 'N', '02', '33', '01', '0233010000', '27', '812', '0101', '2101');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV)
  VALUES (3301, 1, 'N', '02', '33', '02', '0233020000', '27', '812', '0101', '2101');
