/*
 * Tests ValidationLog: its error and warning counts for the whole run and for the current file
 * section, and its conversion to and from a Dataset. Also tests the error-count texts, LogFilter's
 * filter string and matching, and two caption helpers from Catalogue.
 */
#include "engine/Catalogue.h"
#include "engine/ValidationLog.h"

#include <gtest/gtest.h>

using namespace girn;

TEST(ValidationLog, WarningModeMarksOnlyTheNextEntry) {
  ValidationLog log;
  log.reset();
  log.beginFile(QStringLiteral("EMP"));
  const QDateTime now(QDate(2016, 3, 15), QTime(10, 20, 30, 500));
  // WarningMode applies only to the next LogProblem: A becomes a warning, and B is an error again.
  log.WarningMode = true;
  log.LogProblem(QStringLiteral("A"), QStringLiteral("NÃO INFORMADO."), QStringLiteral("R"), 1, now);
  log.LogProblem(QStringLiteral("B"), QStringLiteral("NÃO INFORMADO."), QStringLiteral("R"), 2, now);
  log.beginFile(QStringLiteral("ANL"));
  log.WarningMode = true;
  log.LogProblem(QStringLiteral("C"), QStringLiteral("X"), QStringLiteral("R"), 7, now);
  // Returning to EMP starts a new file section, so fileErrors below counts only D, not B.
  log.beginFile(QStringLiteral("EMP"));
  log.LogProblem(QStringLiteral("D"), QStringLiteral("X"), QStringLiteral("R"), 3, now);

  ASSERT_EQ(log.entries().size(), 4);
  EXPECT_EQ(log.entries()[0].status, QStringLiteral("ADVERTENCIA"));
  EXPECT_EQ(log.entries()[1].status, QStringLiteral("ERRO"));
  EXPECT_EQ(log.entries()[2].status, QStringLiteral("ADVERTENCIA"));
  EXPECT_EQ(log.entries()[2].registro, 7);
  // The 500 ms of the timestamp are dropped from the stored time.
  EXPECT_EQ(log.entries()[0].hora, QTime(10, 20, 30));
  // The errors are B and D; the warnings are A and C.
  EXPECT_EQ(log.totalErrors(), 2);
  EXPECT_EQ(log.totalWarnings(), 2);
  EXPECT_EQ(log.fileErrors(), 1);
  EXPECT_EQ(log.lastStatus(), QStringLiteral("ERRO"));
  // Each file with a problem is listed once, in order of first appearance, although EMP was begun
  // twice.
  EXPECT_EQ(log.filesWithProblems(), (QStringList{QStringLiteral("EMP"), QStringLiteral("ANL")}));

  const Dataset d = log.toDataset();
  ASSERT_EQ(d.rowCount(), 4);
  // Reads the dataset's current row, which here is the first entry, A.
  const LogEntry back = ValidationLog::EntryFromDataset(d);
  EXPECT_EQ(back.tipoArquivo, QStringLiteral("A"));
  EXPECT_EQ(back.hora, QTime(10, 20, 30));
}

TEST(ValidationLog, ErrorCountTexts) {
  // Zero errors give a placeholder; one error takes the singular text and more take the plural.
  EXPECT_EQ(ValidationLog::ErrorCountText(0), QStringLiteral("..."));
  EXPECT_EQ(ValidationLog::ErrorCountText(1), QStringLiteral("1 Erro Encontrado."));
  EXPECT_EQ(ValidationLog::ErrorCountText(3), QStringLiteral("3 Erros Encontrados."));
}

TEST(ValidationLog, FilterTextsAndMatches) {
  struct Case {
    QString kind, file, text;
    bool errorInEmp, warningInEmp, errorInAnl;
  };
  const Case cases[] = {
      {QStringLiteral("Erros"), QStringLiteral("TODOS"), QStringLiteral("(STATUS = 'ERRO') "), true, false,
       true},
      {QStringLiteral("Advertências"), QStringLiteral("TODOS"), QStringLiteral("(STATUS = 'ADVERTENCIA') "),
       false, true, false},
      {QStringLiteral("Erros e Advertências"), QStringLiteral("EMP"), QStringLiteral(" (ARQUIVO = 'EMP') "),
       true, true, false},
      {QString(), QStringLiteral("TODOS"), QString(), true, true, true},
      {QStringLiteral("Erros"), QStringLiteral("EMP"),
       QStringLiteral("(STATUS = 'ERRO')  and (ARQUIVO = 'EMP') "), true, false, false},
  };
  for (const Case &c : cases) {
    LogFilter f{c.kind, c.file};
    EXPECT_EQ(f.filterText(), c.text);
    EXPECT_EQ(f.accepts(QStringLiteral("ERRO"), QStringLiteral("EMP")), c.errorInEmp);
    EXPECT_EQ(f.accepts(QStringLiteral("ADVERTENCIA"), QStringLiteral("EMP")), c.warningInEmp);
    EXPECT_EQ(f.accepts(QStringLiteral("ERRO"), QStringLiteral("ANL")), c.errorInAnl);
  }
}

TEST(Catalogue, CaptionsGiveTheirFileName) {
  // The file name is the word after the section number. It may follow a space, " - " or a tab, and
  // it may end at " - ", " – " or a bare hyphen.
  EXPECT_EQ(FileNameOfCaption(QStringLiteral("4.02 ORGAO - Órgãos")), QStringLiteral("ORGAO"));
  EXPECT_EQ(FileNameOfCaption(QStringLiteral("4.02 PESSOA – Pessoas Físicas e Jurídicas (Novo)")),
            QStringLiteral("PESSOA"));
  EXPECT_EQ(FileNameOfCaption(QStringLiteral("4.01 - IDE - Identificação da Remessa")),
            QStringLiteral("IDE"));
  EXPECT_EQ(FileNameOfCaption(QStringLiteral("4.10\tITEM-Itens")), QStringLiteral("ITEM"));
  // Only a caption that carries "(Vetado)" counts as vetoed; "(Novo)" does not.
  EXPECT_TRUE(IsVetoed(QStringLiteral("4.44 X - Coisa (Vetado)")));
  EXPECT_FALSE(IsVetoed(QStringLiteral("4.43 CONSID – Considerações (Novo)")));
}
