// Invoices and the fleet: NTF and CVC, byte for byte, with their log
// entries.
#include "support/FilesRun.h"

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

namespace {

// Creditor 11 (a company with its address) and 12 (a person without);
// commitments of the budget line 1 and of the extra-budget line 81 of
// entity 1, settled in March (and one in February).
const QString kSettlements = QStringLiteral(R"(
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, INEST, INSCIM, CEPCI, CEP, UF) VALUES (11, 'POSTO BOM', '01', '07.391.528/0001-88', '001.234', '55-1', 'POUSO ALEGRE', '37550-000', 'MG');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (12, 'JOAO', '02', '123.456.789-09');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, UNIDADE) VALUES (1, 1, 'N', '02', '03');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, UNIDADE) VALUES (81, 1, 'S', NULL, NULL);
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, UNIDADE) VALUES (51, 2, 'N', '01', '01');
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, FICHA, CODIF) VALUES (1001, '212', '2016-03-02', 1, 11);
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, FICHA, CODIF) VALUES (1002, '213', '2016-03-03', 1, 12);
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, FICHA, CODIF, CODLO_ANT) VALUES (1003, '301', '2016-03-04', 81, 11, '0204040');
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, FICHA, CODIF) VALUES (1004, '214', '2016-03-05', 1, 11);
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, FICHA, CODIF) VALUES (1005, '9', '2016-03-05', 51, 11);
  INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1001, 1, '2016-03-10', 1000);
  INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1001, 2, '2016-02-10', 10);
  INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1002, 1, '2016-03-11', 200);
  INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1003, 1, '2016-03-12', 500);
  INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1004, 1, '2016-03-13', 300);
  INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1005, 1, '2016-03-13', 300);
)");

// Invoice 100 of creditor 11 split over a budget and an extra-budget
// commitment; invoice 100 of creditor 12 without series; electronic invoice
// 200; invoice 300 with an empty access key; invoice 400 of February and
// 500 of entity 2.
const QString kInvoices = QStringLiteral(R"(
  INSERT INTO NOTA (NOTA, SERIE, PKEMP, NUMSUB, DTLAN, DTVENC, VALOR) VALUES ('100', '1', 1001, 1, '2016-03-09', '2016-04-09', 1000.005);
  INSERT INTO NOTA (NOTA, SERIE, PKEMP, NUMSUB, DTLAN, DTVENC, VALOR) VALUES ('100', '1', 1003, 1, '2016-03-09', '2016-04-09', 500);
  INSERT INTO NOTA (NOTA, SERIE, PKEMP, NUMSUB, DTLAN, DTVENC, VALOR) VALUES ('100', NULL, 1002, 1, '2016-03-10', NULL, 200);
  INSERT INTO NOTA (NOTA, SERIE, PKEMP, NUMSUB, DTLAN, DTVENC, VALOR, NFE_CHAVE_ACESSO, NFE_AUTORIZACAO) VALUES ('200', '1', 1004, 1, '2016-03-12', '2016-03-30', 300, '31160307391528000188550010000088411000088416', '131160001234567');
  INSERT INTO NOTA (NOTA, SERIE, PKEMP, NUMSUB, DTLAN, DTVENC, VALOR, NFE_CHAVE_ACESSO, NFE_AUTORIZACAO) VALUES ('300', 'A', 1001, 1, '2016-03-09', '2016-03-30', 50, '', NULL);
  INSERT INTO NOTA (NOTA, SERIE, PKEMP, NUMSUB, DTLAN, DTVENC, VALOR) VALUES ('400', '1', 1001, 2, '2016-02-09', '2016-03-09', 10);
  INSERT INTO NOTA (NOTA, SERIE, PKEMP, NUMSUB, DTLAN, DTVENC, VALOR) VALUES ('500', '1', 1005, 1, '2016-03-09', '2016-03-09', 300);
)");

