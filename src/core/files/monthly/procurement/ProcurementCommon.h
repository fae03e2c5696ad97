#pragma once

#include "data/Dataset.h"
#include "data/Value.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <vector>

// Pieces shared by the procurement and contract files of the monthly
// follow-up: how a procurement is named to the court, which procurements a
// month reports, and the lookups several files make.
namespace girn {

class GenerationRun;

// The problem text of a value the user never filled in.
QString NaoInformado();

// --- SQL fragments of the procurement key ---

// The process number: the first six characters of PROCLIC ("999999/99").
QString ProcessNumberSql(const QString &procLic = QStringLiteral("CadLicitacao.ProcLic"));
// The process year: 2000 + the two digits after the slash of PROCLIC.
// The budget lines a procurement's items are forecast on, with their
// functional classification, nature, source and forecast amount: the select
// and its joins, up to the WHERE each file adds.
QString AllocationsSelectSql();

QString ProcessYearSql(const QString &procLic = QStringLiteral("CadLicitacao.ProcLic"));

// The procurement's five-character budget unit, from its first requested
// item: the allocation's power (else the cost centre's), "0", the
// allocation's unit (else the cost centre's, else "00").
QString BudgetUnitSql(const QString &numLic = QStringLiteral("CadLic.NumLic"));

// The budget unit of every procurement, as BudgetUnitSql gives it, read in
// one pass over the requested items, the budget lines and the cost centres.
// As a subselect the unit was looked up again for every row selected, each
// time joining the procurement's items to the whole budget without an
// index: the procurement files grew with the square of the municipality.
class ProcurementUnits {
public:
  explicit ProcurementUnits(GenerationRun &run);

  // Null when the procurement has no requested item, or its first item
  // names neither a budget line nor a cost centre with a power.
  Value unitOf(const Value &numLic) const;

  // Where the unit stood in the select it replaces.
  enum class Place {
    Anywhere,        // the order never depended on it
    LeadingSort,     // it led the ORDER BY
    LeadingDistinct, // it led a SELECT DISTINCT (or its ORDER BY)
  };

  // `rows` with `column` added in front, the unit of each row's procurement
  // (`numLicColumn`). Rows selected in the order of the other columns get
  // the order of the unit first, keeping theirs among equal units; rows
  // selected distinct drop the rows the unit no longer tells apart,
  // comparing every column but `numLicColumn` when `numLicAdded` says the
  // select carries it only for the lookup.
  Dataset withUnits(const Dataset &rows, QStringView numLicColumn, const QString &column,
                    Place place = Place::Anywhere, bool numLicAdded = false) const;

private:
  QHash<QString, Value> m_units; // key text of NUMLIC
};

// The four procurement families the competitive-procurement files report.
QString ProcurementFamiliesSql(const QString &licit = QStringLiteral("CadLic.LICIT"));

// The court's modality code of a LICIT text (0 to 7).
QString ModalitySql(const QString &licit = QStringLiteral("CadLic.LICIT"));

// The final result of each item joined to its winning proposal (of the
// last session): "FROM CadPro_Final INNER JOIN CadPro_Proposta ...".
QString FinalResultJoinsSql();
// The same, joined also to the item's process and procurement.
QString FinalResultProcessJoinsSql();

// The date of the procurement's first publication.
QString FirstPublicationSql(const QString &numLic = QStringLiteral("CadLic.NumLic"));

// 'LOTE' when the judgement is global and every requested item has a lot,
// 'GLOBAL' when it is global otherwise, else 'ITEM'.
QString ProcessByLotSql(const QString &cadLic = QStringLiteral("CadLic"));

// Homologated in the month bound to the first "?" (a whole number) and in
// the exercise year of the installation.
QString HomologatedInMonthSql(const QString &cadLic = QStringLiteral("CadLic"));
// The value bound to HomologatedInMonthSql's "?".
Value ReferenceMonthValue(const GenerationRun &run);

// --- Suppliers ---

// The supplier's document type: 1 natural person ('02'), 2 legal entity
// ('01'), 3 any other kind.
QString SupplierDocumentTypeSql(const QString &desFor = QStringLiteral("DesFor"));
// Its number: the CPF or CNPJ of a person or company, else the supplier code.
QString SupplierDocumentNumberSql(const QString &desFor = QStringLiteral("DesFor"));

// --- Responsible persons per procurement phase ---

// The persons who answered for the phases of the chosen entity's
// procurements during the reference month, looked up by the date a
// procurement was homologated. Loaded once per file.
class PhaseResponsibles {
public:
  explicit PhaseResponsibles(GenerationRun &run);

  // The rows (EMPRESA, DTINI, DTFIM, FASE, CODIF, CPF) whose period holds
  // the date, in the register's order.
  std::vector<qsizetype> rowsOn(QDate date);
  const Dataset &rows() const { return m_rows; }

private:
  Dataset m_rows;
  QHash<QDate, std::vector<qsizetype>> m_byDate;
};

// The CPF of the first person registered for phase 0 (adhesions) during
// the reference month; empty when there is none.
QString AdhesionResponsibleCpf(GenerationRun &run);

// --- Supplier certificates ---

// One certificate of a supplier: its number, issue date and validity.
struct Certificate {
  QString number;
  Value issued;
  Value validUntil;
};

// The suppliers' certificates by kind, loaded once: for each supplier and
// marker ("(INSS)", "(FGTS)", "(CNDT)", "(CVM)") the first certificate, by
// document number, whose description holds the marker.
class CertificateLookup {
public:
  explicit CertificateLookup(GenerationRun &run);

  // An empty certificate when the supplier has none of the kind.
  Certificate find(const QString &supplier, const QString &marker) const;

private:
  QHash<QString, Certificate> m_first; // supplier code + marker
};

// --- Contracts ---

// The budget unit of each contract: from its first allocation line,
// characters 1-2 of CODLO, "0", characters 5-6. Loaded once.
class ContractUnitLookup {
public:
  explicit ContractUnitLookup(GenerationRun &run);

  // Empty when the contract has no allocation line.
  QString unitOf(const QString &contract) const;

private:
  QHash<QString, QString> m_units; // key text of the contract code
};

} // namespace girn
