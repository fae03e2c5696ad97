// Adhesions to price registrations and direct contracting: REGADESAO and
// DISPENSA, byte for byte, with their log entries.
#include "support/FilesRun.h"

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

namespace {

// Suppliers 11 (a company with two INSS certificates and an FGTS one) and
// 12 (a person without certificates); the persons of phases 0, 1, 7 and 8;
// products, units and one allocation line; items numbered by their grouped
// number.
const QString kCommon = QStringLiteral(R"(
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, INEST, UF) VALUES (11, 'POSTO BOM', '01', '07.391.528/0001-88', '001.234', 'MG');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, INEST, UF) VALUES (12, 'JOAO', '02', '123.456.789-09', NULL, 'MG');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (31, 'RESP A', '02', '222.333.444-05');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (32, 'RESP B', '02', '333.444.555-06');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (33, 'RESP C', '02', '444.555.666-07');
  INSERT INTO DESFORCRC (CODIF, DESCCERTIDAO, DOCNUMCRC, DATAEMICRC, DATAFIM) VALUES (11, 'CND (INSS) FEDERAL', 'B-2', '2016-02-01', '2016-07-30');
  INSERT INTO DESFORCRC (CODIF, DESCCERTIDAO, DOCNUMCRC, DATAEMICRC, DATAFIM) VALUES (11, 'CND (INSS) FEDERAL', 'A-1', '2016-01-01', '2016-06-30');
  INSERT INTO DESFORCRC (CODIF, DESCCERTIDAO, DOCNUMCRC, DATAEMICRC, DATAFIM) VALUES (11, '(FGTS)', 'F1', '2016-02-01', '2016-03-31');
  INSERT INTO TCEMG_RESPFASELIC (EMPRESA, DTINI, DTFIM, FASE, CODIF) VALUES (1, '2016-01-01', '2016-12-31', 0, 31);
  INSERT INTO TCEMG_RESPFASELIC (EMPRESA, DTINI, DTFIM, FASE, CODIF) VALUES (1, '2016-01-01', '2016-12-31', 1, 31);
  INSERT INTO TCEMG_RESPFASELIC (EMPRESA, DTINI, DTFIM, FASE, CODIF) VALUES (1, '2016-01-01', '2016-12-31', 7, 32);
  INSERT INTO TCEMG_RESPFASELIC (EMPRESA, DTINI, DTFIM, FASE, CODIF) VALUES (1, '2016-01-01', '2016-12-31', 8, 33);
  INSERT INTO PARAMCOPRAS (ID, AGRUPACAO) VALUES (1, '1');
  INSERT INTO CADUNIMEDIDA (SIGLA, TCEMT_COD) VALUES ('UN', 'UNIDADE');
  INSERT INTO CADUNIMEDIDA (SIGLA, TCEMT_COD) VALUES ('SERV', 'SERVICO');
  INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('006.0400', 'AMBULÂNCIA', 'UN');
  INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('004.0200', 'MANUTENÇÃO ELÉTRICA', 'SERV');
  INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('004.0201', 'PINTURA', 'SERV');
  INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO)
    VALUES (5, 1, '02', '02', '03', '0203030', '12', '361', '0010', '2011', '3', '3', '90', '39', '16', '1', '01');
  INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC) VALUES ('3', '3', '90', '39', '16', '3.3.90.39.16');
)");

