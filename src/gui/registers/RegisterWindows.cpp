/*
 * Lists the windows of the "Configurações" group in order, each with its button caption and a
 * factory taking the application context. Some entries construct a window class; the others call a
 * MakeXWindow function. InstallRegisterWindows passes each caption to setWindowFactory as it
 * stands, so the leading spaces are part of that key.
 */
#include "registers/RegisterWindows.h"

#include "registers/EntityWindow.h"
#include "registers/ExtraBudgetWindows.h"
#include "registers/GridRegisters.h"
#include "registers/ProcurementWindows.h"
#include "registers/ResponsibleWindow.h"

namespace girn::gui {

QList<RegisterWindowEntry> RegisterWindowFactories() {
  // Each call builds a new list; each factory creates a new window every time it runs.
  return {
      {QStringLiteral("Entidades"), [](const AppContext &c) -> QWidget * { return new TFrmEntidade(c.dm); }},
      {QStringLiteral("Responsáveis"),
       [](const AppContext &c) -> QWidget * { return new TFrmCadResponsavel(c.dm); }},
      {QStringLiteral("Extras Orçamentárias"),
       [](const AppContext &c) -> QWidget * { return new TFrmExtraConfig(c); }},
      {QStringLiteral("Fornecedores"), [](const AppContext &c) { return MakeSupplierWindow(c.dm); }},
      {QStringLiteral("Conta Bancária"), [](const AppContext &c) { return MakeBankAccountWindow(c.dm); }},
      {QStringLiteral(" Itens da Licit."), [](const AppContext &c) { return MakeItemWindow(c.dm); }},
      {QStringLiteral("   Licitação : Previsão Orç."),
       [](const AppContext &c) -> QWidget * { return new TFrmPrevisao(c.dm); }},
      {QStringLiteral(" Responsáveis da Licit."),
       [](const AppContext &c) -> QWidget * { return new TFrmFaseLicitacao(c.dm); }},
  };
}

} // namespace girn::gui
