// The product register and the opening of the procurements of the month:
// ITEM, REGLIC and ABERLIC, byte for byte, with their log entries.
#include "support/FilesRun.h"

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

namespace {

// Products created or changed around March 2016. 004 was created on the
// month's last day after midnight; 005 in the first minute of April.
const QString kProducts = QStringLiteral(R"(
  INSERT INTO CADEST (CADPRO, DISC1, UNID1, DTAINSERE, DTAALT) VALUES ('001.0001', 'GASOLINA', 'L', '2016-03-01 00:00:00', NULL);
  INSERT INTO CADEST (CADPRO, DISC1, UNID1, DTAINSERE, DTAALT) VALUES ('001.0002', 'DIESEL', 'L', '2016-03-02 10:00:00', '2016-03-20 11:00:00');
  INSERT INTO CADEST (CADPRO, DISC1, UNID1, DTAINSERE, DTAALT) VALUES ('A-003', 'PAPEL; A4', NULL, '2015-01-10 10:00:00', '2016-03-15 09:00:00');
  INSERT INTO CADEST (CADPRO, DISC1, UNID1, DTAINSERE, DTAALT) VALUES ('004', 'CANETA', 'CX', '2016-03-31 18:30:00', NULL);
  INSERT INTO CADEST (CADPRO, DISC1, UNID1, DTAINSERE, DTAALT) VALUES ('005', 'LAPIS', 'UN', '2016-04-01 00:00:00', NULL);
  INSERT INTO CADEST (CADPRO, DISC1, UNID1, DTAINSERE, DTAALT) VALUES ('006', 'BORRACHA', 'UN', '2016-02-29 23:59:00', '2016-04-02 08:00:00');
  INSERT INTO CADEST (CADPRO, DISC1, UNID1, DTAINSERE, DTAALT) VALUES ('007', NULL, 'UN', '2016-03-05 08:00:00', NULL);
  INSERT INTO CADEST (CADPRO, DISC1, UNID1, DTAINSERE, DTAALT) VALUES ('008', 'CLIPE', 'CX', NULL, '2016-03-10 08:00:00');
)");

// Decrees: two procurements cite decree 1047 of March, one of them again
// for price registration; decree 99 is of February; 98 of a procurement not
// ready for the court.
const QString kDecrees = QStringLiteral(R"(
  INSERT INTO CADLIC (NUMLIC, COMP, REGISTROPRECO, DECRETO, DTDECRETO, DTPUBDECRETO) VALUES (11, '3', 'N', '1047', '2016-03-01', '2016-03-02');
  INSERT INTO CADLIC (NUMLIC, COMP, REGISTROPRECO, DECRETO, DTDECRETO, DTPUBDECRETO) VALUES (12, '3', 'N', '1047', '2016-03-01', '2016-03-02');
  INSERT INTO CADLIC (NUMLIC, COMP, REGISTROPRECO, DECRETO, DTDECRETO, DTPUBDECRETO) VALUES (13, '3', 'S', '1050', '2016-03-10', NULL);
  INSERT INTO CADLIC (NUMLIC, COMP, REGISTROPRECO, DECRETO, DTDECRETO, DTPUBDECRETO) VALUES (14, '3', 'N', '99', '2016-02-10', '2016-02-11');
  INSERT INTO CADLIC (NUMLIC, COMP, REGISTROPRECO, DECRETO, DTDECRETO, DTPUBDECRETO) VALUES (15, '1', 'N', '98', '2016-03-10', '2016-03-11');
)");

// Procurements of entity 1:
// 1, an invitation (convite) homologated in March, two items without lot on
//   allocation 5, three firms invited, two quotations (one dated April),
//   without form of payment and judgement date;
// 2, a works tender by global price, one lot of two items on a cost
//   centre, published twice;
// 3, homologated in March without a final result of SUBEM '1';
// 4, homologated in February; 5, a dispensation; 6, of entity 2.
const QString kProcurements = QStringLiteral(R"(
  INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO)
    VALUES (5, 1, '02', '02', '03', '0203030', '04', '122', '0002', '2001', '3', '3', '90', '30', '16', '1', '00');
  INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC) VALUES ('3', '3', '90', '30', '16', '3.3.90.30.16');
  INSERT INTO CENTROCUSTO (CODCCUSTO, EMPRESA, PODER, UNIDADE) VALUES (7, 1, '02', '05');
  INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('002.0010', 'PAPEL', 'RESMA');
  INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('002.0011', 'CANETA', 'CX');
  INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('003.0100', 'BLOQUETE', 'M2');
  INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('003.0101', 'MEIO-FIO', 'M');

  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP, LICIT, NUMPRO, REGISTROPRECO, DATAE, DTREAL, DTHOM, DISCR, DISCR7, DISCR9, ESPECIETCE, PRAZOEX, PRAZOEXTP, MICROEMPRESA)
    VALUES (1, '000010/16', 1, '3', 'MAT / SERV - CONVITE', '002/2016', 'N', '2016-02-19', NULL, '2016-03-04', 'MATERIAL DE EXPEDIENTE', 'Menor Preco por ITEM', NULL, NULL, '15', 'D', '1');
  INSERT INTO CADLICITACAO (NUMLIC, PROCLIC) VALUES (1, '000010/16');
  INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, LOTELIC, QUAN1, VAMED1, FICHA) VALUES (1, 1, '002.0010', NULL, 150, 19.9, 5);
  INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, LOTELIC, QUAN1, VAMED1, FICHA) VALUES (1, 2, '002.0011', NULL, 20, 38.555, 5);
  INSERT INTO CADPRO_FICHA_PREVISTA (NUMLIC, FICHA, DESDOBRO, VALOR) VALUES (1, 5, '16', 3755.1);
  INSERT INTO CADORC (NUMORC, DTORC, NUMLIC) VALUES ('Q1', '2016-02-10', 1);
  INSERT INTO CADORC (NUMORC, DTORC, NUMLIC) VALUES ('Q2', '2016-04-02', 1);
  INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM) VALUES (1, 1, 11, 1, 1);
  INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM) VALUES (1, 1, 11, 2, 2);
  INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM) VALUES (1, 1, 12, 1, 1);
  INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM) VALUES (1, 1, 13, 2, 2);
  INSERT INTO CADPRO (NUMLIC, ITEM, CADPRO, CODIF, ITEMP, ULT_SESSAO, SUBEM) VALUES (1, 1, '002.0010', 11, 1, 1, '1');
  INSERT INTO CADPRO (NUMLIC, ITEM, CADPRO, CODIF, ITEMP, ULT_SESSAO, SUBEM) VALUES (1, 2, '002.0011', 11, 2, 1, '1');
  INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM) VALUES (1, 1, 11, 1, '1');
  INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM) VALUES (1, 1, 11, 2, '1');

  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP, LICIT, NUMPRO, REGISTROPRECO, DATAE, DTREAL, DTHOM, DISCR, DISCR7, DISCR9, ESPECIETCE, PRAZOEX, PRAZOEXTP, MICROEMPRESA)
    VALUES (2, '000005/16', 1, '3', 'OBRA TOMADA', '001/2016', 'S', '2016-02-05', '2016-03-09', '2016-03-18', 'PAVIMENTAÇÃO', 'Menor Preco GLOBAL', 'MEDIÇÕES', '1', '4', 'M', '0');
  INSERT INTO CADLICITACAO (NUMLIC, PROCLIC) VALUES (2, '000005/16');
  INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, LOTELIC, QUAN1, VAMED1, CODCCUSTO) VALUES (2, 1, '003.0100', 'LOTE0001', 4850, 36.4, 7);
  INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, LOTELIC, QUAN1, VAMED1, CODCCUSTO) VALUES (2, 2, '003.0101', 'LOTE0001', 1240, 22.8, 7);
  INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM, LOTELIC) VALUES (2, 1, 14, 1, 1, 'LOTE0001');
  INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM, LOTELIC) VALUES (2, 1, 14, 2, 2, 'LOTE0001');
  INSERT INTO CADPRO (NUMLIC, ITEM, CADPRO, CODIF, ITEMP, ULT_SESSAO, SUBEM) VALUES (2, 1, '003.0100', 14, 1, 1, '1');
  INSERT INTO CADPRO (NUMLIC, ITEM, CADPRO, CODIF, ITEMP, ULT_SESSAO, SUBEM) VALUES (2, 2, '003.0101', 14, 2, 1, '1');
  INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM) VALUES (2, 1, 14, 1, '1');
  INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM) VALUES (2, 1, 14, 2, '1');
  INSERT INTO PUBLICLIC (NUMLIC, DTPUB, TIPOPUBL) VALUES (2, '2016-02-08', 'JORNAL');
  INSERT INTO PUBLICLIC (NUMLIC, DTPUB, TIPOPUBL) VALUES (2, '2016-02-05', 'DIÁRIO OFICIAL');

  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP, LICIT, DTHOM, DISCR7) VALUES (3, '000011/16', 1, '3', 'PREGÃO PRESENCIAL', '2016-03-10', 'Menor Preco por ITEM');
  INSERT INTO CADLICITACAO (NUMLIC, PROCLIC) VALUES (3, '000011/16');
  INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM) VALUES (3, 1, 11, 1, 1);
  INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM) VALUES (3, 1, 11, 1, '2');

  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP, LICIT, DTHOM, DISCR7) VALUES (4, '000003/16', 1, '3', 'PREGÃO PRESENCIAL', '2016-02-10', 'Menor Preco por ITEM');
  INSERT INTO CADLICITACAO (NUMLIC, PROCLIC) VALUES (4, '000003/16');
  INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM) VALUES (4, 1, 11, 1, 1);
  INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM) VALUES (4, 1, 11, 1, '1');

  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP, LICIT, DTHOM, DISCR7) VALUES (5, '000012/16', 1, '3', 'DISPENSA', '2016-03-10', 'Menor Preco por ITEM');
  INSERT INTO CADLICITACAO (NUMLIC, PROCLIC) VALUES (5, '000012/16');
  INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM) VALUES (5, 1, 11, 1, 1);
  INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM) VALUES (5, 1, 11, 1, '1');

  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP, LICIT, DTHOM, DISCR7) VALUES (6, '000001/16', 2, '3', 'PREGÃO PRESENCIAL', '2016-03-10', 'Menor Preco por ITEM');
  INSERT INTO CADLICITACAO (NUMLIC, PROCLIC) VALUES (6, '000001/16');
  INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM) VALUES (6, 1, 11, 1, 1);
  INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM) VALUES (6, 1, 11, 1, '1');
)");

