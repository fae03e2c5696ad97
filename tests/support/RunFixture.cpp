/*
 * Builds the engine tests' setup: a private database copy filled with kStandardFixture plus the
 * test's SQL (or only the test's SQL with Bare), a data module reading that copy, run choices with
 * a fixed month and municipality, and a GenerationRun over a fixed environment. Construct the
 * fixture, call useCatalogue if needed, then run; ExpectFilesAndLog and the log checks read
 * lastRun, so they need a run first.
 */
#include "support/RunFixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <zip.h>

namespace girn::test {

const char *const kStandardFixture = R"(
  INSERT INTO CADCLI (MEXER, CLNT1, HABITANTES, CGC) VALUES ('2016', 'MUNICIPIO DE EXEMPLO', 12000, '18.000.000/0001-00');
  INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP, CODIGO_ORG, COD_UNID)
    VALUES (1, 'PREFEITURA MUNICIPAL', '18.715.383/0001-40', '1', '1', '02', '001');
  INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP, CODIGO_ORG, COD_UNID)
    VALUES (2, 'CÂMARA MUNICIPAL', '01.234.567/0001-89', '2', '2', '01', '01');
  INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO, CODAUDESP) VALUES (3, 'ENTIDADE SEM TIPO', '', NULL, '3');
)";

RunFixture::RunFixture(const QString &extraSql)
    : db(QString::fromUtf8(kStandardFixture) + extraSql), catalogue(SicomCatalogue) {
  // The data module reaches the same database file the fixture filled, as SYSDBA.
  dm.setAccountingSettings(db.settings());
  dm.Delimitador = QStringLiteral(";");
}

RunFixture::RunFixture(Bare, const QString &sql) : db(sql), catalogue(SicomCatalogue) {
  dm.setAccountingSettings(db.settings());
  dm.Delimitador = QStringLiteral(";");
}

// The lambda captures this and ignores the type, so every remittance type sees the same
// testCatalogue for as long as this fixture lives.
void RunFixture::useCatalogue(QList<CatalogueEntry> entries) {
  testCatalogue.entries = std::move(entries);
  catalogue = [this](RemittanceType) -> const RemittanceCatalogue & { return testCatalogue; };
}

RunChoices RunFixture::choices(RemittanceType type, const QString &entity) const {
  RunChoices c;
  // typeIndex is the enum's integer value.
  c.typeIndex = static_cast<int>(type);
  c.monthEntry = QStringLiteral("03 - MARÇO");
  c.municipalityEntry = QStringLiteral("3106 - EXEMPLO");
  // The trailing '/' gives a folder path that a file name can follow directly.
  c.outputFolder = output.path() + u'/';
  c.entityText = entity;
  c.lrfIndex = 0;
  return c;
}

std::unique_ptr<GenerationRun> RunFixture::makeRun(const QString &tableDefinitionFolder,
                                                   const QString &correctionsCnpj) {
  RunEnvironment env{dm, clock, observer, data.path(), {}, catalogue, tableDefinitionFolder, correctionsCnpj};
  // Fixed municipality code, CNPJ and CPF, so generated files hold the same values on every run.
  env.testValues.municipalityCode = QStringLiteral("M0001");
  env.testValues.municipalityCnpj = QStringLiteral("11222333000181");
  env.testValues.cpf = QStringLiteral("11144477735");
  return std::make_unique<GenerationRun>(env);
}

RunOutcome RunFixture::run(const RunChoices &c) {
  // Each call replaces lastRun, so log checks always see the latest run.
  lastRun = makeRun();
  return lastRun->execute(c);
}

QString RunFixture::typeFolder(RemittanceType type) const {
  return output.path() + u'/' + TypeInfo(type).subfolder + u'/';
}

QByteArray RunFixture::readFile(const QString &path) {
  QFile f(path);
  // A missing file reads as "<missing>", so a byte comparison fails and shows that text.
  if (!f.open(QIODevice::ReadOnly))
    return QByteArray("<missing>");
  return f.readAll();
}

void ExpectFilesAndLog(const RunFixture &f, RemittanceType type, const std::map<QString, QByteArray> &files,
                       const QList<ExpectedEntry> &log) {
  for (const auto &[name, bytes] : files) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(RunFixture::readFile(f.typeFolder(type) + name), bytes);
  }
  const QList<LogEntry> &entries = f.lastRun->log().entries();
  // ASSERT stops the test here, so the loop below never indexes past either list.
  ASSERT_EQ(entries.size(), log.size());
  for (qsizetype i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    // Every expected entry is an "ERRO" with description "NÃO INFORMADO."; only file, line, label
    // and remedy vary.
    EXPECT_EQ(entries[i].status, QStringLiteral("ERRO"));
    EXPECT_EQ(entries[i].arquivo, log[i].file);
    EXPECT_EQ(entries[i].registro, log[i].line);
    EXPECT_EQ(entries[i].tipoArquivo, log[i].label);
    EXPECT_EQ(entries[i].descricao, QStringLiteral("NÃO INFORMADO."));
    EXPECT_EQ(entries[i].resolver, log[i].remedy);
  }
}

QStringList ZipEntries(const QString &path) {
  QStringList names;
  int error = 0;
  zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
  // A failed open yields a single "<no archive>" entry, so a comparison fails and shows it.
  if (!archive)
    return {QStringLiteral("<no archive>")};
  const zip_int64_t n = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < n; ++i)
    names.append(QString::fromUtf8(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0)));
  zip_close(archive);
  return names;
}

} // namespace girn::test
