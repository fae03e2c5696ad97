/*
 * Prepares the database before a generation: it adds missing supplier certificate kinds, applies
 * fixed repairs to one configured client's data, and rewrites product descriptions that repeat
 * with the same unit. PrepareRunData runs the three in that order through the GenerationRun's
 * queries and statements. Only the last step runs its reads and updates inside one transaction
 * that it opens on the data module's connection.
 */
#include "files/monthly/procurement/PrepareRunData.h"

#include "engine/GenerationRun.h"

#include <array>

namespace girn {

namespace {

// One certificate kind: marker is the text looked for inside existing descriptions, description
// the full text inserted when no description contains it.
struct CertificateKind {
  const char16_t *marker;
  const char16_t *description;
};

// The kinds of supplier certificate that HABLIC and DISPENSA find by their
// marker; a database that lacks one gets it.
constexpr std::array<CertificateKind, 4> kCertificateKinds = {{
    {u"(CNDT)", u"CERTIDÃO NEGATIVA DE DÉBITOS TRABALHISTAS (CNDT)"},
    {u"(CVM)", u"COMISSÃO DE VALORES MOBILIÁRIOS (CVM)"},
    {u"(INSS)", u"CERTIDÃO DE REGULARIDADE DO INSS (INSS)"},
    {u"(FGTS)", u"CERTIDÃO DE REGULARIDADE DO FGTS (FGTS)"},
}};

// Each kind is checked and inserted on its own, and the next code is read again before each
// insert, so kinds added in one run get consecutive codes: with a maximum of 7, a missing CNDT
// gets 8 and a missing FGTS 9. An empty table starts at 1 through Coalesce.
void addCertificateKinds(GenerationRun &run) {
  for (const CertificateKind &kind : kCertificateKinds) {
    const QString marker = QString::fromUtf16(kind.marker);
    const Dataset found = run.OpenQuery(QStringLiteral("SELECT * FROM DesForCrc_Padrao WHERE DESCR LIKE '%") +
                                        marker + QStringLiteral("%' "));
    if (!found.isEmpty())
      continue;
    const Dataset last = run.OpenQuery(
        QStringLiteral("SELECT Coalesce(MAX(CODIGO),0) + 1 AS UltimoCodigo FROM DesForCrc_Padrao "));
    run.ExecStatement(QStringLiteral("TIPO DE CERTIDÃO ") + marker,
                      QStringLiteral("INSERT INTO DesForCrc_Padrao ( Codigo, Descr ) VALUES ( ?, ? )"),
                      {last.field(u"UltimoCodigo"), Value::text(QString::fromUtf16(kind.description))});
  }
}

// Repairs of one client database, each run only when the client row is that
// client's (state MG and the configured CNPJ, bound as the block's input).
const char16_t *const kClientGuard =
    u"EXECUTE BLOCK (CNPJ VARCHAR(18) = ?) AS BEGIN "
    u"IF (EXISTS (SELECT 1 FROM CADCLI WHERE EST = 'MG' AND CGC = :CNPJ)) THEN BEGIN ";

// kClientGuard opens the block and the IF on the client row, each entry follows, and " END END"
// closes both. The first entry replaces TIPO_EXTRA only when no EXTRA row has a type yet. The
// CFPRO_ANT update splits a plain code at characters 2, 5, 9 and 13 and adds "0000", so
// "1234567890123" becomes "12.345.6789.0123.0000". The CATEC_ANT one turns "33903900" into
// "3.3.90.39.00". Their checks for a dot skip values already formatted, so running them again
// changes nothing.
constexpr std::array<const char16_t *, 11> kClientCorrections = {{
    u"IF (NOT EXISTS (SELECT 1 FROM EXTRA WHERE COD_TIPOEXTRA IS NOT NULL)) THEN BEGIN "
    u"DELETE FROM TIPO_EXTRA; "
    u"INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, DESCR_SUBTIPO) VALUES (1, 1, 1, 'INSS'); "
    u"INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, DESCR_SUBTIPO) VALUES (2, 1, 2, 'RPPS'); "
    u"INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, DESCR_SUBTIPO) VALUES (3, 1, 3, 'IRRF'); "
    u"INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, DESCR_SUBTIPO) VALUES (4, 1, 4, 'ISSQN'); "
    u"INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, DESCR_SUBTIPO) VALUES (5, 2, 1, 'ARO'); "
    u"INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, DESCR_SUBTIPO) VALUES (6, 3, 1, "
    u"'Salário-família'); "
    u"INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, DESCR_SUBTIPO) VALUES (7, 3, 2, "
    u"'Salário-maternidade'); "
    u"INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, DESCR_SUBTIPO) VALUES (8, 3, 3, "
    u"'Outros benefícios com mais de um favorecido'); "
    u"INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, DESCR_SUBTIPO) VALUES (9, 4, 1, 'Repasse à "
    u"Câmara'); "
    u"INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, DESCR_SUBTIPO) VALUES (10, 4, 2, "
    u"'Devolução de numerário para a prefeitura'); "
    u"INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, DESCR_SUBTIPO) VALUES (11, 4, 3, "
    u"'Aporte de Recursos para Cobertura de Insuficiência Financeira para o RPPS'); "
    u"INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, DESCR_SUBTIPO) VALUES (12, 4, 4, "
    u"'Aporte de Recursos para Formação de Reserva Financeira para o RPPS'); "
    u"INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, DESCR_SUBTIPO) VALUES (13, 4, 5, "
    u"'Outros Aportes Financeiros para o RPPS'); "
    u"INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, DESCR_SUBTIPO) VALUES (14, 4, 6, "
    u"'Aporte de Recursos para Cobertura de Déficit Financeiro para o RPPS'); "
    u"INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, DESCR_SUBTIPO) VALUES (15, 4, 7, "
    u"'Aporte de Recursos para Cobertura ou Amortização de Déficit Atuarial para o RPPS'); "
    u"INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, DESCR_SUBTIPO) VALUES (16, 4, 8, "
    u"'Outros Aportes Previdenciários para o RPPS'); "
    u"END ",
    u"UPDATE DESPES SET CFPRO_ANT = SUBSTRING(CFPRO_ANT FROM 1 FOR 2) || '.' || SUBSTRING(CFPRO_ANT FROM 3 "
    u"FOR 3) "
    u"|| '.' || SUBSTRING(CFPRO_ANT FROM 6 FOR 4) || '.' || SUBSTRING(CFPRO_ANT FROM 10 FOR 4) || '.' || "
    u"'0000' "
    u"WHERE ANO_RESTO IS NOT NULL AND COALESCE(CFPRO_ANT, '') <> '' AND SUBSTRING(CFPRO_ANT FROM 3 FOR 1) <> "
    u"'.'; ",
    u"UPDATE DESPES SET CATEC_ANT = SUBSTRING(CATEC_ANT FROM 1 FOR 1) || '.' || SUBSTRING(CATEC_ANT FROM 2 "
    u"FOR 1) "
    u"|| '.' || SUBSTRING(CATEC_ANT FROM 3 FOR 2) || '.' || SUBSTRING(CATEC_ANT FROM 5 FOR 2) || '.' || "
    u"SUBSTRING(CATEC_ANT FROM 7 FOR 2) "
    u"WHERE ANO_RESTO IS NOT NULL AND COALESCE(CATEC_ANT, '') <> '' AND SUBSTRING(CATEC_ANT FROM 2 FOR 1) <> "
    u"'.'; ",
    u"update descon set ContaC = Conta where ContaC is null and Empresa = '2';",
    u"update descon set FonGrupo = '1' where FonGrupo = '01' and Empresa = '2';",
    u"update descon set FonGrupo = '1' where FonGrupo is null and Empresa = '2';",
    u"update descon set FonCodigo = '00' where FonCodigo is null and Empresa = '2';",
    u"UPDATE DESDIS SET FONCODIGO = '00' WHERE EMPRESA = '2' AND FONGRUPO = '1' AND FONCODIGO IS NULL; ",
    u"UPDATE RECDIS SET FONCODIGO = '00' WHERE EMPRESA = '2' AND FONGRUPO = '1' AND FONCODIGO IS NULL; ",
    u"UPDATE RATEIO_PAGAMENTO SET TIPODOCFINAN = '99' WHERE TIPODOCFINAN IS NULL AND EMPRESA = '2'; ",
    u"UPDATE DESFOR SET DT_INSERIR = '01.01.2014' WHERE DT_INSERIR BETWEEN '01.05.2014' AND '31.05.2014'; ",
}};

// The trimmed CNPJ is bound as the block's input, so every statement rechecks the client row in
// the database; each is labelled with its 1-based position, "CORREÇÃO DOS DADOS DO CLIENTE 3" for
// the third.
void correctClientData(GenerationRun &run) {
  const QString cnpj = run.procurementCorrectionsCnpj().trimmed();
  // Without a configured client no block is sent at all.
  if (cnpj.isEmpty())
    return;
  for (std::size_t i = 0; i < kClientCorrections.size(); ++i)
    run.ExecStatement(QStringLiteral("CORREÇÃO DOS DADOS DO CLIENTE ") + QString::number(i + 1),
                      QString::fromUtf16(kClientGuard) + QString::fromUtf16(kClientCorrections[i]) +
                          QStringLiteral(" END END"),
                      {Value::text(cnpj)});
}

// Every (cut description, unit) pair of the product register names one
// product after this: each product of a repeated pair gets " - " and its
// code inside the description's first 250 characters. All the rewrites are
// one transaction, and a refusal stops the run.
void makeDescriptionsUnique(GenerationRun &run) {
  // Matches the 250 of the query's SUBSTRING; every rewritten description fits within it.
  constexpr int kCut = 250;
  DataModule &dm = run.dm();
  dm.openConexao();
  // The lookup and every update share this transaction, so the rows rewritten are the ones read.
  db::Transaction transaction = dm.Conexao.begin();
  // Every product of a repeated pair is returned, the first included, so each gets a suffix; IS
  // NOT DISTINCT FROM lets two products with no unit count as the same pair.
  const Dataset repeated = run.OpenQuery(
      transaction,
      QStringLiteral("SELECT e.CadPro AS codProduto, SUBSTRING(e.Disc1 FROM 1 FOR 250) AS dscItem "
                     "FROM CadEst e "
                     "INNER JOIN (SELECT SUBSTRING(Disc1 FROM 1 FOR 250) AS dscItem, UNID1, "
                     "COUNT(*) AS Qtd FROM CadEst WHERE Disc1 IS NOT NULL "
                     "GROUP BY 1, 2 HAVING COUNT(*) > 1) d "
                     "ON SUBSTRING(e.Disc1 FROM 1 FOR 250) = d.dscItem "
                     "AND e.UNID1 IS NOT DISTINCT FROM d.UNID1 "
                     "ORDER BY e.CadPro"));
  // With nothing repeated, it returns before preparing the update and without committing.
  if (repeated.isEmpty())
    return;
  db::PreparedStatement update =
      transaction.prepare(QStringLiteral("UPDATE CadEst SET Disc1 = ? WHERE CadPro = ? "));
  const int code = repeated.requireIndex(u"codProduto");
  const int description = repeated.requireIndex(u"dscItem");
  for (qsizetype r = 0; r < repeated.totalRowCount(); ++r) {
    const QString product = repeated.valueAt(r, code).asString();
    const QString suffix = QStringLiteral(" - ") + product;
    // The description is cut to leave room for the suffix: for code 123 the suffix " - 123" has 6
    // characters, so 244 remain and the result is at most 250. qMax keeps the cut at zero if the
    // suffix alone is longer than 250.
    const QString text =
        repeated.valueAt(r, description).asString().left(qMax<qsizetype>(0, kCut - suffix.size()));
    update.execute({Value::text(text + suffix), Value::text(product)});
  }
  // Committed only after every row has been updated.
  transaction.commit();
}

} // namespace

// Runs before the choices are validated, so no file is open and only the
// program's settings may be read; the statements whose failure is ignored
// are logged as warnings.
void PrepareRunData(GenerationRun &run) {
  addCertificateKinds(run);
  correctClientData(run);
  makeDescriptionsUnique(run);
}

} // namespace girn
