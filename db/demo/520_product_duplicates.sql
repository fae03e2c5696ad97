-- Two gloves of the health centre registered twice in March under the same
-- description and unit: the run-start preparation tells them apart by
-- their codes, so the ITEM file names each once.
-- Keys: products 520.0001-539.9999.

INSERT INTO CADEST (CADPRO, DISC1, UNID1, DTAINSERE, DTAALT, TIPOPRO) VALUES ('520.0001', 'LUVA DE PROCEDIMENTO NÃO CIRÚRGICO, LÁTEX, TAMANHO M', 'CX', '2016-03-09 10:15:00', NULL, 'P');
INSERT INTO CADEST (CADPRO, DISC1, UNID1, DTAINSERE, DTAALT, TIPOPRO) VALUES ('520.0002', 'LUVA DE PROCEDIMENTO NÃO CIRÚRGICO, LÁTEX, TAMANHO M', 'CX', '2016-03-22 16:40:00', NULL, 'P');
