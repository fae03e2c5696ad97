// Contracts and agreements: CONTRATOS and CONV, byte for byte, with their
// log entries and record counts.
#include "support/FilesRun.h"

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

namespace {

// The contract of 2015 and its addendum signed in March.
const QString kOldContract = QStringLiteral(R"(
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (13, 'TRANSPORTES', '01', '19.528.367/0001-00');
  INSERT INTO CONTRATOS (CODIGO, EMPRESA, ANO, DTASSI, CODIF, FLEGAL, MODALI, TIPOCO, OBJETO, VIGENI, VIGENF, VALCON, RESPON, RESPON_DOC, DTPUBL, VEICPUB)
    VALUES ('0003/2015', 1, '2015', '2015-02-09', 13, 'LICITAÇÃO', 'MAT / SERV - TOMADA', '02', 'TRANSPORTE ESCOLAR', '2015-02-09', '2016-12-20', 400000, 'OSVALDO', '097.418.530-25', '2015-02-11', 'DIÁRIO');
  INSERT INTO CONTRATOS_DOTACAO (CONTRATO, FICHA, CODLO, CFPRO, CATEC, VALOR) VALUES ('0003/2015', 10, '0203030', '12.361.0010.2011.0000', '3.3.90.39.99', 440000);
  INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DESCRICAO, DTLAN, DATAENCERRAMENTO, VALOR, DTPUBLICACAO, TIPOHIST)
    VALUES ('0003/2015', '02', 'NOVA ROTA', '2016-03-15', '2016-12-20', 44000, '2016-03-17', 'Acréscimo');
)");

