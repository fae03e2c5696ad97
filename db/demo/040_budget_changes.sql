-- Budget changes of March 2016: a supplementary credit by annulment of
-- another allocation, authorised by the budget law, and a special credit
-- opened by a law of March for the agreement with the state (source 124).
-- Keys: decrees 1049-1099.

INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN, HISTORICO)
  VALUES (1049, '1845', '2015-12-15', '2016-02-15',
          'Abre crédito suplementar por superávit financeiro de 2015 no Fundo Municipal de Saúde, art. 7º da Lei Municipal 1.845/2015 (LOA 2016).');
INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN, HISTORICO)
  VALUES (1050, '1845', '2015-12-15', '2016-03-10',
          'Abre crédito suplementar por anulação parcial de dotação, art. 7º da Lei Municipal 1.845/2015 (LOA 2016).');
INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN, HISTORICO)
  VALUES (1051, '1862', '2016-03-24', '2016-03-28',
          'Abre crédito especial para a construção da Praça Cristo Rei, conforme convênio com a SETOP, autorizado pela Lei Municipal 1.862/2016.');

INSERT INTO DESALD (DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (1049, 11, '2016-02-15', 15000.00, 3);
INSERT INTO DESALD (DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (1050, 4, '2016-03-10', 20000.00, 1);
INSERT INTO DESALD (DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (1050, 2, '2016-03-10', -20000.00, 1);
INSERT INTO DESALD (DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (1051, 16, '2016-03-28', 250000.00, 2);
