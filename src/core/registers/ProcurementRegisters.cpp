/*
 * Backs three register windows: phase responsibles (TCEMG_RESPFASELIC), budget forecasts
 * (CADPRO_FICHA_PREVISTA) and item descriptions (CADEST). Each Make…Table fixes the key, written
 * and required columns, and the matching Load… fills it with one query. Joined columns such as
 * NOME and PROCLIC are shown but never written, because they are left out of the written list. The
 * lookup helpers turn typed codes into rows of TABEMPRESA, DESFOR, CADLIC and DesDis, giving
 * nullopt or empty when the text is no number or no row is found. CheckPhase and SaveForecast run
 * on confirming, and SaveForecast stores its changes through WriteBack in one transaction.
 */
#include "registers/ProcurementRegisters.h"

#include "engine/FieldFormat.h"
#include "engine/Helpers.h"

namespace girn {

// Built once, on the first call, and returned by reference. Position i of the list begins with the
// digit i, so a combo index equals the stored phase.
const QStringList &ProcurementPhases() {
  static const QStringList phases = {
      QStringLiteral("0 - Responsável pela aprovação do pedido de adesão;"),
      QStringLiteral("1 - Autorização para abertura do procedimento licitatório;"),
      QStringLiteral("2 - Emissão do edital;"),
      QStringLiteral("3 - Pesquisa de preços;"),
      QStringLiteral("4 - Informação de existência de recursos orçamentários;"),
      QStringLiteral("5 - Condução do procedimento licitatório;"),
      QStringLiteral("6 - Homologação;"),
      QStringLiteral("7 - Adjudicação;"),
      QStringLiteral("8 - Publicação em órgão Oficial;"),
      QStringLiteral("9 - Avaliação de Bens;"),
  };
  return phases;
}

RegisterTable MakePhaseTable() {
  // Updates and deletes match the row by these four key columns as loaded. NOME, which LoadPhases
  // joins in, is not in the written list, so it is never sent back.
  RegisterTable t(QStringLiteral("TCEMG_RESPFASELIC"), {QStringLiteral("EMPRESA"), QStringLiteral("FASE"),
                                                        QStringLiteral("CODIF"), QStringLiteral("DTINI")});
  t.setWrittenColumns({QStringLiteral("EMPRESA"), QStringLiteral("DTINI"), QStringLiteral("DTFIM"),
                       QStringLiteral("FASE"), QStringLiteral("CODIF")});
  return t;
}

void LoadPhases(db::Connection &connection, RegisterTable &phases) {
  // The scalar subselect gives NULL as NOME when the CODIF has no DESFOR row; the row is still
  // loaded.
  phases.load(connection,
              QStringLiteral("SELECT R.EMPRESA, R.DTINI, R.DTFIM, R.FASE, R.CODIF, CAST((SELECT "
                             "D.NOME FROM DESFOR D WHERE D.CODIF = R.CODIF) AS VARCHAR(50)) AS NOME "
                             "FROM TCEMG_RESPFASELIC R"));
}

// The checks run in order and the first failure is returned. The required fields come first, then
// the dates, and only then the database overlap query. When DTFIM falls before DTINI, the problem
// is reported on DTINI.
std::optional<FieldProblem> CheckPhase(db::Connection &connection, const RegisterTable &phases, int row) {
  const Value empresa = phases.value(row, u"EMPRESA");
  const Value start = phases.value(row, u"DTINI");
  const Value end = phases.value(row, u"DTFIM");
  const Value phase = phases.value(row, u"FASE");
  const Value codif = phases.value(row, u"CODIF");
  if (empresa.isNull())
    return FieldProblem{QStringLiteral("Campo Entidade Obrigatório!"), QStringLiteral("EMPRESA")};
  if (start.isNull())
    return FieldProblem{QStringLiteral("Campo Data Inicial Obrigatório!"), QStringLiteral("DTINI")};
  if (end.isNull())
    return FieldProblem{QStringLiteral("Campo Data Final Obrigatório!"), QStringLiteral("DTFIM")};
  if (phase.isNull())
    return FieldProblem{QStringLiteral("Campo Fase Obrigatório!"), QStringLiteral("FASE")};
  if (codif.isNull())
    return FieldProblem{QStringLiteral("Campo Responsável pela Fase Obrigatório!"), QStringLiteral("CODIF")};
  if (end.asDate() < start.asDate())
    return FieldProblem{QStringLiteral("Data Inicial não pode ser menor que a Data Final!"),
                        QStringLiteral("DTINI")};
  // A stored period of the same entity and phase counts when it contains the row's start or end
  // date. For example, a stored period of 01/03–31/03 is found by a new period of 15/03–10/04,
  // because 15/03 lies inside it.
  Dataset found = connection.query(
      QStringLiteral("SELECT * FROM TCEMG_RESPFASELIC WHERE ((? BETWEEN DTINI AND DTFIM ) OR "
                     "       (? BETWEEN DTINI AND DTFIM ))   AND EMPRESA = ?   AND FASE = ? "),
      {Value::date(start.asDate()), Value::date(end.asDate()), Value::integer(empresa.asInteger()),
       Value::integer(phase.asInteger())});
  // Only loaded rows have an original to exclude; for an inserted row, every stored overlap of
  // another person blocks.
  const bool altering = phases.state(row) != RegisterTable::RowState::Inserted;
  for (found.first(); !found.eof(); found.next()) {
    // Periods of the same person never block, so the rule only stops two different responsibles
    // from sharing a period.
    if (found.field(u"CODIF").asInteger() == codif.asInteger())
      continue;
    // The row being altered is replaced by the save, so it blocks nothing.
    if (altering && found.field(u"CODIF") == phases.originalValue(row, u"CODIF") &&
        found.field(u"DTINI") == phases.originalValue(row, u"DTINI") &&
        found.field(u"FASE") == phases.originalValue(row, u"FASE") &&
        found.field(u"EMPRESA") == phases.originalValue(row, u"EMPRESA"))
      continue;
    // Only the first conflicting person is named, and the focus goes to CODIF.
    return FieldProblem{QStringLiteral("Responsável  ") + found.text(u"CODIF") +
                            QStringLiteral("  já registrado para esse intervalo! "),
                        QStringLiteral("CODIF")};
  }
  return std::nullopt;
}

// Surrounding blanks are ignored (" 12 " asks for 12). Text that is no number gives false without
// querying.
bool EntityExists(db::Connection &connection, const QString &code) {
  bool ok = false;
  const qint64 empresa = code.trimmed().toLongLong(&ok);
  return ok && !connection
                    .query(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = ?"),
                           {Value::integer(empresa)})
                    .isEmpty();
}

// The CODTIP '02' filter makes a code of another type give nullopt, the same as an unknown code.
std::optional<QString> NaturalPersonName(db::Connection &connection, const QString &codif) {
  bool ok = false;
  const qint64 code = codif.trimmed().toLongLong(&ok);
  if (!ok)
    return std::nullopt;
  const Dataset d = connection.query(
      QStringLiteral("SELECT NOME FROM DESFOR WHERE CODIF = ? AND CODTIP = '02'"), {Value::integer(code)});
  if (d.isEmpty())
    return std::nullopt;
  return d.text(u"NOME");
}

RegisterTable MakeForecastTable() {
  // The suite's table has no key: a row is matched by all of its values.
  RegisterTable t(QStringLiteral("CADPRO_FICHA_PREVISTA"), {});
  // PROCLIC comes from the CadLic join and is not written, yet it is required. A row therefore
  // cannot be saved until its procurement has a process number.
  t.setWrittenColumns({QStringLiteral("NUMLIC"), QStringLiteral("FICHA"), QStringLiteral("ELEMENTO"),
                       QStringLiteral("DESDOBRO"), QStringLiteral("SUBDESDOBRO"), QStringLiteral("BALCO_TCE"),
                       QStringLiteral("VALOR")});
  t.setRequiredColumns({QStringLiteral("FICHA"), QStringLiteral("DESDOBRO"), QStringLiteral("NUMLIC"),
                        QStringLiteral("PROCLIC")});
  return t;
}

void LoadForecasts(db::Connection &connection, RegisterTable &forecasts) {
  // The INNER JOIN leaves out forecasts whose NUMLIC has no CadLic row.
  forecasts.load(connection, QStringLiteral("SELECT CADPRO_FICHA_PREVISTA.*, CadLic.ProcLic FROM "
                                            "CADPRO_FICHA_PREVISTA INNER JOIN CadLic ON CadLic.NumLic = "
                                            "CADPRO_FICHA_PREVISTA.NumLic"));
}

// The process number is matched exactly as typed, without trimming. A found row whose NUMLIC is
// NULL also gives nullopt.
std::optional<qint64> ProcurementOfProcess(db::Connection &connection, const QString &procLic) {
  const Dataset d = connection.query(QStringLiteral("SELECT NUMLIC FROM CADLIC WHERE ProcLic = ? "),
                                     {Value::text(procLic)});
  if (d.isEmpty() || d.field(u"NUMLIC").isNull())
    return std::nullopt;
  return d.field(u"NUMLIC").asInteger();
}

// A NULL procurement gives an empty string without a query.
QString ProcessOfProcurement(db::Connection &connection, const Value &numLic) {
  if (numLic.isNull())
    return {};
  const Dataset d = connection.query(QStringLiteral("SELECT PROCLIC FROM CADLIC WHERE NUMLIC = ? "),
                                     {Value::integer(numLic.asInteger())});
  return d.isEmpty() ? QString() : d.text(u"PROCLIC");
}

// Either value of the pair may be NULL when DesDis holds NULL there.
std::optional<std::pair<Value, Value>> AllocationElement(db::Connection &connection, const QString &ficha) {
  bool ok = false;
  const qint64 line = ficha.trimmed().toLongLong(&ok);
  if (!ok)
    return std::nullopt;
  const Dataset d = connection.query(QStringLiteral("SELECT ELEMENTO,DESDOBRO FROM DesDis WHERE Ficha = ? "),
                                     {Value::integer(line)});
  if (d.isEmpty())
    return std::nullopt;
  return std::pair{d.field(u"ELEMENTO"), d.field(u"DESDOBRO")};
}

// A missing required value is returned before anything touches the database. After that, the
// UPDATE sets FICHA on every CADPROLIC row of the procurement. The table's pending changes follow
// in the same transaction, and those include all rows, not only this one.
std::optional<QString> SaveForecast(db::Connection &connection, RegisterTable &forecasts, int row) {
  if (const auto missing = forecasts.missingRequired(row))
    return missing;
  const Value numLic = forecasts.value(row, u"NUMLIC");
  const Value ficha = forecasts.value(row, u"FICHA");
  return WriteBack(connection, {&forecasts}, [&](db::Transaction &t) {
    t.execute(QStringLiteral("UPDATE CADPROLIC SET FICHA = ? WHERE NumLic = ? "),
              {Value::integer(ficha.asInteger()), Value::integer(numLic.asInteger())});
  });
}

RegisterTable MakeItemTable() {
  // The written list is left empty, so every loaded column (Disc1, CadPro, DtaInsere, DtaAlt) is
  // written.
  RegisterTable t(QStringLiteral("CADEST"), {QStringLiteral("CADPRO")});
  t.setRequiredColumns({QStringLiteral("CADPRO")});
  return t;
}

void LoadItems(db::Connection &connection, RegisterTable &items) {
  // "Order By 1" sorts by Disc1, the first selected column.
  items.load(connection, QStringLiteral("select Disc1,CadPro,DtaInsere,DtaAlt from CadEst Order By 1"));
}

} // namespace girn