// Contracts signed in March:
// 0012/2016 of a procurement, two won items (a third of another supplier),
//   two allocations, one signatory with signature type and one without,
//   two addenda of the month;
// 0013/2016 of kind 04 by dispensation, without allocation, publication
//   or signatory;
// 0014/2016 of a procurement of works by law, of kind '00';
// 0015/2016 of entity 2.
const QString kContracts = QStringLiteral(R"(
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (11, 'POSTO BOM', '01', '07.391.528/0001-88');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (12, 'JOAO', '02', '123.456.789-09');
  INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (4, 'FUNDO DE SAUDE', 7);
  INSERT INTO DESDIS (FICHA, EMPRESA, PODER, UNIDADE, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO) VALUES (4, 1, '02', '02', '3', '3', '90', '30', '01', '1', '00');
  INSERT INTO DESDIS (FICHA, EMPRESA, PODER, UNIDADE, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO) VALUES (11, 4, '02', '04', '3', '3', '90', '30', '01', '1', '02');
  INSERT INTO CADUNIMEDIDA (SIGLA, TCEMT_COD) VALUES ('L', 'LITRO');
  INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('001.0001', 'GASOLINA', 'L');
  INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('001.0002', 'DIESEL', 'L');
  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP, LICIT, EXECUCAO_OBRA) VALUES (1, '000008/16', 1, '3', 'PREGÃO PRESENCIAL', '2');
  INSERT INTO CADPROLIC (NUMLIC, ITEM, CADPRO, FICHA) VALUES (1, 1, '001.0001', 4);
  INSERT INTO CADPRO (NUMLIC, ITEM, CADPRO, CODIF, SUBEM, QUAN1, VAUN1) VALUES (1, 1, '001.0001', 11, '1', 30000, 3.79);
  INSERT INTO CADPRO (NUMLIC, ITEM, CADPRO, CODIF, SUBEM, QUAN1, VAUN1) VALUES (1, 2, '001.0002', 11, '1', 18000, 3.19456);
  INSERT INTO CADPRO (NUMLIC, ITEM, CADPRO, CODIF, SUBEM, QUAN1, VAUN1) VALUES (1, 3, '001.0002', 12, '1', 1, 1);
  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP, LICIT, EXECUCAO_OBRA) VALUES (2, '000005/16', 1, '3', 'OBRA TOMADA', '1');

  INSERT INTO CONTRATOS (CODIGO, EMPRESA, ANO, DTASSI, CODIF, PROCLIC, FLEGAL, MODALI, TIPOCO, OBJETO, VIGENI, VIGENF, VALCON, REGEXE, FORPAG,
                         MULTA_RESCISORIA, MULTA_INADIMPLENCIA, GARANT, RESPON, RESPON_DOC, DTPUBL, VEICPUB)
    VALUES ('0012/2016', 1, '2016', '2016-03-07', 11, '000008/16', 'LICITAÇÃO', 'PREGÃO PRESENCIAL', '02', 'COMBUSTÍVEIS', '2016-03-07', '2016-12-31', 194240.005,
            '2', 'EM 30 DIAS', '10%', '0,5% AO DIA', '05', 'WAGNER LUIZ PRADO', '742.963.085-56', '2016-03-09', 'DIÁRIO OFICIAL');
  INSERT INTO CONTRATOS (CODIGO, EMPRESA, ANO, DTASSI, CODIF, PROCLIC, FLEGAL, MODALI, TIPOCO, OBJETO, OBJETI, VIGENI, VIGENF, VALCON, REGEXE, FORPAG,
                         MULTA_RESCISORIA, GARANT, RESPON, RESPON_DOC)
    VALUES ('0013/2016', 1, '2016', '2016-03-10', 12, NULL, 'DISPENSA', 'DISPENSA', '04', NULL, 'ALUGUEL', '2016-03-10', '2017-03-09', 12000,
            '1', 'MENSAL', '10%', '01', 'JOAO', '123.456.789-09');
  INSERT INTO CONTRATOS (CODIGO, EMPRESA, ANO, DTASSI, CODIF, PROCLIC, FLEGAL, MODALI, TIPOCO, OBJETO, VIGENI, VIGENF, VALCON, REGEXE, FORPAG, GARANT,
                         RESPON, RESPON_DOC, DTPUBL, VEICPUB)
    VALUES ('0014/2016', 1, '2016', '2016-03-21', 11, '000005/16', 'LICITAÇÃO', 'OBRA TOMADA', '00', 'PAVIMENTAÇÃO', '2016-03-21', '2016-07-20', 198124,
            '9', 'MEDIÇÕES', 'X1', NULL, NULL, '2016-03-23', 'DIÁRIO');
  INSERT INTO CONTRATOS (CODIGO, EMPRESA, ANO, DTASSI, CODIF, TIPOCO, OBJETO) VALUES ('0015/2016', 2, '2016', '2016-03-10', 11, '02', 'OUTRA');

  INSERT INTO CONTRATOS_DOTACAO (CONTRATO, FICHA, CODLO, CFPRO, CATEC, VALOR) VALUES ('0012/2016', 4, '0202020', '04.122.0002.2003.0000', '3.3.90.30.01', 171120.005);
  INSERT INTO CONTRATOS_DOTACAO (CONTRATO, FICHA, CODLO, CFPRO, CATEC, VALOR) VALUES ('0012/2016', 11, '0204040', '10.301.0020.2020.0000', '3.3.90.30.01', 23120);
  INSERT INTO CONTRATOS_DOTACAO (CONTRATO, FICHA, CODLO, CFPRO, CATEC, VALOR) VALUES ('0014/2016', 4, '0205050', '15.451.0030.1030.0001', '4.4.90.51.99', 198124);
  INSERT INTO CPFCONTRATOS (CONTRATO, CPF, NOME, TIPOASSINATURA) VALUES ('0012/2016', '214.736.580-71', 'JOSE', 'F');
  INSERT INTO CPFCONTRATOS (CONTRATO, CPF, NOME, TIPOASSINATURA) VALUES ('0012/2016', '320.146.987-23', 'MARIA', NULL);
  INSERT INTO CPFCONTRATOS (CONTRATO, CPF, NOME, TIPOASSINATURA) VALUES ('0014/2016', '214.736.580-71', 'JOSE', 'F');
  INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DESCRICAO, DTLAN, DATAENCERRAMENTO, VALOR, DTPUBLICACAO, TIPOHIST)
    VALUES ('0012/2016', '02', 'REDUÇÃO', '2016-03-30', '2016-12-31', -1000, '2016-03-31', 'Diminuição');
  INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DESCRICAO, DTLAN, DATAENCERRAMENTO, VALOR, DTPUBLICACAO, TIPOHIST)
    VALUES ('0012/2016', '01', 'ACRÉSCIMO DE 10%', '2016-03-20', '2016-12-31', 19424, '2016-03-21', 'Acréscimo');
)");

// The remedy texts are compared character for character with the last column of the log, so the
// trailing blank of kDotacoes and the double blank inside kContrato must stay exactly as they are;
// changing either one breaks every expected entry that uses it.
const QString kDotacoes =
    QStringLiteral("INFORMAR EM: MÓDULO CONTAS - CADASTROS AUXILIARES - CONTRATOS - DOTAÇÕES. ");
