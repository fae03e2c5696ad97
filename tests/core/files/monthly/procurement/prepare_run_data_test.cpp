// The preparation every run makes before its files: certificate kinds,
// the configured client's corrections and unique product descriptions,
// checked by reading the database back.
#include "data/Errors.h"
#include "support/FilesRun.h"

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

namespace {

// The CNPJ that switches the corrections on. Runs whose correctionsCnpj setting equals it get the
// corrections; an empty setting or another value leaves the database alone, as the first test
// below shows.
const QString kClientCnpj = QStringLiteral("18.000.000/0001-00");

// Reads the certificate kinds back as "code|description" lines in code order, so one list
// comparison also checks the codes the run gave the new kinds.
QStringList certificateKinds(RunFixture &f) {
  return QueryLines(f, QStringLiteral("SELECT CODIGO, DESCR FROM DESFORCRC_PADRAO ORDER BY CODIGO"));
}

// Reads every product back as "code|description" in code order; a NULL description reads as an
// empty field, as in "008|".
QStringList descriptions(RunFixture &f) {
  return QueryLines(f, QStringLiteral("SELECT CADPRO, DISC1 FROM CADEST ORDER BY CADPRO"));
}

} // namespace

// Kinds already present, by their marker anywhere in the description, are
// not added again; the missing ones get the next codes, in marker order.
TEST(PrepareRunData, AddsTheMissingCertificateKinds) {
  // Kind 7 has the "(CVM)" marker inside a longer text and is not added again. Kind 3 has no
  // marker. The new kinds take codes after the highest one present, 7.
  RunFixture f(QStringLiteral(R"(
    INSERT INTO DESFORCRC_PADRAO (CODIGO, DESCR) VALUES (7, 'REGISTRO NA (CVM) ANTIGO');
    INSERT INTO DESFORCRC_PADRAO (CODIGO, DESCR) VALUES (3, 'ALVARÁ');
  )"));
  // An empty file list still runs the preparation, which is all this test checks.
  ASSERT_FALSE(RunMonthlyFiles(f, {}).invalid);
  // Three kinds are added as codes 8, 9 and 10, in marker order CNDT, INSS, FGTS. The rows already
  // there keep their codes and texts.
  const QStringList expected = {
      QStringLiteral("3|ALVARÁ"),
      QStringLiteral("7|REGISTRO NA (CVM) ANTIGO"),
      QStringLiteral("8|CERTIDÃO NEGATIVA DE DÉBITOS TRABALHISTAS (CNDT)"),
      QStringLiteral("9|CERTIDÃO DE REGULARIDADE DO INSS (INSS)"),
      QStringLiteral("10|CERTIDÃO DE REGULARIDADE DO FGTS (FGTS)"),
  };
  EXPECT_EQ(certificateKinds(f), expected);
  // A second run finds them all.
  ASSERT_FALSE(RunMonthlyFiles(f, {}).invalid);
  EXPECT_EQ(certificateKinds(f), expected);
  // Adding kinds is not logged, and a run that finds them all present is not logged either.
  EXPECT_TRUE(LogLines(f).isEmpty());
}

// Products sharing a cut description and unit get their code appended
// inside the first 250 characters; a unique pair, a pair told apart by its
// unit and a product without description stay as they are. A second run
// changes nothing.
TEST(PrepareRunData, MakesEveryDescriptionAndUnitPairUnique) {
  // This is 10 characters longer than the 250 limit. After %1 is filled in, rows 006 and 007
  // differ only in their last character, which lies past the cut.
  const QString longText = QString(260, u'X');
  RunFixture f(QStringLiteral(R"(
    INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('001', 'CANETA AZUL', 'UN');
    INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('002', 'CANETA AZUL', 'UN');
    INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('003', 'CANETA AZUL', 'CX');
    INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('004', 'CAIXA D''ÁGUA', NULL);
    INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('005', 'CAIXA D''ÁGUA', NULL);
    INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('006', '%1A', 'UN');
    INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('007', '%1B', 'UN');
    INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('008', NULL, 'UN');
    INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('009', NULL, 'UN');
  )")
                   .arg(longText));
  // Worked case: 006 and 007 share their first 250 characters, so " - 006" (6 characters) is
  // appended and the Xs are cut to 244 to keep 250 in all. 003 differs by its unit and stays as it
  // is. 004 and 005 collide on a NULL unit too. 008 and 009 have no description and stay empty.
  const QStringList expected = {
      QStringLiteral("001|CANETA AZUL - 001"),
      QStringLiteral("002|CANETA AZUL - 002"),
      QStringLiteral("003|CANETA AZUL"),
      QStringLiteral("004|CAIXA D'ÁGUA - 004"),
      QStringLiteral("005|CAIXA D'ÁGUA - 005"),
      QStringLiteral("006|") + QString(244, u'X') + QStringLiteral(" - 006"),
      QStringLiteral("007|") + QString(244, u'X') + QStringLiteral(" - 007"),
      QStringLiteral("008|"),
      QStringLiteral("009|"),
  };
  ASSERT_FALSE(RunMonthlyFiles(f, {}).invalid);
  EXPECT_EQ(descriptions(f), expected);
  // After the first run every pair is unique, so the second run finds nothing to rewrite.
  ASSERT_FALSE(RunMonthlyFiles(f, {}).invalid);
  EXPECT_EQ(descriptions(f), expected);
}

// A rewrite the database refuses stops the run, and none of the rewrites
// stays.
TEST(PrepareRunData, ARefusedDescriptionStopsTheRunAndKeepsTheOldOnes) {
  // The CHECK is added after the inserts, so it only judges the rewrites. "LAPIS - A01" has 11
  // characters and passes. "BORRACHA - B000000003" has 21 characters, at least 20, so it is
  // refused.
  RunFixture f(QStringLiteral(R"(
    INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('A01', 'LAPIS', 'UN');
    INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('A02', 'LAPIS', 'UN');
    INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('B000000003', 'BORRACHA', 'UN');
    INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('B000000004', 'BORRACHA', 'UN');
    ALTER TABLE CADEST ADD CONSTRAINT CK_CADEST_CURTA CHECK (CHAR_LENGTH(DISC1) < 20);
  )"));
  // The refusal comes out of RunMonthlyFiles as a DatabaseError, not as an invalid result.
  EXPECT_THROW(RunMonthlyFiles(f, {}), DatabaseError);
  // Even the LAPIS rows, whose rewrites would pass the CHECK, keep their old text, so the rewrites
  // stand or fall together.
  EXPECT_EQ(descriptions(f),
            (QStringList{QStringLiteral("A01|LAPIS"), QStringLiteral("A02|LAPIS"),
                         QStringLiteral("B000000003|BORRACHA"), QStringLiteral("B000000004|BORRACHA")}));
}

namespace {

// Rows each correction touches for the client whose CGC is kClientCnpj.
const QString kCorrectable = QStringLiteral(R"(
  UPDATE CADCLI SET EST = 'MG';
  INSERT INTO EXTRA (EMPRESA, EXTRA, DESCRICAO) VALUES (2, 1, 'INSS');
  INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, DESCR_SUBTIPO) VALUES (90, 9, 9, 'VELHO');
  INSERT INTO DESPES (PKEMP, ANO_RESTO, CFPRO_ANT, CATEC_ANT) VALUES (1, '2015', '041220002200100', '33903001');
  INSERT INTO DESPES (PKEMP, ANO_RESTO, CFPRO_ANT, CATEC_ANT) VALUES (2, '2015', '04.122.0002.2001.0000', '3.3.90.30.01');
  INSERT INTO DESCON (CONTA, CONTAC, EMPRESA, BANCO, BALCO, FONGRUPO, FONCODIGO) VALUES ('10', NULL, 2, '001', '311110', '01', NULL);
  INSERT INTO DESCON (CONTA, CONTAC, EMPRESA, BANCO, BALCO, FONGRUPO, FONCODIGO) VALUES ('11', NULL, 1, '001', '311110', '01', NULL);
  INSERT INTO DESDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO) VALUES (1, 2, '1', NULL);
  INSERT INTO RECDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO) VALUES (1, 2, '1', NULL);
  INSERT INTO RATEIO_PAGAMENTO (ORDPG, EMPRESA, TIPODOCFINAN) VALUES (1, 2, NULL);
  INSERT INTO DESFOR (CODIF, NOME, DT_INSERIR) VALUES (1, 'A', '2014-05-20');
  INSERT INTO DESFOR (CODIF, NOME, DT_INSERIR) VALUES (2, 'B', '2014-06-01');
)");

