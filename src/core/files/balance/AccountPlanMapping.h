#pragma once

#include "data/Dataset.h"
#include "data/Value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace girn {

class DataModule;

// The two query channels of the account-plan mapping: the court's reference
// database (TCE_PCASP.FDB) and the accounting database.
class AccountPlanDataAccess {
public:
  virtual ~AccountPlanDataAccess() = default;
  // Every row of the query on the reference database.
  virtual Dataset ConsultaPCASP(const QString &sql, const QList<Value> &params = {}) = 0;
  // Every row of the query on the accounting database.
  virtual Dataset ConsultaContabil(const QString &sql, const QList<Value> &params = {}) = 0;
};

// The channels of the data module: the reference connection is opened for
// each query and closed after it.
class DataModuleAccountPlanAccess : public AccountPlanDataAccess {
public:
  explicit DataModuleAccountPlanAccess(DataModule &dm) : m_dm(dm) {}
  Dataset ConsultaPCASP(const QString &sql, const QList<Value> &params = {}) override;
  Dataset ConsultaContabil(const QString &sql, const QList<Value> &params = {}) override;

private:
  DataModule &m_dm;
};

// The 27 states in the order of the plan's state list; -1 for any other
// text (exact, case-sensitive).
int IndiceUF(const QString &state);

// A dotted expenditure classification (3.3.90.39.99.01): its parts and its
// lookup key in the reference tables.
struct ExpenditureClassification {
  explicit ExpenditureClassification(const QString &dotted);
  QString Categoria, Grupo, Modalidade, Elemento, Desdobro, Subdesdobro;

  // The dotted form again.
  QString toString() const;
  // The parts without dots, with the state's default sub-element suffix
  // when the code has none.
  QString toString(int stateIndex, const QString &exercise) const;
};

// A revenue classification and its lookup key: without dots, cut to the
// state's revenue-code length of the year.
struct RevenueClassification {
  explicit RevenueClassification(QString code) : Codre(std::move(code)) {}
  QString Codre;
  QString toString(int stateIndex, const QString &exercise) const;
};

// Accounts and filters of an expenditure classification (the filters name
// the account column BALCO).
struct ExpenditureMapping {
  QString FiltroDebito, FiltroCredito, ContaDebito, ContaCredito;
};

// Accounts and filters of a revenue classification.
struct RevenueMapping {
  QString CONTA_BALCO_PATRIM_V, FILTRO_BALCO_PATRIM_V, CONTA_BALCO_PATRIM_C, FILTRO_BALCO_PATRIM_C;
};

// How the national public-sector account plan is set up for one state and
// exercise year: which state's tables apply, which columns make up the
// detail (conta corrente) of each detail type, and which accounts a
// classification maps to. Built complete on creation; read-only afterwards
// except for the cached answer of UtilizaPcasp.
class AccountPlanMapping {
public:
  AccountPlanMapping(QString state, QString exercise, std::shared_ptr<AccountPlanDataAccess> dataAccess);

  ExpenditureMapping MapeiaDespesa(const QString &code);
  RevenueMapping MapeiaReceita(const QString &code);
  bool UtilizaPcasp();
  bool UtilizaPcaspDetalhado();
  bool UtilizaPlanoPadrao() const { return m_usesStandardPlan; }
  const QString &UF_RECEITA() const { return m_revenueState; }
  const QString &UF_DESPESA() const { return m_expenditureState; }
  const QString &UF_PLANO() const { return m_planState; }
  bool LayoutNovo() const;
  int NiveisConta() const;
  QString MascaraConta() const;
  static int TamanhoSubdesdobro(const QString &state);
  QString ContaContrapartida(const QString &account);
  // Kind "A": the key column names (QStringList); kinds "S", "G", "TCES",
  // "TCEG": the select or group-by text (QString). An invalid QVariant when
  // the plan state has no entry for the type and kind.
  QVariant CamposContaCorrente(int type, const QString &kind) const;
  // Kinds "S", "L", "G" of the complementary information of types 0 to 8;
  // an invalid QVariant for any other type or kind.
  static QVariant CamposInformacaoComplementar(int type, const QString &kind);
  // The stored contents of an auxiliary file; NULL when there is none.
  Value ArquivoAuxiliar(const QString &name);
  QString CondicaoFonte(const QString &alias) const;

  // The SQL expression of a CONDIA_TCE row's source of funds.
  const QString &sourceFilter() const { return m_sourceFilter; }
  bool pcaspActive() const { return m_pcaspActive; }

private:
  void CarregaParametrosEstado();
  int year() const;

  std::shared_ptr<AccountPlanDataAccess> m_data;
  bool m_pcaspActive = false;
  QString m_exercise;
  QString m_state;
  QString m_sourceFilter;
  bool m_usesPcasp = false;
  bool m_usesStandardPlan = false;
  bool m_usesPcaspPending = true;
  QString m_revenueState;
  QString m_expenditureState;
  QString m_planState;
};

// The client whose source-of-funds codes are read as FONGRUPO || FONCODIGO
// up to 2017 (compared with cadcli.cgc as the suite stores it).
extern const char16_t *const kFonteGrupoCodigoClient;

} // namespace girn