const QString kContrato = QStringLiteral("INFORMAR EM: MÓDULO CONTAS - CADASTROS AUXILIARES  - CONTRATOS.");
// kAssinaturas also heads the signature-type remedy built in the contracts test below, which
// appends ", Tipo de assinatura 'F'." to it.
const QString kAssinaturas =
    QStringLiteral("Informar em: Módulo Contas - Cad. Auxiliares - Contratos - Assinaturas");

// Reads the record count that the run reported for a file through the fixture's observer, taking
// the first row whose name matches.
qsizetype recordsOf(const RunFixture &f, const QString &file) {
  for (const FileRow &row : f.observer.rows)
    if (row.name == file)
      return row.records;
  // -1 means the observer has no row for that file, which keeps a file that was never reported
  // apart from one reported with 0 records.
  return -1;
}

} // namespace

// CONV is "99" unless an entity 0 exists, and then it is empty.
TEST(Contracts, ConvWritesNoAgreements) {
  // Each pass builds a fresh fixture, so the only difference between the two passes is whether
  // entity 0 exists in TABEMPRESA.
  for (const bool entityZero : {false, true}) {
    // An empty QString adds no SQL, so the fixture keeps only its default data.
    RunFixture f(entityZero ? QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (0, 'ZERO');")
                            : QString());
    // ASSERT ends this pass if the run reports itself invalid, because the file comparison would
    // then mean nothing.
    ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("CONV")}).invalid);
    // With entity 0 the file is empty, without even the no-data record; otherwise it holds only
    // "99;" followed by CRLF.
    EXPECT_EQ(MonthlyFile(f, QStringLiteral("CONV.CSV")), entityZero ? QByteArray() : QByteArray("99;\r\n"));
  }
}

// No contract and no addendum: "99"; only an addendum of an older contract:
// no record at all, yet the addendum counts.
TEST(Contracts, OnlyAnOlderContractsAddendumLeavesTheFileEmpty) {
  {
    // The inner block gives this fixture its own scope, so it is destroyed before the second
    // fixture of the same name is built.
    RunFixture f;
    ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("CONTRATOS")}).invalid);
    EXPECT_EQ(MonthlyFile(f, QStringLiteral("CONTRATOS.CSV")), QByteArray("99;\r\n"));
    // The no-data line is not counted, so an empty month reports 0 records even though the file
    // holds one line.
    EXPECT_EQ(recordsOf(f, QStringLiteral("CONTRATOS.CSV")), 0);
  }
  // Only the 2015 contract and its addendum exist here; the addendum's DTLAN of 2016-03-15 falls
  // in the reported March.
  RunFixture f(kOldContract);
  ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("CONTRATOS")}).invalid);
  // The expected file is truly empty, with no "99" line, because the count below is not zero.
  EXPECT_EQ(MonthlyFile(f, QStringLiteral("CONTRATOS.CSV")), QByteArray());
  // The addendum is counted as 1 record although nothing is written for it, so the count and the
  // file contents are checked separately.
  EXPECT_EQ(recordsOf(f, QStringLiteral("CONTRATOS.CSV")), 1);
}