// Gathers every field a correction can change, in a fixed query order, so the whole before and
// after state is one list. A query that finds no rows adds no lines.
QStringList correctedData(RunFixture &f) {
  QStringList lines;
  lines += QueryLines(f, QStringLiteral("SELECT COUNT(*), MIN(CODIGO), MAX(CODIGO) FROM TIPO_EXTRA"));
  lines += QueryLines(
      f, QStringLiteral("SELECT DESCR_SUBTIPO FROM TIPO_EXTRA WHERE CODIGO IN (6, 15) ORDER BY CODIGO"));
  lines += QueryLines(f, QStringLiteral("SELECT CFPRO_ANT, CATEC_ANT FROM DESPES ORDER BY PKEMP"));
  lines +=
      QueryLines(f, QStringLiteral("SELECT CONTA, CONTAC, FONGRUPO, FONCODIGO FROM DESCON ORDER BY CONTA"));
  lines += QueryLines(f, QStringLiteral("SELECT FONCODIGO FROM DESDIS"));
  lines += QueryLines(f, QStringLiteral("SELECT FONCODIGO FROM RECDIS"));
  lines += QueryLines(f, QStringLiteral("SELECT TIPODOCFINAN FROM RATEIO_PAGAMENTO"));
  lines += QueryLines(f, QStringLiteral("SELECT DT_INSERIR FROM DESFOR ORDER BY CODIF"));
  return lines;
}

