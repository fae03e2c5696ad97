#pragma once

#include "data/Dataset.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// Pieces shared by the files of the expenditure execution: commitments,
// prior-year payables, settlements and payments.
namespace girn {

class GenerationRun;

// The expenditure authorisers of the entity by period (ORDENPER) for one
// kind of operation: "1" commitment, "2" settlement, "3" payment. The
// periods are read once per file; each date is then looked up in memory.
class AuthoriserByDate {
public:
  AuthoriserByDate(GenerationRun &run, const QString &operationType);

  // The CPF, as stored, of the first period (in the table's order) that
  // holds the date, both ends included; nullopt when no period holds it.
  std::optional<QString> cpfOn(QDate date) const;

private:
  struct Period {
    QDate from;
    QDate to;
    QString cpf;
  };
  std::vector<Period> m_periods;
};

// A description typed by the user as the court takes it: ";" becomes ",",
// carriage returns and line feeds go, cut to `width` characters.
QString CleanDescription(const QString &text, int width);

// The digits of a date column as the files write it: ddmmyyyy, empty for
// NULL.
QString DateDigits(const Value &date);

// A database text the layout writes as a number. When it is not a whole
// number the error is logged under `label` and nullopt comes back, so that
// the field is written empty (or zero) and the run goes on.
std::optional<qint64> NumberOrLog(GenerationRun &run, const QString &text, const QString &label,
                                  const QString &remedy);

} // namespace girn