// Adhesion 1 to the price registration of another body, homologated in
// March, with two quotations.
const QString kAdhesion = QStringLiteral(R"(
  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP, LICIT, NUMPRO, REGISTROPRECO, CARONA, DTORD, DTHOM, DISCR, DISCR7)
    VALUES (1, '000015/16', 1, '3', 'PREGÃO PRESENCIAL', '012/2015', 'S', 'S', '2016-03-16', '2016-03-21', 'ADESÃO À ATA 012/2015', 'Menor Preco por ITEM');
  INSERT INTO CADLICITACAO (NUMLIC, PROCLIC) VALUES (1, '000015/16');
  INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (1, 1);
  INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, ITEMORC, CADPRO, QUAN1, VAMED1, FICHA) VALUES (1, 1, 4, 1, '006.0400', 1, 171500, 5);
  INSERT INTO CADORC (NUMORC, DTORC, NUMLIC) VALUES ('A0015', '2016-03-15', 1);
  INSERT INTO CADORC (NUMORC, DTORC, NUMLIC) VALUES ('A0016', '2016-03-16', 1);
  INSERT INTO ICADORC (NUMORC, ITEM, QTD) VALUES ('A0015', 1, 1);
  INSERT INTO ICADORC (NUMORC, ITEM, QTD) VALUES ('A0016', 1, 2);
  INSERT INTO VCADORC (NUMORC, ITEM, CODIF, VLRGANHOU, GANHOU) VALUES ('A0015', 1, 11, 168900, 11);
  INSERT INTO VCADORC (NUMORC, ITEM, CODIF, VLRGANHOU, GANHOU) VALUES ('A0016', 1, 11, 167000, 11);
  INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM) VALUES (1, 1, 11, 1, 1);
  INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM, VAUNF) VALUES (1, 1, 11, 1, '1', 168900);
  INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (1, 1, 11);
  INSERT INTO REGPRECODOC (NUMLIC, DTPRAZO, ULTIMA) VALUES (1, '2016-11-30', 'S');
  INSERT INTO PUBLICLIC (NUMLIC, DTPUB, TIPOPUBL) VALUES (1, '2016-03-17', 'DIÁRIO OFICIAL');
)");