// The state with no corrections. TIPO_EXTRA holds only code 90, so the query for codes 6 and 15
// adds no lines. The three empty strings are the NULL FONCODIGO and TIPODOCFINAN values. Dates
// read back as dd/MM/yyyy.
const QStringList kUncorrected = {
    QStringLiteral("1|90|90"),
    QStringLiteral("041220002200100|33903001"),
    QStringLiteral("04.122.0002.2001.0000|3.3.90.30.01"),
    QStringLiteral("10||01|"),
    QStringLiteral("11||01|"),
    QString(),
    QString(),
    QString(),
    QStringLiteral("20/05/2014"),
    QStringLiteral("01/06/2014"),
};

} // namespace

// The corrections run only for the configured client: without a setting or
// with another client's CNPJ the database stays as it was.
TEST(PrepareRunData, CorrectsOnlyTheConfiguredClientsDatabase) {
  for (const QString &setting : {QString(), QStringLiteral("11.111.111/0001-11")}) {
    // Names the setting being tried in any failure message.
    SCOPED_TRACE(setting.toStdString());
    // Each setting gets a fresh database, so one pass cannot hide the other's effects.
    RunFixture f(kCorrectable);
    ASSERT_FALSE(RunMonthlyFiles(f, {}, {.entity = QStringLiteral("1"), .correctionsCnpj = setting}).invalid);
    EXPECT_EQ(correctedData(f), kUncorrected);
    EXPECT_TRUE(LogLines(f).isEmpty());
  }

  RunFixture f(kCorrectable);
  ASSERT_FALSE(
      RunMonthlyFiles(f, {}, {.entity = QStringLiteral("1"), .correctionsCnpj = kClientCnpj}).invalid);
  // Count 16 with codes from 1 to 16 means the table is exactly 1..16, and code 90 is gone. PKEMP
  // 1 gets the punctuated codes already in PKEMP 2. Entity 2's account 10 gets CONTAC equal to
  // CONTA, FONGRUPO "1" and FONCODIGO "00"; entity 1's account 11 is untouched. The NULL sources
  // become "00", TIPODOCFINAN becomes "99", and only DESFOR's 2014-05-20 becomes 01/01/2014.
  const QStringList corrected = {
      QStringLiteral("16|1|16"),
      QStringLiteral("Salário-família"),
      QStringLiteral("Aporte de Recursos para Cobertura ou Amortização de Déficit Atuarial para o RPPS"),
      QStringLiteral("04.122.0002.2001.0000|3.3.90.30.01"),
      QStringLiteral("04.122.0002.2001.0000|3.3.90.30.01"),
      QStringLiteral("10|10|1|00"),
      QStringLiteral("11||01|"),
      QStringLiteral("00"),
      QStringLiteral("00"),
      QStringLiteral("99"),
      QStringLiteral("01/01/2014"),
      QStringLiteral("01/06/2014"),
  };
  EXPECT_EQ(correctedData(f), corrected);
  // Corrections that succeed write nothing to the log.
  EXPECT_TRUE(LogLines(f).isEmpty());
  // Done once, the corrections find nothing more to do.
  ASSERT_FALSE(
      RunMonthlyFiles(f, {}, {.entity = QStringLiteral("1"), .correctionsCnpj = kClientCnpj}).invalid);
  // Running the corrections a second time leaves the same state.
  EXPECT_EQ(correctedData(f), corrected);
}

// A correction the database refuses is a warning, and the others still run.
TEST(PrepareRunData, ARefusedCorrectionIsAWarning) {
  // The CHECK refuses '99', the value the payment-type correction writes, so that one correction
  // fails.
  RunFixture f(kCorrectable +
               QStringLiteral("ALTER TABLE RATEIO_PAGAMENTO ADD CONSTRAINT CK_RATEIO_TIPO CHECK "
                              "(TIPODOCFINAN IS NULL OR TIPODOCFINAN <> '99');"));
  ASSERT_FALSE(
      RunMonthlyFiles(f, {}, {.entity = QStringLiteral("1"), .correctionsCnpj = kClientCnpj}).invalid);
  const QStringList log = LogLines(f);
  // Only the refused correction is logged; the others succeed silently.
  ASSERT_EQ(log.size(), 1);
  // The warning has no file name, gives correction 10, and ends with the database's own message.
  // That message is not fixed, so only the start is compared.
  EXPECT_TRUE(
      log[0].startsWith(QStringLiteral("ADVERTENCIA||1|CORREÇÃO DOS DADOS DO CLIENTE 10|O BANCO DE DADOS "
                                       "RECUSOU A ATUALIZAÇÃO: ")))
      << log[0].toStdString();
  // The supplier date is still corrected, which shows the other corrections ran despite the
  // refusal.
  EXPECT_EQ(QueryLines(f, QStringLiteral("SELECT DT_INSERIR FROM DESFOR ORDER BY CODIF")),
            (QStringList{QStringLiteral("01/01/2014"), QStringLiteral("01/06/2014")}));
}