// The fleet: an ambulance acquired in March with its cost centre, a machine
// acquired in March without make or cost centre, a car with two fuel
// requisitions in March and written off; two trips, one by a driver
// without licence.
const QString kFleet = QStringLiteral(R"(
  INSERT INTO VEICULO_MARCA (CODIGO_MAR, DESCRICAO_MAR) VALUES (1, 'FIAT');
  INSERT INTO CENTROCUSTO (CODCCUSTO, EMPRESA, PODER, UNIDADE, PLACA) VALUES (101, 1, '02', '02', 'HMG4512');
  INSERT INTO CENTROCUSTO (CODCCUSTO, EMPRESA, PODER, UNIDADE, PLACA) VALUES (103, 1, '02', '04', 'PVB7G14');
  INSERT INTO VEICULO (PLACA, CODIGO_TIPO_VEI, CODIGO_MARCA_VEI, MODELO, ANO, CHASSI, RENAVAM, AQUISICAO, KMINICIAL, HORIMETRO, BAIXADO)
    VALUES ('PVB7G14', 5, 1, 'DUCATO; AMBULÂNCIA', '2016', '93W245H34G1234567', '01087654321', '2016-03-28', 0, 'N', 'N');
  INSERT INTO VEICULO (PLACA, CODIGO_TIPO_VEI, CODIGO_MARCA_VEI, MODELO, ANO, CHASSI, RENAVAM, AQUISICAO, KMINICIAL, HORIMETRO, BAIXADO)
    VALUES ('RETRO01', 7, NULL, 'RETROESCAVADEIRA', '2016', 'HBZN0B95TDAF12345', '123', '2016-03-02', 0, 'S', 'N');
  INSERT INTO VEICULO (PLACA, CODIGO_TIPO_VEI, CODIGO_MARCA_VEI, MODELO, ANO, CHASSI, RENAVAM, AQUISICAO, KMINICIAL, HORIMETRO, BAIXADO, DTBAIXA, TPBAIXA, NOTAEXPBAIXA)
    VALUES ('HMG4512', 1, 1, 'UNO', '2006', '9BD15802764512345', '00891234567', '2006-08-10', 118420, 'N', 'S', '2016-03-29', 5, 'LEILÃO; 001/2016');
  INSERT INTO CADEST (CADPRO, DISC1, UNID1, TIPOPRO, TIPOCOMB) VALUES ('001', 'GASOLINA', 'L', 'C', 'G');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, UNIDADE) VALUES (4, 1, 'N', '02', '02');
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, FICHA) VALUES (1101, '212', '2016-01-05', 4);
  INSERT INTO REQUI (REQUI, DTPAG, PKEMP_REQUI, NEMPG_REQUI) VALUES (3001, '2016-03-10', 1101, '212');
  INSERT INTO REQUI (REQUI, DTPAG, PKEMP_REQUI, NEMPG_REQUI) VALUES (3002, '2016-03-17', 1101, '212');
  INSERT INTO REQUI (REQUI, DTPAG, PKEMP_REQUI, NEMPG_REQUI) VALUES (3003, '2016-01-17', 1101, '212');
  INSERT INTO ICADREQ (REQUI, CADPRO, PLACA, CODCCUSTO, QUAN2, VATO2, KM) VALUES (3001, '001', 'HMG4512', 101, 42, 159.18, 119012);
  INSERT INTO ICADREQ (REQUI, CADPRO, PLACA, CODCCUSTO, QUAN2, VATO2, KM) VALUES (3002, '001', 'HMG4512', 101, 38.5, 145.925, 119488);
  INSERT INTO ICADREQ (REQUI, CADPRO, PLACA, CODCCUSTO, QUAN2, VATO2, KM) VALUES (3003, '001', 'HMG4512', 101, 10, 39, 118500);
  INSERT INTO MOTOR (COD, NOME, CREDTPA) VALUES (1, 'ELIAS', '04512378901');
  INSERT INTO MOTOR (COD, NOME, CREDTPA) VALUES (2, 'RONALDO', NULL);
  INSERT INTO PORTARIA (CODMOTOR, PLACA, SAIDA, ENTRADA, LOCAL) VALUES (1, 'HMG4512', '2016-03-08 07:10:00', '2016-03-08 18:40:00', 'BELO HORIZONTE');
  INSERT INTO PORTARIA (CODMOTOR, PLACA, SAIDA, ENTRADA, LOCAL) VALUES (2, 'PVB7G14', '2016-03-30 13:00:00', '2016-03-30 17:20:00', 'POUSO ALEGRE');
)");

const QString kSupplierRemedy =
    QStringLiteral("INFORMAR EM: MÓDULO CONTAS - CADASTRO AUXILIARES - FORNECEDORES.");

} // namespace

TEST(InvoicesVehicles, EmptyMonthWritesTheNoDataRecord) {
  RunFixture f;
  ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("NTF"), QStringLiteral("CVC")}).invalid);
  EXPECT_EQ(MonthlyFile(f, QStringLiteral("NTF.CSV")), QByteArray("99;\r\n"));
  EXPECT_EQ(MonthlyFile(f, QStringLiteral("CVC.CSV")), QByteArray("99;\r\n"));
}