// Dispensation 2, by item, won by 11 and 12 with different reasons;
// inexigibility 3, by lot, without detail, reason or publication;
// 4 a 'DISPENSA - ART 24' and 5 a dispensation of works, both left out.
const QString kDirect = QStringLiteral(R"(
  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP, LICIT, DATAE, DTHOM, DISCR, DETALHE, DISCR7, ESPECIETCE, EXECUCAO_OBRA)
    VALUES (2, '000012/16', 1, '3', 'DISPENSA', '2016-03-03', '2016-03-08', 'MANUTENÇÃO DA REDE', 'Art. 24, II', 'Menor Preco por ITEM', '2', '2');
  INSERT INTO CADLICITACAO (NUMLIC, PROCLIC) VALUES (2, '000012/16');
  INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, ITEMORC, CADPRO, QUAN1, VAMED1, FICHA) VALUES (2, 1, 1, 1, '004.0200', 1, 2950, 5);
  INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, ITEMORC, CADPRO, QUAN1, VAMED1, FICHA) VALUES (2, 2, 2, 2, '004.0201', 3, 100.12345, 5);
  INSERT INTO CADPRO_FICHA_PREVISTA (NUMLIC, FICHA, DESDOBRO, VALOR) VALUES (2, 5, '16', 3250.37);
  INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM) VALUES (2, 1, 11, 1, 1);
  INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM) VALUES (2, 1, 12, 2, 2);
  INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM, VAUNF) VALUES (2, 1, 11, 1, '1', 2800);
  INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM, VAUNF) VALUES (2, 1, 12, 2, '1', 95.5);
  INSERT INTO PROLIC (NUMLIC, CODIF, OBS) VALUES (2, 12, 'MOTIVO B');
  INSERT INTO PROLIC (NUMLIC, CODIF, OBS) VALUES (2, 11, 'MOTIVO A');
  INSERT INTO PUBLICLIC (NUMLIC, DTPUB, TIPOPUBL) VALUES (2, '2016-03-09', 'JORNAL');
  INSERT INTO PUBLICLIC (NUMLIC, DTPUB, TIPOPUBL) VALUES (2, '2016-03-08', 'QUADRO DE AVISOS');

  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP, LICIT, DATAE, DTHOM, DISCR, DETALHE, DISCR7, ESPECIETCE)
    VALUES (3, '000014/16', 1, '3', 'INEXIGIBILIDADE', '2016-03-14', '2016-03-21', 'LICENÇA DO SISTEMA', NULL, 'Menor Preco GLOBAL', NULL);
  INSERT INTO CADLICITACAO (NUMLIC, PROCLIC) VALUES (3, '000014/16');
  INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, ITEMORC, CADPRO, LOTELIC, QUAN1, VAMED1, FICHA) VALUES (3, 1, 1, 1, '004.0200', 'LOTE0001', 9, 1950, 5);
  INSERT INTO CADORC (NUMORC, DTORC, NUMLIC) VALUES ('I0014', '2016-03-14', 3);
  INSERT INTO ICADORC (NUMORC, ITEM, QTD) VALUES ('I0014', 1, 9);
  INSERT INTO ICADORC_FIC (NUMORC, ITEM, FICHA, QTD, VALOR) VALUES ('I0014', 1, 5, 9, 17550);
  INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM, LOTELIC) VALUES (3, 1, 11, 1, 1, 'LOTE0001');
  INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM, VAUNF) VALUES (3, 1, 11, 1, '1', 1950);
  INSERT INTO PROLIC (NUMLIC, CODIF, OBS) VALUES (3, 11, NULL);

  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP, LICIT, DTHOM, DISCR) VALUES (4, '000016/16', 1, '3', 'DISPENSA - ART 24', '2016-03-08', 'X');
  INSERT INTO CADLICITACAO (NUMLIC, PROCLIC) VALUES (4, '000016/16');
  INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM) VALUES (4, 1, 11, 1, 1);
  INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM) VALUES (4, 1, 11, 1, '1');
  INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (4, 11);
  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP, LICIT, DTHOM, DISCR, EXECUCAO_OBRA) VALUES (5, '000017/16', 1, '3', 'DISPENSA', '2016-03-08', 'X', '1');
  INSERT INTO CADLICITACAO (NUMLIC, PROCLIC) VALUES (5, '000017/16');
  INSERT INTO CADPRO_PROPOSTA (NUMLIC, SESSAO, CODIF, ITEMP, ITEM) VALUES (5, 1, 11, 1, 1);
  INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, SUBEM) VALUES (5, 1, 11, 1, '1');
  INSERT INTO PROLIC (NUMLIC, CODIF) VALUES (5, 11);
)");

} // namespace

// Only the shared suppliers, persons, products and allocation line are loaded, with no procedure,
// so both files should hold just the no-data record "99;" with CRLF.
TEST(DirectContracting, EmptyMonthWritesTheNoDataRecord) {
  RunFixture f(kCommon);
  ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("REGADESAO"), QStringLiteral("DISPENSA")}).invalid);
  EXPECT_EQ(MonthlyFile(f, QStringLiteral("REGADESAO.CSV")), QByteArray("99;\r\n"));
  EXPECT_EQ(MonthlyFile(f, QStringLiteral("DISPENSA.CSV")), QByteArray("99;\r\n"));
}

// In this template %1 is the record line of the adhesion's 10 record, and %2 is the four-digit
// number that record carries after the unit. Each quotation record logs its own entry.
const QString kNoPhaseZero =
    QStringLiteral("ERRO|REGADESAO|%1|CPF do Responsável pela Adesão a Registro de Preço|Não informado para "
                   "processo: %2/2016|Informar em: Configurações > Resp.Licitação > fase 0.");

