/*
 * Implements the shared expenditure helpers. AuthoriserByDate reads every ORDENPER row for the
 * entity and operation type once, then answers each date by scanning those rows in memory. The
 * free functions prepare database text for the files: they clean descriptions, reduce dates to
 * digits, and turn numeric text into a number or a logged problem.
 */
#include "files/monthly/expenditure/ExpenditureCommon.h"

#include "engine/GenerationRun.h"
#include "engine/Helpers.h"

namespace girn {

AuthoriserByDate::AuthoriserByDate(GenerationRun &run, const QString &operationType) {
  // The same rows, in the same order, as "select first 1 * from ordenper
  // where ... between PerInici and PerFinal" would look at for every date.
  Dataset periods =
      run.OpenQuery(QStringLiteral("select PerInici, PerFinal, CPF from ordenper where empresa = ? "
                                   " and ( ordenper.Tipo_Operacao = ? ) "),
                    {Value::integer(run.values().entityCode), Value::text(operationType)});
  // Rows keep the query's order, so cpfOn returns the first matching period in that order when
  // several periods overlap a date.
  for (; !periods.eof(); periods.next())
    m_periods.push_back(
        {periods.field(u"PerInici").asDate(), periods.field(u"PerFinal").asDate(), periods.text(u"CPF")});
}

std::optional<QString> AuthoriserByDate::cpfOn(QDate date) const {
  // A NULL or malformed date returns nullopt at once and matches no period.
  if (!date.isValid())
    return std::nullopt;
  for (const Period &p : m_periods)
    if (p.from.isValid() && p.to.isValid() && p.from <= date && date <= p.to)
      return p.cpf;
  return std::nullopt;
}

QString CleanDescription(const QString &text, int width) {
  return RemoveLineBreaks(ReplaceChar(text, u';', u',')).left(width);
}

QString DateDigits(const Value &date) {
  return DigitsOnly(date.asString());
}

std::optional<qint64> NumberOrLog(GenerationRun &run, const QString &text, const QString &label,
                                  const QString &remedy) {
  bool ok = false;
  // Surrounding spaces are ignored, so " 42 " gives 42, while "42A" or an empty text fails and is
  // logged.
  const qint64 n = text.trimmed().toLongLong(&ok);
  if (ok)
    return n;
  run.LogProblem(label, QStringLiteral("NÃO É UM NÚMERO: \"") + text + u'"', remedy);
  return std::nullopt;
}

} // namespace girn