// Each contract of the entity signed in the month with its items, its
// allocations (organ of the allocation's entity), its signatories with a
// signature type and its addenda of the month numbered in their order; a
// contract of kind 04 has blank terms and no details; a contract of a
// procurement by law has no process; the older contract's addendum is not
// written.
TEST(Contracts, ContratosWritesEachContractWithItsDetails) {
  // Both data sets are loaded together, so the older contract's addendum is present beside the
  // March contracts and can be checked as counted but not written.
  RunFixture f(kOldContract + kContracts);
  ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("CONTRATOS")}).invalid);
  // Worked values: VALCON 194240.005 is written "194240,01" and VAUN1 3.19456 is written "3,1946".
  // Addendum 01 of 20/03 comes out as sequence 1 and addendum 02 of 30/03 as sequence 2. Source
  // "102" comes from FONGRUPO 1 and FONCODIGO 02. Contract 0015/2016 of entity 2 is absent because
  // the run is for entity 1. Item 3, won by supplier 12, is not listed under 0012/2016. MARIA has
  // no signature type and gets no 13 record.
  EXPECT_EQ(
      MonthlyFile(f, QStringLiteral("CONTRATOS.CSV")),
      W("10;20160012;01;02002;0012;2016;07032016;2; ;02002;000008;2016; "
        ";2;COMBUSTÍVEIS;1;07032016;31122016;194240,01;Empreitada por Preço Unitário;EM 30 DIAS; O prazo "
        "inicial é 7/3/2016 a 31/12/2016;10%;0,5% AO DIA;5;74296308556;09032016;DIÁRIO OFICIAL;\r\n") +
          W("11;20160012;0010001;30000,0000;3,7900;\r\n") + W("11;20160012;0010002;18000,0000;3,1946;\r\n") +
          W("12;20160012;01;02002;04;122;0002;2003; ;339030;100;171120,01;\r\n") +
          W("12;20160012;07;02004;10;301;0020;2020; ;339030;102;23120,00;\r\n") +
          W("13;20160012;2;07391528000188;21473658071;\r\n") +
          W("20;1;01;02002;20160012;07032016;01;20032016;1;02;ACRÉSCIMO DE "
            "10%;31122016;19424,00;21032016;DIÁRIO OFICIAL;\r\n") +
          W("20;2;01;02002;20160012;07032016;02;30032016;2;03;REDUÇÃO;31122016;-1000,00;31032016;DIÁRIO "
            "OFICIAL;\r\n") +
          W("10;20160013;01; ;0013;2016;10032016;3; ; ; ; ;1;4;ALUGUEL;1;10032016;09032017;12000,00; ; ; ; ; "
            ";0 ;12345678909; ; ;\r\n") +
          W("10;20160014;01;02005;0014;2016;21032016;1; ; ; ; ; "
            ";0;PAVIMENTAÇÃO;1;21032016;20072016;198124,00; ;MEDIÇÕES; O prazo inicial é 21/3/2016 a "
            "20/7/2016; ; ;0 ; ;23032016;DIÁRIO;\r\n") +
          W("12;20160014;01;02005;15;451;0030;1030; ;449051;100;198124,00;\r\n") +
          W("13;20160014;2;07391528000188;21473658071;\r\n"));
  // The templates are filled by chained QString::arg. arg(int) replaces %1 with the record line,
  // and the two-string arg then fills %2 and %3 in that order. For 0013/2016, which has no
  // signatory, %3 gets an empty CPF.
  const QString withoutType =
      QStringLiteral("ERRO|CONTRATOS|%1|Representante Legal do Contrato: %2|Sem Tipo de "
                     "Assinatura definida, para o CPF: %3|") +
      kAssinaturas + QStringLiteral(", Tipo de assinatura 'F'.");
  // In this template %1 is the record line, %2 is the field label ending with the contract code,
  // and %3 is the remedy.
  const QString missing = QStringLiteral("ERRO|CONTRATOS|%1|%2|NÃO INFORMADO.|%3");
  EXPECT_EQ(
      LogLines(f),
      (QStringList{
          withoutType.arg(7).arg(QStringLiteral("0012/2016"), QStringLiteral("320.146.987-23")),
          missing.arg(9).arg(QStringLiteral("CODIGO DA UNIDADE ORÇ. DO CONTRATO: 0013/2016"), kDotacoes),
          missing.arg(9).arg(QStringLiteral("DATA DE PUBLICAÇÃO DO CONTRATO: 0013/2016"), kContrato),
          missing.arg(9).arg(QStringLiteral("VEICULO DE PUBLICAÇÃO DO CONTRATO: 0013/2016"), kContrato),
          missing.arg(10).arg(QStringLiteral("Representante Legal do Contrato: 0013/2016"), kAssinaturas),
          withoutType.arg(10).arg(QStringLiteral("0013/2016"), QString()),
          missing.arg(10).arg(QStringLiteral("NOME DO RESPONSAVEL LEGAL DO CONTRATO: 0014/2016"), kContrato),
          missing.arg(10).arg(QStringLiteral("CPF DO RESPONSAVEL LEGAL DO CONTRATO: 0014/2016"), kContrato),
          missing.arg(10).arg(QStringLiteral("NATUREZA DO CONTRATO: 0014/2016"), kContrato),
          missing.arg(10).arg(QStringLiteral("RESPONSAVEL DO CONTRATO: 0014/2016"), kContrato),
          missing.arg(10).arg(QStringLiteral("CPF DO RESPONSAVEL DO CONTRATO: 0014/2016"), kContrato),
      }));
  // Three contracts and the three addenda of the month, the older
  // contract's included.
  EXPECT_EQ(recordsOf(f, QStringLiteral("CONTRATOS.CSV")), 6);
}