// One record per quotation of the adhesion, each followed by the items of
// the procurement's quotations; the phase-0 person's CPF is written.
TEST(DirectContracting, RegadesaoWritesEachQuotationOfAnAdhesion) {
  // There is one 10 record for each quotation, A0015 and A0016. Each one is followed by the items
  // of both quotations, so the four 11 lines repeat in pairs. CPF 22233344405 is person 31, the
  // phase-0 person, with the punctuation removed. The date 30112016 comes from REGPRECODOC's
  // DTPRAZO and 17032016 from PUBLICLIC.
  RunFixture f(kCommon + kAdhesion);
  ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("REGADESAO")}).invalid);
  EXPECT_EQ(MonthlyFile(f, QStringLiteral("REGADESAO.CSV")),
            W("10;01;02003;0015;2016;16032016;PREFEITURA "
              "MUNICIPAL;2016;000015;2;0122015;16032016;30112016;1;17032016;ADESÃO À ATA "
              "012/2015;22233344405;1;2;\r\n") +
                W("11;01;02003;0015;2016; ;AMBULÂNCIA;\r\n") + W("11;01;02003;0016;2016; ;AMBULÂNCIA;\r\n") +
                W("10;01;02003;0016;2016;16032016;PREFEITURA "
                  "MUNICIPAL;2016;000015;2;0122015;16032016;30112016;1;17032016;ADESÃO À ATA "
                  "012/2015;22233344405;1;2;\r\n") +
                W("11;01;02003;0015;2016; ;AMBULÂNCIA;\r\n") + W("11;01;02003;0016;2016; ;AMBULÂNCIA;\r\n"));
  // An empty expected list means the run logs nothing for a complete adhesion.
  EXPECT_EQ(LogLines(f), QStringList());
}

// Without a person for phase 0 every adhesion is logged and written with
// an empty CPF.
TEST(DirectContracting, RegadesaoWithoutPhaseZeroPersonIsLogged) {
  // The DELETE runs after the inserts and removes only the phase-0 row. Person 31 still holds
  // phase 1 but is not used in place of phase 0, so the CPF field is written as a blank.
  RunFixture f(kCommon + kAdhesion + QStringLiteral("DELETE FROM TCEMG_RESPFASELIC WHERE FASE = 0;"));
  ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("REGADESAO")}).invalid);
  EXPECT_EQ(
      MonthlyFile(f, QStringLiteral("REGADESAO.CSV")),
      W("10;01;02003;0015;2016;16032016;PREFEITURA "
        "MUNICIPAL;2016;000015;2;0122015;16032016;30112016;1;17032016;ADESÃO À ATA 012/2015; ;1;2;\r\n") +
          W("11;01;02003;0015;2016; ;AMBULÂNCIA;\r\n") + W("11;01;02003;0016;2016; ;AMBULÂNCIA;\r\n") +
          W("10;01;02003;0016;2016;16032016;PREFEITURA "
            "MUNICIPAL;2016;000015;2;0122015;16032016;30112016;1;17032016;ADESÃO À ATA 012/2015; ;1;2;\r\n") +
          W("11;01;02003;0015;2016; ;AMBULÂNCIA;\r\n") + W("11;01;02003;0016;2016; ;AMBULÂNCIA;\r\n"));
  // The lines are 1 and 4 because each 10 record is followed by two 11 lines: header 1, items 2
  // and 3, then header 4.
  EXPECT_EQ(LogLines(f), (QStringList{kNoPhaseZero.arg(1).arg(QStringLiteral("0015")),
                                      kNoPhaseZero.arg(4).arg(QStringLiteral("0016"))}));
}

