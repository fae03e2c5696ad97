/*
 * Lookup data and text helpers for remittance types and their catalogue entries. A static table,
 * indexed by the enum's value, holds each type's caption, check list, subfolder, archive prefix
 * and flags. TypeInfo, TypeByIndex and TypeByShortName map box indexes and command-line names onto
 * that table. The caption helpers derive a file name from an entry's text, IsVetoed spots entries
 * that must not be ticked, and MonthEntries supplies the month box.
 */
#include "engine/Catalogue.h"

namespace girn {

namespace {

const QList<RemittanceTypeInfo> &types() {
  // The order must follow the enum values, because TypeInfo indexes this list with
  // static_cast<int>(type). The three flags are withOrgan, withMonth and usesMonth. For example,
  // DemoContabeis puts the organ but not the month into its archive name.
  static const QList<RemittanceTypeInfo> kTypes = {
      {RemittanceType::InstrPlan, QStringLiteral("INSTRUMENTOS DE PLANEJAMENTO"),
       QStringLiteral("CheckPlanejamento"), QStringLiteral("INSTR_PLAN"), QStringLiteral("IP_"), false, false,
       false},
      {RemittanceType::IncluProg, QStringLiteral("INCLUSÃO DE PROGRAMAS"), QStringLiteral("CheckProgramas"),
       QStringLiteral("INCL_PROG"), QStringLiteral("AIP_"), false, false, true},
      {RemittanceType::AcompMens, QStringLiteral("ACOMPANHAMENTO MENSAL"), QStringLiteral("CheckMensal"),
       QStringLiteral("ACOMP_MENS"), QStringLiteral("AM_"), true, true, true},
      {RemittanceType::Balancete, QStringLiteral("BALANCETE CONTÁBIL"), QStringLiteral("CheckBalancete"),
       QStringLiteral("BALANCETE"), QStringLiteral("BALANCETE_"), true, true, true},
      {RemittanceType::DemoContabeis, QStringLiteral("DEMONSTRAÇÕES CONTÁBEIS"),
       QStringLiteral("CheckDemoContabeis"), QStringLiteral("DEMO_CONTABEIS"),
       QStringLiteral("DCASP_ISOLADO_"), true, false, true},
  };
  return kTypes;
}

} // namespace

QString CatalogueEntry::fileName() const {
  return FileNameOfCaption(text);
}

QStringList RemittanceCatalogue::texts() const {
  QStringList result;
  for (const CatalogueEntry &entry : entries)
    result.append(entry.text);
  return result;
}

const RemittanceTypeInfo &TypeInfo(RemittanceType type) {
  // There is no range check, so the argument must be one of the five enumerators.
  return types()[static_cast<int>(type)];
}

std::optional<RemittanceType> TypeByIndex(int index) {
  // The list holds five types, so only 0 to 4 are accepted; -1 or 5 gives nullopt.
  if (index < 0 || index >= types().size())
    return std::nullopt;
  return static_cast<RemittanceType>(index);
}

std::optional<RemittanceType> TypeByShortName(const QString &name) {
  // The name is trimmed and upper-cased first, so " am " gives AcompMens.
  const QString n = name.trimmed().toUpper();
  if (n == u"IP")
    return RemittanceType::InstrPlan;
  if (n == u"AIP")
    return RemittanceType::IncluProg;
  if (n == u"AM")
    return RemittanceType::AcompMens;
  if (n == u"BALANCETE")
    return RemittanceType::Balancete;
  if (n == u"DCASP")
    return RemittanceType::DemoContabeis;
  return std::nullopt;
}

QStringList CaptionTokens(const QString &caption) {
  QStringList tokens;
  QString current;
  for (const QChar c : caption) {
    // Any character with a code up to 32 splits a token, which covers blanks, tabs and line
    // breaks. Runs of separators never produce empty tokens: "4.02 ORGAO - Órgãos" gives "4.02",
    // "ORGAO", "Órgãos".
    if (c == u'-' || c.unicode() <= 32) {
      if (!current.isEmpty())
        tokens.append(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.isEmpty())
    tokens.append(current);
  return tokens;
}

QString FileNameOfCaption(const QString &caption) {
  const QStringList tokens = CaptionTokens(caption);
  // An entry with fewer than two tokens has no file name and gives an empty text.
  if (tokens.size() < 2)
    return {};
  QString name = tokens[1];
  name.remove(u' ');
  return name;
}

bool IsVetoed(const QString &entry) {
  // An entry shorter than eight characters gives a shorter tail that never matches. Only ASCII
  // lower-case letters are raised, so "(vetado)" also matches.
  QString tail = entry.right(8);
  for (QChar &c : tail)
    if (c >= u'a' && c <= u'z')
      c = QChar(c.unicode() - 32);
  return tail == u"(VETADO)";
}

QStringList MonthEntries() {
  // There are thirteen entries, and the last one has no name. Callers read the month code from the
  // first two characters.
  return {QStringLiteral("01 - JANEIRO"),
          QStringLiteral("02 - FEVEREIRO"),
          QStringLiteral("03 - MARÇO"),
          QStringLiteral("04 - ABRIL"),
          QStringLiteral("05 - MAIO"),
          QStringLiteral("06 - JUNHO"),
          QStringLiteral("07 - JULHO"),
          QStringLiteral("08 - AGOSTO"),
          QStringLiteral("09 - SETEMBRO"),
          QStringLiteral("10 - OUTUBRO"),
          QStringLiteral("11 - NOVEMBRO"),
          QStringLiteral("12 - DEZEMBRO"),
          QStringLiteral("13")};
}

} // namespace girn