// Paper invoices of the month's settlements, each with its commitments:
// the two creditors' invoices numbered 100 kept apart, the split invoice
// written once with its total and twice in records 20 (budget and
// extra-budget units); the electronic invoice is passed over but keeps its
// number in the count.
TEST(InvoicesVehicles, NtfWritesPaperInvoicesWithTheirCommitments) {
  RunFixture f(kSettlements + kInvoices);
  ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("NTF")}).invalid);
  EXPECT_EQ(MonthlyFile(f, QStringLiteral("NTF.CSV")),
            W("10;1;01;100; ;1;12345678909; ; ; ; ; ;2; "
              ";123456789012345678901234567890123456789012345678901234567890; ;10032016; "
              ";200,00;0,00;200,00;\r\n") +
                W("20;100; ;1;12345678909; ;10032016;02003;03032016;213;11032016;1;\r\n") +
                W("10;2;01;100;1;2;07391528000188;001234;551;POUSO ALEGRE;37550000;MG;2; "
                  ";123456789012345678901234567890123456789012345678901234567890; "
                  ";09032016;09042016;1500,01;0,00;1500,01;\r\n") +
                W("20;100;1;2;07391528000188; ;09032016;02003;02032016;212;10032016;1;\r\n") +
                W("20;100;1;2;07391528000188; ;09032016;02004;04032016;301;12032016;1;\r\n") +
                W("10;4;01;300;A;2;07391528000188;001234;551;POUSO ALEGRE;37550000;MG;2; ; ; "
                  ";09032016;30032016;50,00;0,00;50,00;\r\n") +
                W("20;300;A;2;07391528000188; ;09032016;02003;02032016;212;10032016;1;\r\n"));
  EXPECT_EQ(
      LogLines(f),
      (QStringList{
          QStringLiteral("ERRO|NTF|1|NOME DA CIDADE DO FORNEC: 123.456.789-09 - |NÃO INFORMADO.|") +
              kSupplierRemedy,
          QStringLiteral("ERRO|NTF|1|CEP FORNEC: 123.456.789-09 - |NÃO INFORMADO.|") + kSupplierRemedy,
          QStringLiteral("ERRO|NTF|1|UF FORNEC: 123.456.789-09 - |NÃO INFORMADO.|") + kSupplierRemedy,
          QStringLiteral(
              "ERRO|NTF|2|SERIE DA NOTA FISCAL|NÃO INFORMADO.|INFORMAR EM: MÓDULO CONTAS - LIQUIDAÇÃO DO "
              "EMPENHO 213"),
          QStringLiteral("ERRO|NTF|7|CHAVE DE ACESSO MUNICIPAL|NÃO INFORMADO.|INFORMAR EM: MÓDULO CONTAS - "
                         "LIQUIDAÇÃO DO EMPENHO 212"),
      }));
}

// Acquisitions (a vehicle, and a machine with blank plate, chassis and
// RENAVAM, its chassis as serial number and the window's unit), the
// month's expenses per vehicle, the trips of licensed drivers and the
// write-offs, with the unit of each vehicle's cost centre.
TEST(InvoicesVehicles, CvcWritesAcquisitionsExpensesTripsAndWriteOffs) {
  RunFixture f(kFleet);
  ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("CVC")}).invalid);
  EXPECT_EQ(
      MonthlyFile(f, QStringLiteral("CVC.CSV")),
      W("10;01;02001;RETRO01;04;10;RETROESCAVADEIRA; ;RETROESCAVADEIRA;2016; ; ; ;HBZN0B95TDAF12345;01; ; "
        ";01;\r\n") +
          W("10;01;02004;PVB7G14;03;05;DUCATO, AMBULÂNCIA;FIAT;DUCATO, "
            "AMBULÂNCIA;2016;PVB7G14;93W245H34G1234567;01087654321; ;01; ; ;01;\r\n") +
          W("20;01;02002;HMG4512;2;02002;212;05012016;119012;119488;02;80,5000;305,11;GASOLINA;1;\r\n") +
          W("30;01;02002;HMG4512;BELO HORIZONTE") + B(236) + W(";BELO HORIZONTE") + B(236) +
          W(";1;1;1;07;\r\n") + W("40;01;02002;HMG4512;04;LEILÃO, 001/2016; ;\r\n"));
  EXPECT_EQ(LogLines(f),
            QStringList{QStringLiteral(
                "ERRO|CVC|1|Marca sem informação!|NÃO INFORMADO.|Informar para veiculo RETRO01 EM: "
                "Compras > Frotas > Cad.Veiculo. ")});
}

// In January the initial odometer is the vehicle's odometer of the year's
// start.
TEST(InvoicesVehicles, CvcJanuaryStartsFromTheYearsOdometer) {
  RunFixture f(kFleet);
  ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("CVC")},
                               {.month = QStringLiteral("01 - JANEIRO"), .entity = QStringLiteral("1")})
                   .invalid);
  EXPECT_EQ(MonthlyFile(f, QStringLiteral("CVC.CSV")),
            W("20;01;02002;HMG4512;2;02002;212;05012016;118420;118500;02;10,0000;39,00;GASOLINA;1;\r\n"));
}