// The dispensation by item once, with its first supplier's reason and its
// first publication, persons of phases 1 to 7 only, certificates found by
// their marker anywhere in the description (the first by number); the
// inexigibility by lot with its lots and lot items, logged for its missing
// reason and publication; a 'DISPENSA - ART 24' and a dispensation of works
// are left out.
TEST(DirectContracting, DispensaWritesEachProcedureWithItsDetails) {
  // kDirect defines five procedures, numbered 1 to 5, and only procedures 2 and 3 are expected in
  // the file.
  RunFixture f(kCommon + kDirect);
  ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("DISPENSA")}).invalid);
  // For 000012 the reason is MOTIVO A, from supplier 11, although supplier 12's PROLIC row was
  // inserted first. The publication used is QUADRO DE AVISOS of 08/03, although it was inserted
  // after JORNAL of 09/03. Only phases 1 and 7 give 14 records, so persons 31 and 32 appear and 33
  // does not. The INSS certificate written is A-1, not B-2. VAMED1 100.12345 is written
  // "100,1235". The allocation value 3250,37 comes from CADPRO_FICHA_PREVISTA. The lot text "LOTE
  // NRO: 0001" has 14 characters and is padded with 236 blanks, giving 250.
  EXPECT_EQ(
      MonthlyFile(f, QStringLiteral("DISPENSA.CSV")),
      W("10;01;02003;2016;000012;1;03032016;2;MANUTENÇÃO DA REDE;Art. 24, II;MOTIVO A;08032016;QUADRO DE "
        "AVISOS;2;\r\n") +
          W("12;01;02003;2016;000012;1;0040200;1;\r\n") + W("12;01;02003;2016;000012;1;0040201;2;\r\n") +
          W("14;01;02003;2016;000012;1;1;22233344405;\r\n") +
          W("14;01;02003;2016;000012;1;7;33344455506;\r\n") +
          W("15;01;02003;2016;000012;1; ;0040200;2950,0000;1,0000;\r\n") +
          W("15;01;02003;2016;000012;1; ;0040201;100,1235;3,0000;\r\n") +
          W("16;01;02003;2016;000012;1;01;02003;12;361;0010;2011; ;339039;101;3250,37;\r\n") +
          W("17;01;02003;2016;000012;1;2;07391528000188;001.234;MG;A-1;01012016;30062016;F1;01022016;"
            "31032016; ; ; ; ;0040200;1,0000;2800,0000;\r\n") +
          W("17;01;02003;2016;000012;1;1;12345678909; ;MG; ; ; ; ; ; ; ; ; ; ;0040201;3,0000;95,5000;\r\n") +
          W("10;01;02003;2016;000014;2;14032016;2;LICENÇA DO SISTEMA;LICENÇA DO SISTEMA; ; ; ;1;\r\n") +
          W("11;01;02003;2016;000014;2;0001;LOTE NRO: 0001") + B(236) + W(";\r\n") +
          W("12;01;02003;2016;000014;2;0040200;1;\r\n") + W("13;01;02003;2016;000014;2;0001;1;\r\n") +
          W("14;01;02003;2016;000014;2;1;22233344405;\r\n") +
          W("14;01;02003;2016;000014;2;7;33344455506;\r\n") +
          W("15;01;02003;2016;000014;2; ;0040200;1950,0000;9,0000;\r\n") +
          W("17;01;02003;2016;000014;2;2;07391528000188;001.234;MG;A-1;01012016;30062016;F1;01022016;"
            "31032016; ; ; ;0001;0040200;9,0000;1950,0000;\r\n"));
  EXPECT_EQ(LogLines(f),
            (QStringList{
                QStringLiteral("ERRO|DISPENSA|11|Razão da escolha do Fornecedor da Dispensa|Razão da escolha "
                               "do Fornecedor da Dispensa deve ser informado: 000014/2016|Informar em: "
                               "COMPRAS > Cad.Licitação > Fase Proponentes/Credenciamento > Campo Motivo "),
                QStringLiteral("ERRO|DISPENSA|11|Data de Publicação|Data de Publicação do Termo de "
                               "Ratificação da Dispensa/Inexigibilidade deve ser informado: "
                               "000014/2016|Informar em: COMPRAS > Cad.Licitação > Publicações "),
                QStringLiteral(
                    "ERRO|DISPENSA|11|Veículo de divulgação|Nome do veículo de divulgação da Dispensa deve "
                    "ser informado: 000014/2016|Informar em: COMPRAS > Cad.Licitação > Publicações  ")}));
}