const QString kCadLic = QStringLiteral("Informar em: Compras > Cad.Licitação");

} // namespace

// Created and changed products of the month, the last day's evening
// included; a product created and changed in the month is written once as
// created; codes keep their digits only; a product without unit is logged.
TEST(ProcurementOpening, ItemListsTheProductsOfTheMonth) {
  RunFixture f(kProducts);
  ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("ITEM")}).invalid);
  EXPECT_EQ(MonthlyFile(f, QStringLiteral("ITEM.CSV")), QByteArray("10;0010001;GASOLINA;L;1; ;\r\n"
                                                                   "10;0010002;DIESEL;L;1; ;\r\n"
                                                                   "10;004;CANETA;CX;1; ;\r\n"
                                                                   "10;008;CLIPE;CX;2; ;\r\n"
                                                                   "10;003;PAPEL A4; ;2; ;\r\n"));
  EXPECT_EQ(LogLines(f),
            QStringList{QStringLiteral("ERRO|ITEM|5|Unidade de medida do item: A-003|NÃO INFORMADO.|"
                                       "Informar em: Compras > Cadastros > Produtos")});
}

// An empty month writes "99" in the three files; REGLIC is "99" for an
// entity that is not the prefecture even when decrees exist.
TEST(ProcurementOpening, EmptyMonthAndNonPrefectureWriteTheNoDataRecord) {
  RunFixture f(kDecrees);
  ASSERT_FALSE(RunMonthlyFiles(f,
                               {QStringLiteral("ITEM"), QStringLiteral("REGLIC"), QStringLiteral("ABERLIC")},
                               {.entity = QStringLiteral("2")})
                   .invalid);
  for (const char *name : {"ITEM.CSV", "REGLIC.CSV", "ABERLIC.CSV"})
    EXPECT_EQ(MonthlyFile(f, QString::fromLatin1(name)), QByteArray("99;\r\n")) << name;
  EXPECT_TRUE(LogLines(f).isEmpty());
}

