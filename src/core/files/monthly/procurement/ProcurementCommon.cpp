/*
 * Builds the SQL fragments the procurement files splice into their selects, and loads the lookups
 * they consult row by row: each procurement's budget unit, phase responsibles by date, supplier
 * certificates by kind and each contract's budget unit. Each fragment takes the qualified column
 * or table name to use, so one piece serves selects that alias the same table differently. Each
 * lookup class reads whole tables in its constructor and keys a hash by Dataset::keyText, and its
 * lookups convert their argument the same way before searching. A key that was never loaded gives
 * the default-constructed value.
 */
#include "files/monthly/procurement/ProcurementCommon.h"

#include "engine/GenerationRun.h"
#include "engine/Helpers.h"

#include <algorithm>

namespace girn {

QString NaoInformado() {
  return QStringLiteral("NÃO INFORMADO.");
}

// Characters 1 to 6 of the process text: for "000123/15" that is "000123".
QString ProcessNumberSql(const QString &procLic) {
  return QStringLiteral("SUBSTRING( %1 FROM 1 FOR 6)").arg(procLic);
}

// Characters 8 and 9, after the slash, cast to a whole number plus 2000: "000123/15" gives 15 +
// 2000 = 2015.
QString ProcessYearSql(const QString &procLic) {
  return QStringLiteral("CAST( SUBSTRING( %1 FROM 8 FOR 2) AS INT) + 2000").arg(procLic);
}

// Each row joins an item's budget line (DesDis) to its expense classification and to the forecast
// value kept per procurement and line. DISTINCT folds items of one procurement that share a line
// and value into one row. The nature is characters 1, 3, 5-6 and 8-9 of TabCatec.catec joined into
// six characters, and the source is FonGrupo followed by FonCodigo. The text ends after the joins,
// so callers append their own WHERE.
QString AllocationsSelectSql() {
  return QStringLiteral("SELECT DISTINCT CadProLic.NumLic AS NumLic, ") +
         ProcessYearSql(QStringLiteral("CadLic.ProcLic")) + QStringLiteral(" AS exercicioLicitacao, ") +
         ProcessNumberSql(QStringLiteral("CadLic.ProcLic")) +
         QStringLiteral(" AS nroProcessoLicitatorio, DesDis.CodLo AS CodLo, DesDis.Funcao AS codFuncao, "
                        "DesDis.Subfuncao AS codSubFuncao, DesDis.programa AS codPrograma, "
                        "DesDis.ProjAtiv AS idAcao, "
                        "SUBSTRING(TabCatec.catec FROM 1 FOR 1) || SUBSTRING(TabCatec.catec FROM 3 FOR 1) || "
                        "SUBSTRING(TabCatec.catec FROM 5 FOR 2) || SUBSTRING(TabCatec.catec FROM 8 FOR 2) "
                        "AS NATUREZADESPESA, "
                        "DesDis.FonGrupo || DesDis.FonCodigo AS CodFonteRecursos, "
                        "CadPro_Ficha_Prevista.Valor AS vlRecurso "
                        "FROM CadProLic "
                        "INNER JOIN CadLic ON CadLic.NumLic = CadProLic.NumLic "
                        "INNER JOIN DesDis ON DesDis.Ficha = CadProLic.Ficha "
                        "INNER JOIN TabCatec ON TabCatec.CATEGORIA = DesDis.CATEGORIA "
                        "AND TabCatec.GRUPO = DesDis.GRUPO AND TabCatec.MODALIDADE = DesDis.MODALIDADE "
                        "AND TabCatec.ELEMENTO = DesDis.ELEMENTO AND TabCatec.DESDOBRO = DesDis.Desdobro "
                        "INNER JOIN CadPro_Ficha_Prevista ON CadPro_Ficha_Prevista.NumLic = CadProLic.NumLic "
                        "AND CadPro_Ficha_Prevista.Ficha = CadProLic.Ficha ");
}

// Correlated subselect: for each outer row it reads the procurement's items in ITEM order and
// keeps the first. Power and unit are each taken from the budget line when it has one, else from
// the cost centre. With power "01" and no unit on either side the result is "01000". A null power
// makes the whole concatenation null.
QString BudgetUnitSql(const QString &numLic) {
  return QStringLiteral("(SELECT FIRST 1 COALESCE(UnDd.PODER, UnCc.PODER) || '0' || "
                        "COALESCE(UnDd.UNIDADE, UnCc.UNIDADE, '00') "
                        "FROM CADPROLIC UnIt "
                        "LEFT JOIN DESDIS UnDd ON UnDd.FICHA = UnIt.FICHA "
                        "LEFT JOIN CENTROCUSTO UnCc ON UnCc.CODCCUSTO = UnIt.CODCCUSTO "
                        "WHERE UnIt.NUMLIC = %1 ORDER BY UnIt.ITEM)")
      .arg(numLic);
}

// Rebuilds BudgetUnitSql's result in memory. Three table reads fill hashes keyed by key text, and
// then each procurement's lowest item picks its budget line and cost centre.
ProcurementUnits::ProcurementUnits(GenerationRun &run) {
  // The first line of a budget line number wins, as the first row the
  // subselect's join met.
  QHash<QString, std::pair<Value, Value>> lines; // FICHA -> PODER, UNIDADE
  // Rows with a null FICHA are skipped, since no item can be matched to them.
  const Dataset budget = run.OpenQuery(QStringLiteral("SELECT FICHA, PODER, UNIDADE FROM DESDIS"));
  for (qsizetype r = 0; r < budget.totalRowCount(); ++r) {
    const Value &ficha = budget.valueAt(r, 0);
    if (!ficha.isNull() && !lines.contains(Dataset::keyText(ficha)))
      lines.insert(Dataset::keyText(ficha), {budget.valueAt(r, 1), budget.valueAt(r, 2)});
  }
  QHash<QString, std::pair<Value, Value>> centres; // CODCCUSTO -> PODER, UNIDADE
  const Dataset costCentres =
      run.OpenQuery(QStringLiteral("SELECT CODCCUSTO, PODER, UNIDADE FROM CENTROCUSTO"));
  for (qsizetype r = 0; r < costCentres.totalRowCount(); ++r)
    centres.insert(Dataset::keyText(costCentres.valueAt(r, 0)),
                   {costCentres.valueAt(r, 1), costCentres.valueAt(r, 2)});

  // The lowest item of each procurement, the first read among equals.
  struct First {
    std::int64_t item;
    Value ficha, costCentre;
  };
  // NUMLIC key text -> the lowest ITEM seen so far, with that item's FICHA and CODCCUSTO.
  QHash<QString, First> first;
  const Dataset items = run.OpenQuery(QStringLiteral("SELECT NUMLIC, ITEM, FICHA, CODCCUSTO FROM CADPROLIC"));
  for (qsizetype r = 0; r < items.totalRowCount(); ++r) {
    const QString numLic = Dataset::keyText(items.valueAt(r, 0));
    const std::int64_t item = items.valueAt(r, 1).asInteger();
    const auto found = first.constFind(numLic);
    // Only a strictly lower item replaces the one already kept, so a tie keeps the row that was
    // read first.
    if (found == first.cend() || item < found->item)
      first.insert(numLic, {item, items.valueAt(r, 2), items.valueAt(r, 3)});
  }

  // A null key names no line or centre, so it yields a pair of null values without a lookup. An
  // unknown key yields the same pair through QHash::value's default.
  const auto orNull = [](const QHash<QString, std::pair<Value, Value>> &map, const Value &key) {
    return key.isNull() ? std::pair<Value, Value>() : map.value(Dataset::keyText(key));
  };
  for (auto it = first.cbegin(); it != first.cend(); ++it) {
    const auto [linePower, lineUnit] = orNull(lines, it->ficha);
    const auto [centrePower, centreUnit] = orNull(centres, it->costCentre);
    // Power and unit fall back separately, like the two COALESCEs, so a line with a power but no
    // unit takes the centre's unit. With power "01" from the line and unit "03" from the centre,
    // the unit is "01" + "0" + "03" = "01003"; with no unit anywhere it is "01000".
    const Value &power = linePower.isNull() ? centrePower : linePower;
    const Value &unit = !lineUnit.isNull() ? lineUnit : centreUnit;
    // A null power gives a null unit even when a unit is known, as null concatenation does in the
    // SQL.
    m_units.insert(it.key(), power.isNull()
                                 ? Value()
                                 : Value::text(power.asString() + u'0' +
                                               (unit.isNull() ? QStringLiteral("00") : unit.asString())));
  }
}

// A procurement with no requested item was never inserted and gives a null Value, as does a null
// number.
Value ProcurementUnits::unitOf(const Value &numLic) const {
  return numLic.isNull() ? Value() : m_units.value(Dataset::keyText(numLic));
}

// Copies each row with its unit prepended at index 0, so source column c lands at c + 1. With
// Place::Anywhere the rows keep the order they came in.
Dataset ProcurementUnits::withUnits(const Dataset &rows, QStringView numLicColumn, const QString &column,
                                    Place place, bool numLicAdded) const {
  const int numLic = rows.requireIndex(numLicColumn);
  // The unit column is declared as text, ahead of the copied column list.
  QList<Column> columns = {Column{column, Value::Type::Text, 5, 0}};
  columns.append(rows.columns());
  Dataset out(rows.name());
  out.setColumns(columns);
  std::vector<Dataset::Row> all;
  all.reserve(static_cast<std::size_t>(rows.totalRowCount()));
  for (qsizetype r = 0; r < rows.totalRowCount(); ++r) {
    Dataset::Row row;
    row.reserve(static_cast<std::size_t>(columns.size()));
    row.push_back(unitOf(rows.valueAt(r, numLic)));
    for (int c = 0; c < rows.columnCount(); ++c)
      row.push_back(rows.valueAt(r, c));
    all.push_back(std::move(row));
  }
  if (place != Place::Anywhere) {
    // Units are digits: null first, then in text order, as the engine sorts.
    const auto unitBefore = [](const Dataset::Row &a, const Dataset::Row &b) {
      // A row sorts first only when its unit is null and the other's is not. Two nulls count as
      // equal, so the stable sort keeps their order.
      if (a[0].isNull() || b[0].isNull())
        return a[0].isNull() && !b[0].isNull();
      return a[0].asString() < b[0].asString();
    };
    // The sort is stable, so rows with an equal unit keep the order the query gave them.
    std::stable_sort(all.begin(), all.end(), unitBefore);
    // Rows count as duplicates when every column has the same null-ness and the same text after
    // trailing blanks are dropped. The unit at index 0 is compared too.
    const auto same = [&](const Dataset::Row &a, const Dataset::Row &b) {
      for (std::size_t c = 0; c < a.size(); ++c) {
        // numLic + 1 is the shifted position of the procurement number. It is left out when the
        // select carried it only to look up the unit.
        if (numLicAdded && int(c) == numLic + 1)
          continue;
        if (a[c].isNull() != b[c].isNull() || WithoutTrailingBlanks(a[c].asString()) != WithoutTrailingBlanks(b[c].asString()))
          return false;
      }
      return true;
    };
    // Drops each row equal to the one kept just before it. LeadingSort only reorders the rows.
    if (place == Place::LeadingDistinct)
      all.erase(std::unique(all.begin(), all.end(), same), all.end());
  }
  for (Dataset::Row &row : all)
    out.appendRow(std::move(row));
  return out;
}

QString ProcurementFamiliesSql(const QString &licit) {
  return QStringLiteral("(%1 LIKE 'MAT / SERV%' OR %1 LIKE 'OBRA%' OR %1 LIKE 'LEIL%' OR %1 LIKE 'PREGÃO%')")
      .arg(licit);
}

// The MAT / SERV and OBRA forms of convite, tomada and concorrência map to 1, 2 and 3. Texts
// starting DISPENSA or INEX, and any LICIT not matched, fall to 0.
QString ModalitySql(const QString &licit) {
  return QStringLiteral("CASE "
                        "WHEN %1 IN ('MAT / SERV - CONVITE', 'OBRA CONVITE') THEN 1 "
                        "WHEN %1 IN ('MAT / SERV - TOMADA', 'OBRA TOMADA') THEN 2 "
                        "WHEN %1 IN ('MAT / SERV - CONCORRENCIA', 'OBRA CONCORRENCIA') THEN 3 "
                        "WHEN %1 LIKE 'LEIL%' THEN 7 "
                        "WHEN %1 LIKE 'DISPENSA%' OR %1 LIKE 'INEX%' THEN 0 "
                        "WHEN %1 = 'PREGÃO PRESENCIAL' THEN 5 "
                        "WHEN %1 = 'PREGÃO ELETRÔNICO' THEN 6 "
                        "ELSE 0 END")
      .arg(licit);
}

// An item's final row is matched to the proposal of the same supplier and item in the session
// CadPro_Final records as its last (Ult_Sessao).
QString FinalResultJoinsSql() {
  return QStringLiteral("FROM CadPro_Final "
                        "INNER JOIN CadPro_Proposta ON CadPro_Proposta.NumLic = CadPro_Final.NumLic "
                        "AND CadPro_Proposta.Sessao = CadPro_Final.Ult_Sessao "
                        "AND CadPro_Proposta.CodIf = CadPro_Final.CodIf "
                        "AND CadPro_Proposta.ItemP = CadPro_Final.ItemP ");
}

QString FinalResultProcessJoinsSql() {
  return FinalResultJoinsSql() +
         QStringLiteral("INNER JOIN CadLicitacao ON CadLicitacao.NumLic = CadPro_Final.NumLic "
                        "INNER JOIN CadLic ON CadLic.NumLic = CadPro_Final.NumLic ");
}

// MIN over all of the procurement's publications; null when it has none.
QString FirstPublicationSql(const QString &numLic) {
  return QStringLiteral("(SELECT MIN(PubL.DtPub) FROM PublicLic PubL WHERE PubL.NumLic = %1)").arg(numLic);
}

// %1 names the CadLic table or its alias. An item counts as having no lot when its LoteLic is null
// or only blanks.
QString ProcessByLotSql(const QString &cadLic) {
  return QStringLiteral("CASE WHEN %1.Discr7 LIKE '%GLOBAL%' THEN "
                        "CASE WHEN NOT EXISTS (SELECT 1 FROM CadProLic LtIt WHERE LtIt.NumLic = %1.NumLic "
                        "AND COALESCE(TRIM(LtIt.LoteLic), '') = '') THEN 'LOTE' ELSE 'GLOBAL' END "
                        "ELSE 'ITEM' END")
      .arg(cadLic);
}

// The month is the fragment's only placeholder; the year comes from CADCLI.MEXER. The caller binds
// ReferenceMonthValue at the position where this fragment falls among its own placeholders.
QString HomologatedInMonthSql(const QString &cadLic) {
  return QStringLiteral("%1.DtHom IS NOT NULL AND EXTRACT(MONTH FROM %1.DtHom) = ? "
                        "AND EXTRACT(YEAR FROM %1.DtHom) = (SELECT MEXER FROM CADCLI)")
      .arg(cadLic);
}

// The referenceMonth text as a whole number, so "07" binds 7. Text that is not a number gives
// toInt's 0.
Value ReferenceMonthValue(const GenerationRun &run) {
  return Value::integer(run.values().referenceMonth.toInt());
}

// CodTip '02' gives 1 and '01' gives 2; any other code, or null, gives 3.
QString SupplierDocumentTypeSql(const QString &desFor) {
  return QStringLiteral("CASE %1.CodTip WHEN '02' THEN 1 WHEN '01' THEN 2 ELSE 3 END").arg(desFor);
}

// People and companies send their insmf; any other supplier sends its codif cast to text.
QString SupplierDocumentNumberSql(const QString &desFor) {
  return QStringLiteral(
             "CASE WHEN %1.CodTip IN ('01', '02') THEN %1.insmf ELSE CAST(%1.codif AS VARCHAR(18)) END")
      .arg(desFor);
}

namespace {

// The phase register: persons of the chosen entity whose period starts and
// ends in the exercise year and spans the reference month.
QString phaseResponsiblesSql(bool firstOfPhaseZero) {
  // The placeholders come in this order: the reference month against DTINI's month, the reference
  // month against DTFIM's month, then the entity; phaseResponsiblesParams binds them in that
  // order. With firstOfPhaseZero the select returns at most one row (FIRST 1) and keeps only phase
  // '0' rows.
  return QStringLiteral(
             "SELECT %1TCEMG_RESPFASELIC.EMPRESA, TCEMG_RESPFASELIC.DTINI, TCEMG_RESPFASELIC.DTFIM, "
             "TCEMG_RESPFASELIC.FASE, TCEMG_RESPFASELIC.CODIF, DESFOR.INSMF AS CPF "
             "FROM TCEMG_RESPFASELIC "
             "INNER JOIN DESFOR ON DESFOR.CODIF = TCEMG_RESPFASELIC.CODIF "
             "WHERE ? >= EXTRACT(MONTH FROM TCEMG_RESPFASELIC.DTINI ) "
             "AND EXTRACT(YEAR FROM TCEMG_RESPFASELIC.DTINI) = (SELECT MEXER FROM CADCLI) "
             "AND ? <= EXTRACT(MONTH FROM TCEMG_RESPFASELIC.DTFIM ) "
             "AND EXTRACT(YEAR FROM TCEMG_RESPFASELIC.DTFIM) = (SELECT MEXER FROM CADCLI) "
             "AND TCEMG_RESPFASELIC.EMPRESA = ?%2")
      .arg(firstOfPhaseZero ? QStringLiteral("FIRST 1 ") : QString(),
           firstOfPhaseZero ? QStringLiteral("   AND TCEMG_RESPFASELIC.FASE = '0' ") : QString());
}

QList<Value> phaseResponsiblesParams(const GenerationRun &run) {
  return {ReferenceMonthValue(run), ReferenceMonthValue(run), Value::integer(run.values().entityCode)};
}

} // namespace

// Loads the month's register once; rowsOn then scans it in memory.
PhaseResponsibles::PhaseResponsibles(GenerationRun &run)
    : m_rows(run.OpenQuery(phaseResponsiblesSql(false), phaseResponsiblesParams(run))) {}

// Results are memoized per date, so asking again for the same homologation date reuses the row
// list. Both ends of a period are inclusive. An invalid date matches nothing, and its empty list
// is cached too.
std::vector<qsizetype> PhaseResponsibles::rowsOn(QDate date) {
  auto found = m_byDate.find(date);
  if (found != m_byDate.end())
    return *found;
  std::vector<qsizetype> rows;
  const int start = m_rows.requireIndex(u"DTINI");
  const int end = m_rows.requireIndex(u"DTFIM");
  if (date.isValid())
    for (qsizetype r = 0; r < m_rows.totalRowCount(); ++r)
      if (date >= m_rows.valueAt(r, start).asDate() && date <= m_rows.valueAt(r, end).asDate())
        rows.push_back(r);
  m_byDate.insert(date, rows);
  return rows;
}

QString AdhesionResponsibleCpf(GenerationRun &run) {
  // At most one row, whose CPF comes from the supplier record joined on CODIF.
  const Dataset first = run.OpenQuery(phaseResponsiblesSql(true), phaseResponsiblesParams(run));
  return first.isEmpty() ? QString() : first.text(u"CPF");
}

// Rows arrive ordered by supplier and document number, so the first row kept for a key has the
// lowest DocNumCrc in the database's order.
CertificateLookup::CertificateLookup(GenerationRun &run) {
  static const QStringList kMarkers = {QStringLiteral("(INSS)"), QStringLiteral("(FGTS)"),
                                       QStringLiteral("(CNDT)"), QStringLiteral("(CVM)")};
  const Dataset rows =
      run.OpenQuery(QStringLiteral("SELECT CodiF, DescCertidao, DocNumCrc, DataEmiCrc, DataFim "
                                   "FROM DesForCrc WHERE DescCertidao LIKE '%(INSS)%' "
                                   "OR DescCertidao LIKE '%(FGTS)%' "
                                   "OR DescCertidao LIKE '%(CNDT)%' "
                                   "OR DescCertidao LIKE '%(CVM)%' "
                                   "ORDER BY CodiF, DocNumCrc"));
  const int supplier = rows.requireIndex(u"CodiF");
  const int description = rows.requireIndex(u"DescCertidao");
  const int number = rows.requireIndex(u"DocNumCrc");
  const int issued = rows.requireIndex(u"DataEmiCrc");
  const int validUntil = rows.requireIndex(u"DataFim");
  for (qsizetype r = 0; r < rows.totalRowCount(); ++r) {
    const QString text = rows.valueAt(r, description).asString();
    const QString code = Dataset::keyText(rows.valueAt(r, supplier));
    // A description that holds several markers registers the row under each of them.
    for (const QString &marker : kMarkers) {
      if (!text.contains(marker))
        continue;
      const QString key = code + u'|' + marker;
      // Only the first certificate per supplier and marker is kept; later ones of the same kind
      // are ignored.
      if (!m_first.contains(key))
        m_first.insert(key, Certificate{rows.valueAt(r, number).asString(), rows.valueAt(r, issued),
                                        rows.valueAt(r, validUntil)});
    }
  }
}

Certificate CertificateLookup::find(const QString &supplier, const QString &marker) const {
  // Passes the code through Value::text and keyText so the key is built the same way as the stored
  // keys.
  return m_first.value(Dataset::keyText(Value::text(supplier)) + u'|' + marker);
}

// With no ORDER BY, the first row the query returns for a contract sets its unit. CODLO "010203"
// gives "01" + "0" + "03" = "01003".
ContractUnitLookup::ContractUnitLookup(GenerationRun &run) {
  const Dataset rows = run.OpenQuery(
      QStringLiteral("SELECT Contrato, substring(CODLO from 1 for 2)||'0'||substring(CODLO from 5 for 2) "
                     "as codunidade FROM CONTRATOS_DOTACAO"));
  const int contract = rows.requireIndex(u"Contrato");
  const int unit = rows.requireIndex(u"codunidade");
  for (qsizetype r = 0; r < rows.totalRowCount(); ++r) {
    const QString key = Dataset::keyText(rows.valueAt(r, contract));
    if (!m_units.contains(key))
      m_units.insert(key, rows.valueAt(r, unit).asString());
  }
}

// A contract that was never loaded gives an empty QString.
QString ContractUnitLookup::unitOf(const QString &contract) const {
  return m_units.value(Dataset::keyText(Value::text(contract)));
}

} // namespace girn