// One record per decree of the month, whichever procurements cite it.
TEST(ProcurementOpening, ReglicWritesEachDecreeOnce) {
  RunFixture f(kDecrees);
  ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("REGLIC")}).invalid);
  EXPECT_EQ(MonthlyFile(f, QStringLiteral("REGLIC.CSV")), QByteArray("10;01;1;1047;01032016;02032016;\r\n"
                                                                     "10;01;2;1050;10032016; ;\r\n"));
}

// Only the procurements of the entity homologated in the month with a final
// result, of the four families: the invitation by item (no lots, its items
// repeated per quotation, the later quotation logged) and the works tender
// by lot, with its unit from the cost centre and its first publication.
TEST(ProcurementOpening, AberlicWritesEachProcurementWithItsDetails) {
  RunFixture f(kProcurements);
  ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("ABERLIC")}).invalid);
  EXPECT_EQ(MonthlyFile(f, QStringLiteral("ABERLIC.CSV")),
            W("10;01;02003;2016;000010;1;002/2016;1;19022016;19022016; ; ;") + B(50) +
                W("; ; ; ;1;2;MATERIAL DE EXPEDIENTE") + B(478) + W("; ;3;") + B(250) + W(";1;15;") + B(80) +
                W(";") + B(80) + W(";2;2;1;1;1;1;\r\n") + W("12;01;02003;2016;000010;0020010;1;\r\n") +
                W("12;01;02003;2016;000010;0020011;2;\r\n") +
                W("14;01;02003;2016;000010; ;0020010;10022016;19,9000;150,0000;0,00;\r\n") +
                W("14;01;02003;2016;000010; ;0020010;02042016;19,9000;150,0000;0,00;\r\n") +
                W("14;01;02003;2016;000010; ;0020011;10022016;38,5550;20,0000;0,00;\r\n") +
                W("14;01;02003;2016;000010; ;0020011;02042016;38,5550;20,0000;0,00;\r\n") +
                W("16;01;02003;2016;000010;01;02003;04;122;0002;2001; ;339030;100;3755,10;\r\n") +
                W("10;01;02005;2016;000005;2;001/2016;2;05022016;05022016;05022016; ;") + B(50) +
                W("; ; ;09032016;1;1;PAVIMENTAÇÃO") + B(488) + W("; ; ;") + B(250) + W(";2;4;MEDIÇÕES") +
                B(72) + W(";") + B(80) + W(";2;1;2;2;2;2;\r\n") +
                W("11;01;02005;2016;000005;0001;LOTE NRO: 0001") + B(236) + W(";\r\n") +
                W("12;01;02005;2016;000005;0030100;1;\r\n") + W("12;01;02005;2016;000005;0030101;2;\r\n") +
                W("13;01;02005;2016;000005;0001;0030100;\r\n") +
                W("13;01;02005;2016;000005;0001;0030101;\r\n") +
                W("14;01;02005;2016;000005;0001;0030100; ;36,4000;4850,0000;0,00;\r\n") +
                W("14;01;02005;2016;000005;0001;0030101; ;22,8000;1240,0000;0,00;\r\n"));
  const QString quotation =
      QStringLiteral("ERRO|ABERLIC|%1|Período de Cotação|O Exercício e Mês informados não "
                     "podem ser superiores ao Exercício e Mês de referência da Remessa Mensal. "
                     "Verifique a cotação: Q2|Informar em: Compras > Cota Preços");
  EXPECT_EQ(
      LogLines(f),
      (QStringList{
          QStringLiteral("ERRO|ABERLIC|1|A forma de pagamento da Licitação: 000010/2016|NÃO INFORMADO.|") +
              kCadLic,
          QStringLiteral("ERRO|ABERLIC|1|Data prevista para recebimento da documentação|Nao Informado "
                         "para a licitação: 000010/2016|") +
              kCadLic,
          quotation.arg(5), quotation.arg(7)}));
}
